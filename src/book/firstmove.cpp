#include "book/book.h"
#include "funzs/funzs.h"
#include "platform/console.h"

namespace takro {

BOOLEAN MOSSAGIOCABILE(BYTE X, BYTE Y, BYTE G) {
  if (X < 1 || X > 8 || Y < 1 || Y > 8) return false;
  return C(X, Y) == EMPTY && ISLEGALMOSSA(X, Y, G, C);
}

BOOLEAN MOSSAINIZIALE(BYTE G, BYTE& X, BYTE& Y) {
  // Row of Black's first move in columns 3, 4, 5 and 6 of the opening position.
  constexpr BYTE FIRSTY[4] = {4, 3, 6, 5};
  const unsigned R = plat::Random(4);
  const BYTE MX = static_cast<BYTE>(R + 3);
  const BYTE MY = FIRSTY[R];
  if (!MOSSAGIOCABILE(MX, MY, G)) return false;
  X = MX;
  Y = MY;
  return true;
}

}  // namespace takro
