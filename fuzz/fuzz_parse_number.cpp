// Typed numbers: the parser gives exactly the number at the start of the line
// or nothing, and the prompt that reads a number with a range stores only a
// number in that range. The bytes are typed key by key (Backspace, extended
// keys and all), then Enter.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "harness.h"
#include "setup/asknumber.h"

namespace {

// The number at the start of the line, saturating far beyond any long; nothing
// without digits.
std::optional<__int128> Reference(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  __int128 v = 0;
  bool digits = false;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    digits = true;
    if (v < (static_cast<__int128>(1) << 100)) v = v * 10 + (s[i] - '0');
  }
  if (!digits) return std::nullopt;
  return neg ? -v : v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto got = plat::ParseNumber(line);
  const auto want = Reference(line);
  if (got) {
    fuzzh::Check(want && *want == *got, "parsed number differs from the typed one");
  } else if (want) {
    // Refusing is right only for a number too large to be meant.
    fuzzh::Check(*want > 2147483647 || *want < -2147483647, "a number that fits was refused");
  }

  // The same bytes typed at a prompt with a range.
  if (size <= 200) {
    plat::ScriptedBackend& tb = fuzzh::FreshGame();
    for (std::size_t i = 0; i < size; ++i) tb.key(data[i]);
    tb.keys("\r\r\r");
    const long lo = data[0] % 8, hi = lo + (size > 1 ? data[1] % 300 : 7);
    long v = -424242;
    try {
      const bool ok = takro::ASKNUMBER(12, 48, "Please insert number of matches: -> ", lo, hi, v);
      fuzzh::Check(ok ? (v >= lo && v <= hi) : v == -424242, "number stored outside its range");
    } catch (const plat::ScriptExhausted&) {
      // The typed line swallowed every Enter (as a scan code): nothing to judge.
    }
  }
  return 0;
}
