// The 16 PC text colours on a terminal that has 256, 16 or 8 colours.
#pragma once

namespace plat {

struct TermColor {
  short fg = -1;  // terminal colour numbers; -1 the terminal's default
  short bg = -1;
  bool bold = false;     // the bright half of the PC colours on an 8-colour terminal
  bool reverse = false;  // without colours: a coloured background shows inverted
};

// The terminal colours for PC text colour fg (0..15) on background bg (0..7),
// given how many colours the terminal has.
TermColor MapPcColor(int fg, int bg, int termColors);

}  // namespace plat
