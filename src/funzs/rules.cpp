/*
 * Finds legal moves and turns discs by walking straight lines on a board whose coordinates run
 * from 1 to 8. A line counts when opposing discs follow the square without a gap up to a disc of
 * the moving colour. The move counters offer the legality test only empty squares, as it never
 * looks at the square itself.
 */
#include "funzs/rules.h"

namespace takro {
namespace {

// Walk from the square at distance 2 in direction (dx, dy): a COLORE disc closes
// the line, an empty square or the edge ends it.
inline bool closes(const CAMPOTYPE& C, int x, int y, int dx, int dy, BYTE colore, BYTE c3) {
  if (C(x + dx, y + dy) != c3) return false;
  int xx = x + 2 * dx, yy = y + 2 * dy;
  while (xx >= 1 && xx <= 8 && yy >= 1 && yy <= 8) {
    BYTE v = C(xx, yy);
    if (v == colore) return true;
    if (v == EMPTY) return false;
    xx += dx;
    yy += dy;
  }
  return false;
}

}  // namespace

BOOLEAN ISLEGALMOSSA(BYTE X, BYTE Y, BYTE COLORE, const CAMPOTYPE& C) {
  // Gives the opposing colour only because the two colours add up to 3.
  const BYTE c3 = static_cast<BYTE>(3 - COLORE);
  // A line needs two squares beyond this one, a disc to turn and one to close it, so these limits
  // also keep the first read on the board.
  if (X > 2 && Y > 2 && closes(C, X, Y, -1, -1, COLORE, c3)) return true;
  if (X > 2 && closes(C, X, Y, -1, 0, COLORE, c3)) return true;
  if (X > 2 && Y < 7 && closes(C, X, Y, -1, 1, COLORE, c3)) return true;
  if (X < 7 && Y > 2 && closes(C, X, Y, 1, -1, COLORE, c3)) return true;
  if (X < 7 && closes(C, X, Y, 1, 0, COLORE, c3)) return true;
  if (X < 7 && Y < 7 && closes(C, X, Y, 1, 1, COLORE, c3)) return true;
  if (Y > 2 && closes(C, X, Y, 0, -1, COLORE, c3)) return true;
  if (Y < 7 && closes(C, X, Y, 0, 1, COLORE, c3)) return true;
  return false;
}

void METTIPEDINA(BYTE MX, BYTE MY, BYTE COLORE, CAMPOTYPE& C) {
  const BYTE c3 = static_cast<BYTE>(3 - COLORE);
  for (INTEGER DX = -1; DX <= 1; ++DX) {
    for (INTEGER DY = -1; DY <= 1; ++DY) {
      if (DX == 0 && DY == 0) continue;
      INTEGER XX = MX + DX, YY = MY + DY;
      const INTEGER XXX = XX, YYY = YY;
      if (XX < 1 || XX > 8 || YY < 1 || YY > 8 || C(XX, YY) != c3) continue;
      XX += DX;
      YY += DY;
      bool found = false;
      while (XX >= 1 && XX <= 8 && YY >= 1 && YY <= 8) {
        BYTE v = C(XX, YY);
        if (v == COLORE) {
          found = true;
          break;
        }
        if (v == EMPTY) break;
        XX += DX;
        YY += DY;
      }
      if (!found) continue;
      // Placed only after a closed line is found, which is why an illegal move leaves the board as
      // it was.
      C(MX, MY) = COLORE;
      // XX, YY is the closing disc, where turning stops. Black on (3, 4) with White on (4, 4) and
      // Black on (5, 4) turns just (4, 4).
      for (INTEGER x = XXX, y = YYY; x != XX || y != YY; x += DX, y += DY) C(x, y) = COLORE;
    }
  }
}

BOOLEAN CISONOMOSSE(BYTE G, const CAMPOTYPE& C) {
  for (BYTE X = 1; X <= 8; ++X)
    for (BYTE Y = 1; Y <= 8; ++Y)
      if (C(X, Y) == EMPTY && ISLEGALMOSSA(X, Y, G, C)) return true;
  return false;
}

BYTE QUANTEMOSSE(BYTE G, const CAMPOTYPE& C) {
  BYTE n = 0;
  for (BYTE X = 1; X <= 8; ++X)
    for (BYTE Y = 1; Y <= 8; ++Y)
      if (C(X, Y) == EMPTY && ISLEGALMOSSA(X, Y, G, C)) ++n;
  return n;
}

BYTE CONTA(BYTE G, const CAMPOTYPE& C) {
  BYTE n = 0;
  for (BYTE v : C.b) n += (v == G);
  return n;
}

BYTE CONTATOT(const CAMPOTYPE& C) {
  BYTE n = 0;
  for (BYTE v : C.b) n += (v != EMPTY);
  return n;
}

}  // namespace takro
