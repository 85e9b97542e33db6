#include "comp/isa.h"  // first: the instructions the code below may use
#include "comp/comp.h"
#include "comp/eval.h"

namespace takro {

namespace {

// LATO1 in the order [a][b][c], c fastest.
constexpr BYTE kLato1[27] = {85,  70,  120, 115, 110, 85,  85,  110, 85,  //
                             115, 70,  103, 110, 145, 105, 115, 145, 105,  //
                             85,  103, 70,  85,  105, 135, 130, 105, 135};

constexpr int swapColour(int v) { return v == 0 ? 0 : 3 - v; }

}  // namespace

namespace {

// The edge term of one edge from its four middle squares in order along it, own and
// opponent discs as 4-bit masks; filled from LATO1 with the tables.
int LATOMEDIO[16][16];

void FILLLATOMEDIO() {
  for (int own = 0; own < 16; ++own)
    for (int opp = 0; opp < 16; ++opp) {
      const auto r = [&](int i) { return ((own >> i) & 1) | (((opp >> i) & 1) << 1); };
      int n = 0;
      if ((own & opp) == 0) {
        if (own & 2) n += LATO1[r(0)][r(2)][r(3)] - 100;
        if (own & 4) n += LATO1[r(3)][r(1)][r(0)] - 100;
      }
      LATOMEDIO[own][opp] = n;
    }
}

}  // namespace

void INITLATO() {
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      for (int c = 0; c < 3; ++c) {
        LATO1[a][b][c] = kLato1[9 * a + 3 * b + c];
        LATO2[swapColour(a)][swapColour(b)][swapColour(c)] = kLato1[9 * a + 3 * b + c];
      }
  FILLLATOMEDIO();
  FILLLINEE();
}

int LATOMEDIOV(int own, int opp) { return LATOMEDIO[own & 15][opp & 15]; }

namespace {

// The four middle squares of each edge as 4 bits, in order along the edge (from
// either end: the edge term reads the same both ways).
inline int MEDIO(MASK m, int edge) {
  switch (edge) {
    case 0: return static_cast<int>((m >> 2) & 15);   // X = 1
    case 1: return static_cast<int>((m >> 58) & 15);  // X = 8
    case 2: return static_cast<int>((((m & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 58) & 15);  // Y = 1
    default: return static_cast<int>(((((m >> 7) & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 58) & 15);
  }
}

}  // namespace

// LATO2 read with the colours exchanged is LATO1, so colour 2's term is LATO1 read
// with own discs as 1 and the other side's as 2.
int PUNTILATOM(MASK own, MASK opp) {
  constexpr MASK MIDDLES = SQ(1, 4) | SQ(1, 5) | SQ(8, 4) | SQ(8, 5) | SQ(4, 1) | SQ(5, 1) | SQ(4, 8) | SQ(5, 8);
  if (!(own & MIDDLES)) return 0;  // no middle edge square held
  int n = 0;
  for (int e = 0; e < 4; ++e) n += LATOMEDIO[MEDIO(own, e)][MEDIO(opp, e)];
  return n;
}

int PUNTILATO(const CAMPOTYPE& C, BYTE G) {
  const BITCAMPO b = DACAMPO(C);
  return PUNTILATOM(b.M[G], b.M[3 - G]);
}

}  // namespace takro
