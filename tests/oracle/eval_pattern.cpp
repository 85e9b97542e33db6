// Algorithms 3 and 4: fixed amounts for corner, edge and centre patterns, a
// frontier penalty and a penalty for holding too many discs too early.
#include "comp/comp.h"
#include "oracle/oracle.h"

namespace takro::oracle {

namespace {

struct Sq {
  BYTE x, y;
};

// Corner and its diagonal neighbour.
struct CornerX {
  Sq corner, xsq;
};
constexpr CornerX kCornerX[4] = {{{1, 1}, {2, 2}}, {{1, 8}, {2, 7}}, {{8, 1}, {7, 2}}, {{8, 8}, {7, 7}}};

// C-square with its corner and the edge square beyond it.
struct CSquare {
  Sq c, corner, beyond;
};
constexpr CSquare kCSquares[8] = {
    {{1, 2}, {1, 1}, {1, 3}}, {{2, 1}, {1, 1}, {3, 1}}, {{7, 1}, {8, 1}, {6, 1}}, {{1, 7}, {1, 8}, {1, 6}},
    {{2, 8}, {1, 8}, {3, 8}}, {{8, 2}, {8, 1}, {8, 3}}, {{8, 7}, {8, 8}, {8, 6}}, {{7, 8}, {8, 8}, {6, 8}}};

// An edge: square k (1..8) along it is (x0 + k*dx, y0 + k*dy); for a full middle
// the second-row square inspected when the first end is own, and otherwise.
struct Edge {
  int x0, y0, dx, dy;
  Sq ifFirstOwn, otherwise;
};
constexpr Edge kMiddleEdges[4] = {{1, 0, 0, 1, {2, 6}, {2, 3}},
                                  {8, 0, 0, 1, {7, 6}, {7, 3}},
                                  {0, 8, 1, 0, {6, 7}, {3, 7}},
                                  {0, 1, 1, 0, {6, 2}, {3, 2}}};
// The edges in the order the hole rule walks them: Y = 1, Y = 8, X = 1, X = 8.
constexpr Edge kHoleEdges[4] = {{0, 1, 1, 0, {}, {}}, {0, 8, 1, 0, {}, {}}, {1, 0, 0, 1, {}, {}}, {8, 0, 0, 1, {}, {}}};

inline BYTE at(const Edge& e, int k) { return C(e.x0 + k * e.dx, e.y0 + k * e.dy); }
inline BYTE at(Sq s) { return C(s.x, s.y); }

bool ownsEdgeSquare(BYTE G, int x0, int y0, int dx, int dy) {
  for (int k = 1; k <= 8; ++k)
    if (C(x0 + k * dx, y0 + k * dy) == G) return true;
  return false;
}

long pattern(BYTE G, bool alg4) {
  const BYTE G3 = static_cast<BYTE>(3 - G);
  const int tot = TOT;
  long N = 0;

  // Rule 1: every empty square next to an own inner disc is a door for the opponent.
  if (tot < 50)
    for (int x = 2; x <= 7; ++x)
      for (int y = 2; y <= 7; ++y)
        if (C(x, y) == G)
          for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
              if ((dx || dy) && C(x + dx, y + dy) == EMPTY) N -= 38;

  // Rule 2: corners, and diagonal neighbours that give an empty corner away.
  for (const CornerX& k : kCornerX) {
    if (at(k.corner) == G)
      N += 1500;
    else if (at(k.corner) == EMPTY && at(k.xsq) == G)
      N -= (65 - tot) * 20;
  }

  // Rule 3: C-squares by their corner and the square beyond.
  if (alg4)
    for (const CSquare& s : kCSquares) {
      if (at(s.c) != G) continue;
      const BYTE corner = at(s.corner), beyond = at(s.beyond);
      if (corner == EMPTY) {
        if (beyond == EMPTY)
          N -= (65 - tot) * 8;
        else if (beyond == G3)
          N -= 800;
      } else if (corner == G3 && beyond == G3) {
        N += 650;
      }
    }

  // Rule 4: an edge whose four middle squares are all own.
  for (const Edge& e : kMiddleEdges) {
    if (at(e, 3) != G || at(e, 4) != G || at(e, 5) != G || at(e, 6) != G) continue;
    const BYTE first = at(e, 2), second = at(e, 7);
    if (first == EMPTY && second == EMPTY) {
      N += 165;
    } else if (first == G && second == G) {
      N += 400;
    } else {
      N -= 300;
      const BYTE inner = at(first == G ? e.ifFirstOwn : e.otherwise);
      if (inner == G)
        N -= 200;
      else if (inner == G3)
        N += 280;
    }
  }

  // Rules 5 and 6: edge patterns, and how many edges are touched in the middle game.
  if (tot < 46) {
    N += PUNTILATO(G);
    if (alg4 && tot >= 27) {
      const bool L1 = ownsEdgeSquare(G, 0, 1, 1, 0);
      const bool L2 = ownsEdgeSquare(G, 1, 0, 0, 1);
      const bool L3 = ownsEdgeSquare(G, 0, 8, 1, 0);
      const bool L4 = ownsEdgeSquare(G, 8, 0, 0, 1);
      switch (L1 + L2 + L3 + L4) {
        case 0: N -= 80; break;
        case 1: N += 250; break;
        case 2: N += (L1 != L3) ? 70 : -90; break;
        case 3: N -= 150; break;
        default: N -= 350; break;
      }
    }
  }

  // Rule 7: a hole between two own edge discs.
  for (const Edge& e : kHoleEdges)
    for (int k = 3; k <= 6; ++k) {
      const BYTE v = at(e, k);
      const bool hole = alg4 ? v != G : v == EMPTY;
      if (hole && at(e, k - 1) == G && at(e, k + 1) == G) N -= 400;
    }

  // Rule 8: the centre.
  N += 60 * ((C(4, 4) == G) + (C(4, 5) == G) + (C(5, 4) == G) + (C(5, 5) == G));

  // Rule 9: too many discs before the end, or none at all.
  if (tot < 50) {
    int n = 0;
    for (BYTE v : C.b) n += (v == G);
    if (n == 0)
      N = -30000;
    else if (2 * n > tot)
      N -= (2 * n - tot) * 21;
  }
  return N;
}

}  // namespace

INTEGER PUNTPOSIZ3(BYTE G) { return LIMITAPUNTI(pattern(G, false)); }
INTEGER PUNTPOSIZ4(BYTE G) { return LIMITAPUNTI(pattern(G, true)); }

}  // namespace takro::oracle
