// Algorithms 3 and 4: fixed amounts for corner, edge and centre patterns, a
// frontier penalty and a penalty for holding too many discs too early.
#include "comp/isa.h"  // first: the instructions the code below may use
#include "comp/comp.h"
#include "comp/eval.h"

namespace takro {

namespace {

constexpr MASK INNER = 0x007E7E7E7E7E7E00ULL;  // the 36 squares off the edges
constexpr MASK CENTRE = SQ(4, 4) | SQ(4, 5) | SQ(5, 4) | SQ(5, 5);
constexpr MASK EDGE_Y1 = 0x0101010101010101ULL;
constexpr MASK EDGE_Y8 = 0x8080808080808080ULL;
constexpr MASK EDGE_X1 = 0x00000000000000FFULL;
constexpr MASK EDGE_X8 = 0xFF00000000000000ULL;

constexpr MASK CORNERS = SQ(1, 1) | SQ(1, 8) | SQ(8, 1) | SQ(8, 8);
constexpr MASK CSQUARES = SQ(1, 2) | SQ(2, 1) | SQ(7, 1) | SQ(1, 7) | SQ(2, 8) | SQ(8, 2) | SQ(8, 7) | SQ(7, 8);

// The corners of m moved onto their diagonal neighbours.
constexpr MASK ANGOLOVICINO(MASK m) {
  return ((m & SQ(1, 1)) << 9) | ((m & SQ(1, 8)) << 7) | ((m & SQ(8, 1)) >> 7) | ((m & SQ(8, 8)) >> 9);
}
// The corners of m moved onto the two C-squares beside each.
constexpr MASK ANGOLOACCANTO(MASK m) {
  return ((m & SQ(1, 1)) << 1) | ((m & SQ(1, 1)) << 8) | ((m & SQ(8, 1)) >> 8) | ((m & SQ(8, 1)) << 1) |
         ((m & SQ(1, 8)) >> 1) | ((m & SQ(1, 8)) << 8) | ((m & SQ(8, 8)) >> 1) | ((m & SQ(8, 8)) >> 8);
}
// The edge squares beyond each C-square (away from its corner) moved onto it.
constexpr MASK OLTRE(MASK m) {
  return ((m & SQ(1, 3)) >> 1) | ((m & SQ(3, 1)) >> 8) | ((m & SQ(6, 1)) << 8) | ((m & SQ(1, 6)) << 1) |
         ((m & SQ(3, 8)) >> 8) | ((m & SQ(8, 3)) >> 1) | ((m & SQ(8, 6)) << 1) | ((m & SQ(6, 8)) << 8);
}

// An edge: square k (1..8) along it is (x0 + k*dx, y0 + k*dy).
struct EdgeDef {
  int x0, y0, dx, dy;
};
constexpr MASK at(const EdgeDef& e, int k) { return SQ(e.x0 + k * e.dx, e.y0 + k * e.dy); }

// An edge whose middle four may be full: its squares 2 and 7, the four middle
// squares, and the second-row square inspected when square 2 is own, and otherwise.
struct MiddleEdge {
  MASK first, second, middle, ifFirstOwn, otherwise;
};
constexpr MiddleEdge middleEdge(EdgeDef e, MASK ifFirstOwn, MASK otherwise) {
  return {at(e, 2), at(e, 7), at(e, 3) | at(e, 4) | at(e, 5) | at(e, 6), ifFirstOwn, otherwise};
}
constexpr MiddleEdge kMiddleEdges[4] = {middleEdge({1, 0, 0, 1}, SQ(2, 6), SQ(2, 3)),
                                        middleEdge({8, 0, 0, 1}, SQ(7, 6), SQ(7, 3)),
                                        middleEdge({0, 8, 1, 0}, SQ(6, 7), SQ(3, 7)),
                                        middleEdge({0, 1, 1, 0}, SQ(6, 2), SQ(3, 2))};

// The eight squares of an edge as 8 bits in order along it (the rows Y = 1 and
// Y = 8 come out reversed, which the hole rule does not mind).
inline unsigned LINEA(MASK m, int edge) {
  switch (edge) {
    case 0: return static_cast<unsigned>(m & 0xFF);  // X = 1
    case 1: return static_cast<unsigned>(m >> 56);   // X = 8
    case 2: return static_cast<unsigned>(((m & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 56);  // Y = 1
    default: return static_cast<unsigned>((((m >> 7) & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 56);
  }
}

// Number of (own inner disc, empty neighbour) pairs.
inline int doors(MASK own, MASK empty) {
  const MASK in = own & INNER;
  return CONTABIT(in & SPOSTA<1>(empty)) + CONTABIT(in & SPOSTA<-1>(empty)) + CONTABIT(in & SPOSTA<8>(empty)) +
         CONTABIT(in & SPOSTA<-8>(empty)) + CONTABIT(in & SPOSTA<9>(empty)) + CONTABIT(in & SPOSTA<-9>(empty)) +
         CONTABIT(in & SPOSTA<7>(empty)) + CONTABIT(in & SPOSTA<-7>(empty));
}

long pattern(MASK own, MASK opp, int tot, bool alg4) {
  const MASK empty = ~(own | opp);
  long N = 0;

  // Rule 1: every empty square next to an own inner disc is a door for the opponent.
  if (tot < 50) N -= 38L * doors(own, empty);

  // Rule 2: corners, and diagonal neighbours that give an empty corner away.
  N += 1500L * CONTABIT(own & CORNERS);
  N -= (65L - tot) * 20 * CONTABIT(own & ANGOLOVICINO(empty));

  // Rule 3: C-squares by their corner and the square beyond.
  if (alg4) {
    const MASK c = own & CSQUARES;
    if (c) {
      const MASK cornerEmpty = ANGOLOACCANTO(empty), cornerOpp = ANGOLOACCANTO(opp);
      const MASK beyondEmpty = OLTRE(empty), beyondOpp = OLTRE(opp);
      N -= (65L - tot) * 8 * CONTABIT(c & cornerEmpty & beyondEmpty);
      N -= 800L * CONTABIT(c & cornerEmpty & beyondOpp);
      N += 650L * CONTABIT(c & cornerOpp & beyondOpp);
    }
  }

  // Rule 4: an edge whose four middle squares are all own.
  for (const MiddleEdge& e : kMiddleEdges) {
    if ((own & e.middle) != e.middle) continue;
    const bool firstOwn = own & e.first, secondOwn = own & e.second;
    if ((empty & e.first) && (empty & e.second)) {
      N += 165;
    } else if (firstOwn && secondOwn) {
      N += 400;
    } else {
      N -= 300;
      const MASK inner = firstOwn ? e.ifFirstOwn : e.otherwise;
      if (own & inner)
        N -= 200;
      else if (opp & inner)
        N += 280;
    }
  }

  // Rules 5 and 6: edge patterns, and how many edges are touched in the middle game.
  if (tot < 46) {
    N += PUNTILATOM(own, opp);
    if (alg4 && tot >= 27) {
      const bool L1 = own & EDGE_Y1, L2 = own & EDGE_X1, L3 = own & EDGE_Y8, L4 = own & EDGE_X8;
      switch (L1 + L2 + L3 + L4) {
        case 0: N -= 80; break;
        case 1: N += 250; break;
        case 2: N += (L1 != L3) ? 70 : -90; break;
        case 3: N -= 150; break;
        default: N -= 350; break;
      }
    }
  }

  // Rule 7: a hole between two own edge discs, counted for a whole edge at once.
  const MASK holes = alg4 ? ~own : empty;
  int nh = 0;
  for (int e = 0; e < 4; ++e) {
    const unsigned o = LINEA(own, e), h = LINEA(holes, e);
    nh += CONTABIT((o << 1) & (o >> 1) & h & 0x3Cu);  // squares 3 to 6 of the edge
  }
  N -= 400L * nh;

  // Rule 8: the centre.
  N += 60 * CONTABIT(own & CENTRE);

  // Rule 9: too many discs before the end, or none at all.
  if (tot < 50) {
    const int n = CONTABIT(own);
    if (n == 0)
      N = -30000;
    else if (2 * n > tot)
      N -= (2 * n - tot) * 21;
  }
  return N;
}

}  // namespace

INTEGER VALUTA3(MASK own, MASK opp, int tot) { return LIMITAPUNTI(pattern(own, opp, tot, false)); }
INTEGER VALUTA4(MASK own, MASK opp, int tot) { return LIMITAPUNTI(pattern(own, opp, tot, true)); }

INTEGER PUNTPOSIZ3(BYTE G) {
  const BITCAMPO b = DACAMPO(C);
  return VALUTA3(b.M[G], b.M[3 - G], TOT);
}
INTEGER PUNTPOSIZ4(BYTE G) {
  const BITCAMPO b = DACAMPO(C);
  return VALUTA4(b.M[G], b.M[3 - G], TOT);
}

}  // namespace takro
