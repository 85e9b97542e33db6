// The terminal's bytes, whole or split at any points: the same keys and clicks
// either way, never a lone 0 (it would read as an extended key with the next
// key as its scan code), and clicks only inside the 80 x 50 screen.
//
// Input: one byte that seeds the cut points, then the terminal's bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "harness.h"
#include "platform/console.h"
#include "platform/input_decode.h"

namespace {

struct Ev {
  int kind, key, mkind, buttons, changed, x, y;
  bool operator==(const Ev&) const = default;
};

void Drain(plat::InputDecoder& d, std::vector<Ev>& out) {
  plat::InputEvent e;
  while (d.next(e)) {
    const plat::MouseEvent& m = e.mouse;
    if (e.kind == plat::InputEvent::Key)
      out.push_back({0, e.key, 0, 0, 0, 0, 0});
    else
      out.push_back({1, 0, m.kind, m.buttons, m.changed, m.x, m.y});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::uint32_t seed = data[0] * 2654435761u + 1;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const std::size_t n = size - 1;

  std::vector<Ev> whole, split, single;
  {
    plat::InputDecoder d;
    d.feed(bytes, n);
    Drain(d, whole);
    d.timeout();
    Drain(d, whole);
    fuzzh::Check(!d.pending(), "bytes left after the timeout");
  }
  {
    plat::InputDecoder d;
    std::size_t pos = 0;
    while (pos < n) {
      seed = seed * 1103515245u + 12345u;
      std::size_t len = 1 + (seed >> 16) % 7;
      if (len > n - pos) len = n - pos;
      d.feed(bytes + pos, len);
      Drain(d, split);
      pos += len;
    }
    d.timeout();
    Drain(d, split);
  }
  {
    plat::InputDecoder d;
    for (std::size_t i = 0; i < n; ++i) {
      d.feed(bytes + i, 1);
      Drain(d, single);
    }
    d.timeout();
    Drain(d, single);
  }
  fuzzh::Check(whole == split, "events differ when the bytes arrive in pieces");
  fuzzh::Check(whole == single, "events differ when the bytes arrive one by one");

  for (std::size_t i = 0; i < whole.size(); ++i) {
    const Ev& e = whole[i];
    if (e.kind == 0 && e.key == 0) {
      fuzzh::Check(i + 1 < whole.size() && whole[i + 1].kind == 0 && whole[i + 1].key != 0,
                   "a 0 key without its scan code");
      ++i;  // the scan code
    } else if (e.kind == 1) {
      fuzzh::Check(e.x >= 0 && e.x < plat::COLS && e.y >= 0 && e.y < plat::ROWS, "click off the screen");
    }
  }
  return 0;
}
