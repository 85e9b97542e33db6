#include "book/book.h"
#include "platform/console.h"

namespace takro {
namespace {

// Which orientation of the stored board C2 the board in play C1 shows:
// 0 none, 1 as stored, 2 diagonal mirror, 3 anti-diagonal mirror, 4 half turn.
// The identity is tried first, so a symmetric entry always answers as stored.
int orientation(const CAMPOTYPE& C1, const CAMPOTYPE& C2) {
  if (EQ(C1, C2)) return 1;
  if (EQ90(C1, C2)) return 2;
  if (EQ180(C1, C2)) return 3;
  if (EQ270(C1, C2)) return 4;
  return 0;
}

// Turns a stored reply into the orientation of the board in play.
void turnReply(int how, BYTE& X, BYTE& Y) {
  if (how == 2) CONV90(X, Y);
  if (how == 3) CONV180(X, Y);
  if (how == 4) CONV270(X, Y);
}

}  // namespace

LIBTYPE ISINLIB(const CAMPOTYPE& C, BYTE& X, BYTE& Y) {
  ISOPENING = true;
  for (int W = 1; W <= QUANTEAPERTURE && W <= MAXAPERT; ++W) {
    const APERTURATYPE& E = AP[W];
    if (E.QPEDINE != TOT) continue;
    // An entry without a usable number of replies has nothing to offer.
    if (E.QRISP < 1 || E.QRISP > 5) continue;
    const int how = orientation(C, E.C);
    if (how == 0) continue;
    const int N = 1 + static_cast<int>(plat::Random(E.QRISP));
    X = E.X[N];
    Y = E.Y[N];
    turnReply(how, X, Y);
    return _OPEN;
  }
  ISOPENING = false;
  for (int W = 1; W <= QUANTELIB && W <= MAXLIB; ++W) {
    const LIBRERIATYPE& E = LIB[W];
    if (E.QPEDINE != TOT) continue;
    const int how = orientation(C, E.C);
    if (how == 0) continue;
    X = E.X;
    Y = E.Y;
    turnReply(how, X, Y);
    return _LIB;
  }
  return _NOTHING;
}

}  // namespace takro
