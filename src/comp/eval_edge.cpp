#include <algorithm>

#include "comp/comp.h"
#include "comp/eval.h"

namespace takro {

namespace {

// LATO1 in the order [a][b][c], c fastest.
constexpr BYTE kLato1[27] = {85,  70,  120, 115, 110, 85,  85,  110, 85,  //
                             115, 70,  103, 110, 145, 105, 115, 145, 105,  //
                             85,  103, 70,  85,  105, 135, 130, 105, 135};

// The eight middle edge squares, each with the squares a (towards its corner),
// b (the other middle square) and c (beyond b).
struct EdgeLook {
  BYTE x, y, ax, ay, bx, by, cx, cy;
};
constexpr EdgeLook kEdgeLooks[8] = {
    {1, 4, 1, 3, 1, 5, 1, 6}, {4, 1, 3, 1, 5, 1, 6, 1}, {1, 5, 1, 6, 1, 4, 1, 3},
    {5, 1, 6, 1, 4, 1, 3, 1}, {8, 4, 8, 3, 8, 5, 8, 6}, {4, 8, 3, 8, 5, 8, 6, 8},
    {8, 5, 8, 6, 8, 4, 8, 3}, {5, 8, 6, 8, 4, 8, 3, 8}};

constexpr int swapColour(int v) { return v == 0 ? 0 : 3 - v; }

// The contents of bit i seen from the owner of own: 0 empty, 1 own, 2 the other side.
inline int rel(MASK own, MASK opp, int i) { return static_cast<int>((own >> i) & 1) | static_cast<int>(((opp >> i) & 1) << 1); }

}  // namespace

void INITLATO() {
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      for (int c = 0; c < 3; ++c) {
        LATO1[a][b][c] = kLato1[9 * a + 3 * b + c];
        LATO2[swapColour(a)][swapColour(b)][swapColour(c)] = kLato1[9 * a + 3 * b + c];
      }
}

INTEGER LIMITAPUNTI(long v) { return static_cast<INTEGER>(std::clamp<long>(v, MINPUNTI, MAXPUNTI)); }

// LATO2 read with the colours exchanged is LATO1, so colour 2's term is LATO1 read
// with own discs as 1 and the other side's as 2.
int PUNTILATOM(MASK own, MASK opp) {
  int n = 0;
  for (const EdgeLook& e : kEdgeLooks)
    if ((own >> BIT(e.x, e.y)) & 1)
      n += LATO1[rel(own, opp, BIT(e.ax, e.ay))][rel(own, opp, BIT(e.bx, e.by))][rel(own, opp, BIT(e.cx, e.cy))] - 100;
  return n;
}

int PUNTILATO(BYTE G) {
  const BITCAMPO b = DACAMPO(C);
  return PUNTILATOM(b.M[G], b.M[3 - G]);
}

}  // namespace takro
