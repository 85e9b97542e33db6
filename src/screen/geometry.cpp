#include "screen/geometry.h"

#include "platform/console.h"
#include "screen/screen.h"

namespace takro {

void NORMALCOLOR() {
  plat::TextBackground(plat::BLACK);
  plat::TextColor(plat::LIGHTGRAY);
}

// Squares are 5 cells wide with a grid line every 6th column (0-based 0, 6, ..., 48).
BYTE SCREENXTOX(BYTE X) {
  if (X > 48) return 0;
  if (X % 6 == 0) return 0;
  return static_cast<BYTE>(X / 6 + 1);
}

// Squares are 4 cells high below the top line at 0-based row 4; grid lines every 5th row.
BYTE SCREENYTOY(BYTE Y) {
  if (Y >= 45 || Y < 5) return 0;
  if ((Y + 1) % 5 == 0) return 0;
  return static_cast<BYTE>(Y / 5);
}

void GotoCell(CELL c) { plat::GotoXY(c.X, c.Y); }

SQUARE SquareUnderMouse(int col0, int row0) {
  SQUARE s;
  s.X = col0 >= 0 && col0 <= 255 ? SCREENXTOX(static_cast<BYTE>(col0)) : 0;
  s.Y = row0 >= 0 && row0 <= 255 ? SCREENYTOY(static_cast<BYTE>(row0)) : 0;
  return s;
}

}  // namespace takro
