// Problem lines: whatever the bytes, a line is blank, a position or an error that
// says what is wrong. A line that starts with a board gives exactly the board's
// squares, its known moves real squares with real scores; any other position
// comes from a game record on the line, which carries no known moves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "harness.h"
#include "solve/problem_line.h"

namespace {

bool IsBoardChar(char c) { return std::string_view("XxO*o-.").find(c) != std::string_view::npos; }

// The line's first 64 characters are squares: no record starts so (a move list
// starts with a column letter, a GGF game with "(;").
bool StartsWithBoard(std::string_view line) {
  if (line.size() < 64) return false;
  for (int i = 0; i < 64; ++i)
    if (!IsBoardChar(line[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace takro;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const solve::ParsedLine pl = solve::ParseProblemLine(line);
  switch (pl.kind) {
    case solve::LineKind::BLANK: fuzzh::Check(pl.error.empty(), "a blank line with an error"); break;
    case solve::LineKind::ERROR: fuzzh::Check(!pl.error.empty(), "an error that says nothing"); break;
    case solve::LineKind::POSITION: {
      const solve::Problem& p = pl.problem;
      fuzzh::Check((p.black & p.white) == 0, "a square of both colours");
      if (!StartsWithBoard(line)) {
        fuzzh::Check(p.known.empty(), "known moves from a game record");
        break;
      }
      fuzzh::Check(size >= 66, "a position from a line too short for one");
      for (int i = 0; i < 64; ++i) {
        const MASK s = SQ(i % 8 + 1, i / 8 + 1);
        const char c = line[i];
        const bool b = c == 'X' || c == 'x' || c == '*', w = c == 'O' || c == 'o';
        fuzzh::Check(((p.black & s) != 0) == b && ((p.white & s) != 0) == w, "a square read wrong");
      }
      for (const solve::KnownMove& k : p.known) {
        fuzzh::Check(k.square >= 0 && k.square < 64, "a known move off the board");
        fuzzh::Check(k.score >= -64 && k.score <= 64, "a known score beyond a disc count");
        fuzzh::Check(SquareOfName(SquareName(k.square)) == k.square, "a square's name read back wrong");
      }
      break;
    }
  }
  return 0;
}
