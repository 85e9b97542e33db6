// Algorithms 3 and 4: fixed amounts for corner, edge and centre patterns, a
// frontier penalty and a penalty for holding too many discs too early.
// The rules that look at one edge only are read from a table indexed by the
// edge's eight squares; the search scores both sides of a position in one pass.
#include "comp/isa.h"  // first: the instructions the code below may use
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>

#include "comp/comp.h"
#include "comp/eval.h"
#include "comp/eval_pattern.h"

namespace takro {

// The tables made at compile time and the rule that is seldom needed.
namespace schemi {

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

// The fixed points of one edge for the side holding own (8 bits along the edge).
constexpr int FISSI(unsigned own, unsigned opp, bool alg4) {
  const unsigned empty = ~(own | opp) & 0xFF;
  int k = 750 * ((own & 1) + ((own >> 7) & 1));
  if (alg4) {
    // C-square on 1 with corner 0 and beyond 2, C-square on 6 with corner 7 and beyond 5.
    constexpr int sq[2][3] = {{1, 0, 2}, {6, 7, 5}};
    for (const auto& s : sq) {
      if (!((own >> s[0]) & 1)) continue;
      if (((empty >> s[1]) & 1) && ((opp >> s[2]) & 1)) k -= 800;
      if (((opp >> s[1]) & 1) && ((opp >> s[2]) & 1)) k += 650;
    }
  }
  const unsigned holes = alg4 ? ~own : empty;
  k -= 400 * std::popcount((own << 1) & (own >> 1) & holes & 0x3Cu);  // squares 3 to 6
  return k;
}

constexpr int CAPERTI(unsigned own, unsigned opp, bool alg4) {
  if (!alg4) return 0;
  const unsigned empty = ~(own | opp) & 0xFF;
  int a = 0;
  if ((own & 2) && (empty & 1) && (empty & 4)) ++a;
  if ((own & 64) && (empty & 128) && (empty & 32)) ++a;
  return a;
}

constexpr LINEETYPE FALINEE() {
  LINEETYPE r{};
  for (int idx = 0; idx < NLINEE; ++idx) {
    unsigned own = 0, opp = 0;
    for (int i = 0, v = idx; i < 8; ++i, v /= 3) {
      if (v % 3 == 1) own |= 1u << i;
      if (v % 3 == 2) opp |= 1u << i;
    }
    for (int a = 0; a < 2; ++a) {
      const int k = FISSI(own, opp, a == 1) + KBIAS;
      const unsigned full = (own & 0x3C) == 0x3C ? 1 : 0;
      r.e[a][idx] = static_cast<std::uint32_t>(k) | (static_cast<std::uint32_t>(LBIAS) << LSHIFT) |
                    (static_cast<std::uint32_t>(CAPERTI(own, opp, a == 1)) << ASHIFT) | (full << FSHIFT);
    }
  }
  return r;
}

// Every edge's fixed points stay inside 0 .. 2^15 / 4 with the bias, so four add up safely.
constexpr bool LIMITIFISSI() {
  for (unsigned own = 0; own < 256; ++own)
    for (unsigned opp = 0; opp < 256; ++opp) {
      if (own & opp) continue;
      for (bool a : {false, true}) {
        const int k = FISSI(own, opp, a) + KBIAS;
        if (k < 0 || 4 * k >= (1 << LSHIFT)) return false;
      }
    }
  return true;
}
static_assert(LIMITIFISSI());

constinit LINEETYPE LINEE = FALINEE();

// Rule 4 for one side: an edge whose four middle squares are all own.
long MEDIOPIENO(MASK own, MASK opp, MASK empty) {
  long N = 0;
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
  return N;
}

}  // namespace schemi

void FILLLINEE() {
  for (int idx = 0; idx < schemi::NLINEE; ++idx) {
    unsigned own = 0, opp = 0;
    for (int i = 0, v = idx; i < 8; ++i, v /= 3) {
      if (v % 3 == 1) own |= 1u << i;
      if (v % 3 == 2) opp |= 1u << i;
    }
    // Until INITLATO has run the edge term counts 0, as the edge tables do.
    const int l = LATOMEDIOV(static_cast<int>((own >> 2) & 15), static_cast<int>((opp >> 2) & 15)) + schemi::LBIAS;
    assert(l >= 0 && 4 * l < 1024);  // four edges add up inside the field
    for (auto& tab : schemi::LINEE.e)
      tab[idx] = (tab[idx] & ~(1023u << schemi::LSHIFT)) | (static_cast<std::uint32_t>(l) << schemi::LSHIFT);
  }
}

void PreparePatternChildren(MASK own, MASK opp, bool alg4, ChildContext& p) {
  schemi::COMUNE c;
  if (alg4)
    schemi::FACOMUNE<true>(own, opp, c);
  else
    schemi::FACOMUNE<false>(own, opp, c);
  schemi::DESCRIVI(c, own, opp, 0, p);
}

void PassPatternTurn(ChildContext& p) {
  std::swap(p.own, p.opp);
  std::swap(p.sum[0], p.sum[1]);
  std::swap(p.edges[0], p.edges[1]);
  for (auto& l : p.line) std::swap(l[0], l[1]);
}

void ChildContextOf(const ChildContext& P, MASK own, MASK opp, int i, ChildContext& Q) {
  schemi::CONTESTOFIGLIO(P, own, opp, i, Q);
}

long ChildPatternDiff(const ChildContext& p, MASK own, MASK opp, int i, int tot, bool alg4) {
  return alg4 ? schemi::DIFFF<true>(p, own, opp, i, tot) : schemi::DIFFF<false>(p, own, opp, i, tot);
}

long DIFFPATTERN(MASK own, MASK opp, int tot, bool alg4) {
  return alg4 ? schemi::DIFF<true>(own, opp, tot) : schemi::DIFF<false>(own, opp, tot);
}

INTEGER VALUTA3(MASK own, MASK opp, int tot) { return schemi::UNO<false>(own, opp, tot); }
INTEGER VALUTA4(MASK own, MASK opp, int tot) { return schemi::UNO<true>(own, opp, tot); }

INTEGER PUNTPOSIZ3(const CAMPOTYPE& C, BYTE TOT, BYTE G) {
  const BITCAMPO b = DACAMPO(C);
  return VALUTA3(b.M[G], b.M[3 - G], TOT);
}
INTEGER PUNTPOSIZ4(const CAMPOTYPE& C, BYTE TOT, BYTE G) {
  const BITCAMPO b = DACAMPO(C);
  return VALUTA4(b.M[G], b.M[3 - G], TOT);
}

}  // namespace takro
