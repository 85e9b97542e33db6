#include "platform/palette.h"

namespace plat {
namespace {

// The PC colours in the 256-colour cube and grey ramp: the VGA shades, brown
// included (not dark yellow).
constexpr short k256[16] = {16, 19, 34, 37, 124, 127, 130, 145, 59, 63, 83, 87, 203, 207, 227, 231};
// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to ANSI
// order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr short kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

TermColor MapPcColor(int fg, int bg, int termColors) {
  fg &= 15;
  bg &= 7;
  TermColor t;
  if (termColors >= 256) {
    t.fg = k256[fg];
    t.bg = k256[bg];
  } else if (termColors >= 16) {
    t.fg = static_cast<short>(kAnsi[fg & 7] + (fg >= 8 ? 8 : 0));
    t.bg = kAnsi[bg];
  } else if (termColors >= 8) {
    t.fg = kAnsi[fg & 7];
    t.bg = kAnsi[bg];
    t.bold = fg >= 8;
  } else {
    // No colours: keep at least the bright text and the coloured bands apart.
    t.bold = fg >= 8;
    t.reverse = bg != 0;
  }
  return t;
}

}  // namespace plat
