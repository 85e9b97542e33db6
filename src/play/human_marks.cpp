// The marks the human turn writes into the squares over the drawn board: the
// legal-move dots and the keyboard cursor.
#include "funzs/funzs.h"
#include "platform/console.h"
#include "play/play.h"
#include "screen/screen.h"

namespace takro {

void MOSTRAMOSSE(BYTE G) {
  plat::MouseHide();
  plat::TextColor(plat::LIGHTGREEN);
  plat::TextBackground(plat::GREEN);
  for (int X = 1; X <= 8; ++X)
    for (int Y = 1; Y <= 8; ++Y)
      if (C(X, Y) == EMPTY && ISLEGALMOSSA(X, Y, G, C)) SEGNAMOSSA(X, Y);
  NORMALCOLOR();
  plat::MouseShow();
}

void DISCURS(BYTE X, BYTE Y) {
  plat::MouseHide();
  plat::TextColor(plat::YELLOW);
  plat::TextBackground(plat::GREEN);
  BYTE KX = KEYCURR[1], KY = KEYCURR[2];
  if (KX >= 1 && KX <= 8 && KY >= 1 && KY <= 8) {
    GotoCell(SquareCorner(KX, KY));
    plat::Write(" ");
    GotoCell(SquareFarCorner(KX, KY));
    plat::Write(" ");
  }
  GotoCell(SquareCorner(X, Y));
  plat::Write("■");
  GotoCell(SquareFarCorner(X, Y));
  plat::Write("■");
  KEYCURR[1] = X;
  KEYCURR[2] = Y;
  plat::MouseShow();
}

}  // namespace takro
