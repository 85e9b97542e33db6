#include "funzs/symmetry.h"

namespace takro {

// The three maps are the symmetries that keep the four centre discs in place:
// the two diagonal mirrors and the half turn. Each is its own inverse.
void CONV90(BYTE& X, BYTE& Y) {
  const BYTE T = X;
  X = Y;
  Y = T;
}

void CONV180(BYTE& X, BYTE& Y) {
  const BYTE T = X;
  X = static_cast<BYTE>(9 - Y);
  Y = static_cast<BYTE>(9 - T);
}

void CONV270(BYTE& X, BYTE& Y) {
  X = static_cast<BYTE>(9 - X);
  Y = static_cast<BYTE>(9 - Y);
}

namespace {

// C1 at every square against C2 at the square's image, column by column;
// the first difference ends the comparison.
template <void (*MAP)(BYTE&, BYTE&)>
BOOLEAN sameUnder(const CAMPOTYPE& C1, const CAMPOTYPE& C2) {
  for (BYTE X = 1; X <= 8; ++X)
    for (BYTE Y = 1; Y <= 8; ++Y) {
      BYTE XX = X, YY = Y;
      MAP(XX, YY);
      if (C1(X, Y) != C2(XX, YY)) return false;
    }
  return true;
}

void identity(BYTE&, BYTE&) {}

}  // namespace

BOOLEAN EQ(const CAMPOTYPE& C1, const CAMPOTYPE& C2) { return sameUnder<identity>(C1, C2); }
BOOLEAN EQ90(const CAMPOTYPE& C1, const CAMPOTYPE& C2) { return sameUnder<CONV90>(C1, C2); }
BOOLEAN EQ180(const CAMPOTYPE& C1, const CAMPOTYPE& C2) { return sameUnder<CONV180>(C1, C2); }
BOOLEAN EQ270(const CAMPOTYPE& C1, const CAMPOTYPE& C2) { return sameUnder<CONV270>(C1, C2); }

}  // namespace takro
