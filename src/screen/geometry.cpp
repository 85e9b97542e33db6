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

}  // namespace takro
