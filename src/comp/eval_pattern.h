// The pattern evaluator's steps (algorithms 3 and 4), inline so that the search
// can score the moves of its last ply without a call per move.
#pragma once
#include "comp/isa.h"  // first: the instructions the code below may use
#include <bit>
#include <cassert>
#include <cstdint>

#include "comp/bitboard.h"
#include "comp/eval.h"

// The evaluator's own tables and steps, named schemi:: from outside.
namespace takro::schemi {

constexpr MASK INNER = 0x007E7E7E7E7E7E00ULL;  // the 36 squares off the edges
constexpr MASK CENTRE = SQ(4, 4) | SQ(4, 5) | SQ(5, 4) | SQ(5, 5);

// The corners of m moved onto their diagonal neighbours.
constexpr MASK ANGOLOVICINO(MASK m) {
  return ((m & SQ(1, 1)) << 9) | ((m & SQ(1, 8)) << 7) | ((m & SQ(8, 1)) >> 7) | ((m & SQ(8, 8)) >> 9);
}

// XDIANGOLO.v[i]: the X-square of the corner on bit i, none for the other squares.
struct XDIANGOLOTYPE {
  MASK v[64];
};
constexpr XDIANGOLOTYPE FAXDIANGOLO() {
  XDIANGOLOTYPE t{};
  for (int i = 0; i < 64; ++i) t.v[i] = ANGOLOVICINO(MASK{1} << i);
  return t;
}
inline constexpr XDIANGOLOTYPE XDIANGOLO = FAXDIANGOLO();

// The eight squares of an edge as 8 bits in order along it: bit k - 1 for square k
// of the column X = 1 or 8 (Y = k), or of the row Y = 1 or 8 (X = k). Every edge
// rule reads the same from either end, so the direction does not matter.
[[gnu::always_inline]] inline unsigned LINEA(MASK m, int edge) {
  switch (edge) {
    case 0: return static_cast<unsigned>(m & 0xFF);  // X = 1
    case 1: return static_cast<unsigned>(m >> 56);   // X = 8
    case 2: return static_cast<unsigned>(((m & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 56);  // Y = 1
    default: return static_cast<unsigned>((((m >> 7) & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 56);
  }
}

// ---- The edge-line table ----
// One entry per edge contents, seen from the scored side, packed so that the
// entries of the four edges add up without one field spilling into the next:
//   bits  0-14  fixed points + KBIAS: 750 per corner (each corner lies on two
//               edges), the C-square amounts that do not depend on the disc count
//               (algorithm 4), -400 per hole between two own edge discs;
//   bits 15-24  edge-table term + LBIAS (filled by INITLATO);
//   bits 25-28  own C-squares with their corner and the square beyond empty
//               (algorithm 4; they cost (65 - TOT) * 8 each);
//   bits 29-31  1 if the four middle squares are all own.
constexpr int KBIAS = 2400;
constexpr int LBIAS = 64;
constexpr int LSHIFT = 15, ASHIFT = 25, FSHIFT = 29;
constexpr int NLINEE = 6561;  // 3^8

// An edge's eight squares in base 3: bit i of own counts 3^i, bit i of opp 2 * 3^i.
struct TERNARIOTYPE {
  std::uint16_t t[256];
};
constexpr TERNARIOTYPE FATERNARIO() {
  TERNARIOTYPE r{};
  for (int b = 0; b < 256; ++b) {
    int v = 0, p = 1;
    for (int i = 0; i < 8; ++i, p *= 3)
      if (b & (1 << i)) v += p;
    r.t[b] = static_cast<std::uint16_t>(v);
  }
  return r;
}
inline constexpr TERNARIOTYPE TERNARIO = FATERNARIO();

struct LINEETYPE {
  std::uint32_t e[2][NLINEE];  // [0] algorithm 3, [1] algorithm 4
};
// Filled at compile time, the edge term by INITLATO.
extern LINEETYPE LINEE;

// Occupied-edge points of algorithm 4, by which of the edges Y = 1, X = 1, Y = 8,
// X = 8 hold an own disc (bits 0 to 3).
struct TOCCATYPE {
  int v[16];
};
constexpr TOCCATYPE FATOCCA() {
  TOCCATYPE r{};
  for (int b = 0; b < 16; ++b) {
    const bool L1 = b & 1, L3 = b & 4;
    switch (std::popcount(static_cast<unsigned>(b))) {
      case 0: r.v[b] = -80; break;
      case 1: r.v[b] = 250; break;
      case 2: r.v[b] = (L1 != L3) ? 70 : -90; break;
      case 3: r.v[b] = -150; break;
      default: r.v[b] = -350; break;
    }
  }
  return r;
}
inline constexpr TOCCATYPE TOCCA = FATOCCA();

// Rule 4 for one side: an edge whose four middle squares are all own.
long MEDIOPIENO(MASK own, MASK opp, MASK empty);

// What both sides' scores share: the empty squares, the X-squares before an empty
// corner, the number of empty neighbours of each inner square (as four bit planes),
// and for each side the sum of its four edge-table entries and the edges it touches.
struct COMUNE {
  MASK empty, xEmpty;
  MASK b0, b1, b2, b3;
  std::uint32_t sum[2];  // [0] own, [1] opp
  int edges[2];          // bits 0-3: edges Y = 1, X = 1, Y = 8, X = 8 touched
  std::uint32_t line[4][2];  // each edge's table entry for own and for opp
};

// The bit of an edge (LINEA's number) in COMUNE::edges.
inline constexpr int EDGEBIT[4] = {2, 8, 1, 4};

[[gnu::always_inline]] inline void SOMMA3(MASK a, MASK b, MASK c, MASK& s, MASK& k) {
  const MASK u = a ^ b;
  s = u ^ c;
  k = (a & b) | (u & c);
}

// The four bit planes of the number of empty neighbours of every inner square.
[[gnu::always_inline]] inline void FAPIANI(MASK e, COMUNE& c) {
  // The eight neighbours of an inner square never leave the board, so plain
  // shifts do; the count is read on inner squares only.
  MASK s1, c1, s2, c2, s3, c3, s4, c5;
  SOMMA3(e << 1, e >> 1, e << 8, s1, c1);
  SOMMA3(e >> 8, e << 9, e >> 9, s2, c2);
  SOMMA3(s1, s2, e << 7, s3, c3);
  const MASK n8 = e >> 7;
  c.b0 = s3 ^ n8;
  const MASK c4 = s3 & n8;
  SOMMA3(c1, c2, c3, s4, c5);
  c.b1 = s4 ^ c4;
  const MASK c6 = s4 & c4;
  c.b2 = c5 ^ c6;
  c.b3 = c5 & c6;
}

// The edge-table sums and the touched edges of both sides, and the X-squares
// before an empty corner.
template <bool ALG4>
[[gnu::always_inline]] inline void FABORDI(MASK own, MASK opp, COMUNE& c) {
  c.xEmpty = ANGOLOVICINO(c.empty);
  const unsigned o0 = LINEA(own, 0), o1 = LINEA(own, 1), o2 = LINEA(own, 2), o3 = LINEA(own, 3);
  const unsigned p0 = LINEA(opp, 0), p1 = LINEA(opp, 1), p2 = LINEA(opp, 2), p3 = LINEA(opp, 3);
  const unsigned to0 = TERNARIO.t[o0], to1 = TERNARIO.t[o1], to2 = TERNARIO.t[o2], to3 = TERNARIO.t[o3];
  const unsigned tp0 = TERNARIO.t[p0], tp1 = TERNARIO.t[p1], tp2 = TERNARIO.t[p2], tp3 = TERNARIO.t[p3];
  const std::uint32_t(&tab)[NLINEE] = LINEE.e[ALG4];
  c.line[0][0] = tab[to0 + 2 * tp0], c.line[1][0] = tab[to1 + 2 * tp1];
  c.line[2][0] = tab[to2 + 2 * tp2], c.line[3][0] = tab[to3 + 2 * tp3];
  c.line[0][1] = tab[tp0 + 2 * to0], c.line[1][1] = tab[tp1 + 2 * to1];
  c.line[2][1] = tab[tp2 + 2 * to2], c.line[3][1] = tab[tp3 + 2 * to3];
  c.sum[0] = c.line[0][0] + c.line[1][0] + c.line[2][0] + c.line[3][0];
  c.sum[1] = c.line[0][1] + c.line[1][1] + c.line[2][1] + c.line[3][1];
  c.edges[0] = (o2 != 0) | (o0 != 0) << 1 | (o3 != 0) << 2 | (o1 != 0) << 3;
  c.edges[1] = (p2 != 0) | (p0 != 0) << 1 | (p3 != 0) << 2 | (p1 != 0) << 3;
}

template <bool ALG4>
[[gnu::always_inline]] inline void FACOMUNE(MASK own, MASK opp, COMUNE& c) {
  c.empty = ~(own | opp);
  FAPIANI(c.empty, c);
  FABORDI<ALG4>(own, opp, c);
}

// The part of a side's score read from its edge-table sum and the edges it
// touches: the same for every move of a position that does not touch an edge.
template <bool ALG4>
[[gnu::always_inline]] inline long TABELLARE(std::uint32_t sum, int edges, int tot) {
  long N = static_cast<long>(sum & ((1u << LSHIFT) - 1)) - 4 * KBIAS;
  // Rule 3: C-squares by their corner and the square beyond (the rest is in the table).
  if (ALG4) N -= (65L - tot) * 8 * static_cast<long>((sum >> ASHIFT) & 15);
  // Rules 5 and 6: edge patterns, and how many edges are touched in the middle game.
  if (tot < 46) {
    N += static_cast<long>((sum >> LSHIFT) & 1023) - 4 * LBIAS;
    if (ALG4 && tot >= 27) N += TOCCA.v[edges];
  }
  return N;
}

// The empty neighbours of the squares of in, each counted once for each of them:
// b0 to b3 are the bit planes of every square's number of empty neighbours.
[[gnu::always_inline]] inline int CONTAPORTE(MASK in, MASK b0, MASK b1, MASK b2, MASK b3) {
  return CONTABIT(in & b0) + 2 * CONTABIT(in & b1) + 4 * CONTABIT(in & b2) + 8 * CONTABIT(in & b3);
}

// The score of side S (0 own, 1 opp) of c; own are that side's discs, tab its
// TABELLARE part, doors(in) CONTAPORTE of in in c.
template <bool ALG4, class DOORS>
[[gnu::always_inline]] inline long pattern(const COMUNE& c, int S, MASK own, MASK opp, int tot, long tab,
                                           DOORS doors) {
  long N = tab;

  // Rule 1: every empty square next to an own inner disc is a door for the opponent.
  if (tot < 50) N -= 38L * doors(own & INNER);

  // Rule 2: corners (in the table), and diagonal neighbours that give an empty corner away.
  N -= (65L - tot) * 20 * CONTABIT(own & c.xEmpty);

  // Rule 4: an edge whose four middle squares are all own.
  if (c.sum[S] >> FSHIFT) N += MEDIOPIENO(own, opp, c.empty);

  // Rule 7 (holes between own edge discs) is in the table.
  // Rule 8: the centre.
  N += 60 * CONTABIT(own & CENTRE);

  // Rule 9: too many discs before the end, or none at all.
  if (tot < 50) {
    const int n = CONTABIT(own);
    const int excess = 2 * n - tot;
    N -= (excess > 0 ? excess : 0) * 21;
    if (n == 0) N = -30000;
  }
  return N;
}

template <bool ALG4>
[[gnu::always_inline]] inline long pattern(const COMUNE& c, int S, MASK own, MASK opp, int tot, long tab) {
  return pattern<ALG4>(c, S, own, opp, tot, tab, [&](MASK in) { return CONTAPORTE(in, c.b0, c.b1, c.b2, c.b3); });
}

template <bool ALG4>
[[gnu::always_inline]] inline long pattern(const COMUNE& c, int S, MASK own, MASK opp, int tot) {
  return pattern<ALG4>(c, S, own, opp, tot, TABELLARE<ALG4>(c.sum[S], c.edges[S], tot));
}

template <bool ALG4>
[[gnu::always_inline]] inline long DIFFC(const COMUNE& c, MASK own, MASK opp, int tot) {
  return static_cast<long>(LIMITAPUNTI(pattern<ALG4>(c, 0, own, opp, tot))) -
         LIMITAPUNTI(pattern<ALG4>(c, 1, opp, own, tot));
}

template <bool ALG4>
[[gnu::always_inline]] inline long DIFF(MASK own, MASK opp, int tot) {
  COMUNE c;
  FACOMUNE<ALG4>(own, opp, c);
  return DIFFC<ALG4>(c, own, opp, tot);
}

constexpr MASK BORDI = 0xFF818181818181FFULL;  // the 28 edge squares

// Edge E of a child (own and opp after the move of p's side to move) in the sums
// and touched edges of c, which hold p's.
template <bool ALG4, int E>
[[gnu::always_inline]] inline void NUOVOLATO(const ChildContext& p, MASK own, MASK opp, COMUNE& c) {
  const unsigned o = LINEA(own, E), q = LINEA(opp, E);
  const unsigned to = TERNARIO.t[o], tq = TERNARIO.t[q];
  const std::uint32_t(&tab)[NLINEE] = LINEE.e[ALG4];
  c.line[E][0] = tab[to + 2 * tq];
  c.line[E][1] = tab[tq + 2 * to];
  c.sum[0] += c.line[E][0] - p.line[E][0];
  c.sum[1] += c.line[E][1] - p.line[E][1];
  c.edges[0] |= EDGEBIT[E];  // the move's own disc is on it
  if (q == 0) c.edges[1] &= ~EDGEBIT[E];
}

// What both sides' scores share in a child of the position p describes: own and
// opp after the move of p's side to move to bit i.
// True if the move touched an edge (the sums and touched edges then changed).
template <bool ALG4>
[[gnu::always_inline]] inline bool FIGLIO(const ChildContext& p, MASK own, MASK opp, int i, COMUNE& c) {
  c.empty = ~(own | opp);
  // One square fewer is empty: its neighbours count one empty neighbour less
  // (each counted it, so no count falls below 0).
  const MASK n = VICINI.v[i];
  c.b0 = p.b[0] ^ n;
  const MASK k1 = n & ~p.b[0];
  c.b1 = p.b[1] ^ k1;
  const MASK k2 = k1 & ~p.b[1];
  c.b2 = p.b[2] ^ k2;
  const MASK k3 = k2 & ~p.b[2];
  c.b3 = p.b[3] ^ k3;
  c.sum[0] = p.sum[0];
  c.sum[1] = p.sum[1];
  c.edges[0] = p.edges[0];
  c.edges[1] = p.edges[1];
  for (int e = 0; e < 4; ++e) {
    c.line[e][0] = p.line[e][0];
    c.line[e][1] = p.line[e][1];
  }
  if ((BORDI >> i) & 1) {
    // Discs turn on an edge only when the move is on it: only the edges through
    // the move's square change, and the X-squares' corners only for a corner.
    c.xEmpty = p.xEmpty & ~XDIANGOLO.v[i];
    const int x = i >> 3, y = i & 7;
    if (x == 0) NUOVOLATO<ALG4, 0>(p, own, opp, c);
    else if (x == 7) NUOVOLATO<ALG4, 1>(p, own, opp, c);
    if (y == 0) NUOVOLATO<ALG4, 2>(p, own, opp, c);
    else if (y == 7) NUOVOLATO<ALG4, 3>(p, own, opp, c);
    return true;
  }
  c.xEmpty = p.xEmpty;  // no corner was played
  return false;
}

// The TABELLARE parts of both sides of the children of p that touch no edge.
struct BASI {
  long t[2];
};
template <bool ALG4>
[[gnu::always_inline]] inline BASI FABASI(const ChildContext& p, int tot) {
  return {{TABELLARE<ALG4>(p.sum[0], p.edges[0], tot), TABELLARE<ALG4>(p.sum[1], p.edges[1], tot)}};
}

// How far one side's pattern score can reach, rule by rule, at the worst: the four
// edges' table entries (each below 2^13 with its bias), C-squares (at most 8) and
// X-squares (at most 4) at any disc count from 0 to a search's deepest
// (64 + MAXLIV + 1), the edge term and the touched edges, the full middles of four
// edges, the centre, and -30000 for no disc. Doors and too many discs together
// (DOORSEXCESS): a side with n discs has at most 2n too many, and at most one door
// per pair of neighbouring squares (210 on the board) and 8 per empty square.
constexpr long TOTMAX = 64 + MAXLIV + 1;
constexpr long DOORSEXCESS() {
  long worst = 0;
  for (long n = 0; n <= 64; ++n) {
    const long doors = 8 * (64 - n) < 210 ? 8 * (64 - n) : 210;
    if (38 * doors + 21 * 2 * n > worst) worst = 38 * doors + 21 * 2 * n;
  }
  return worst;
}
constexpr long PATTERNMIN = -4L * KBIAS - 65L * 8 * 8 - 65L * 20 * 4 - 4L * LBIAS - 350 - 4L * 500 - DOORSEXCESS();
constexpr long PATTERNMAX = (1L << LSHIFT) - 4L * KBIAS + (TOTMAX - 65) * (8 * 8 + 20 * 4) + 1023 - 4L * LBIAS + 250 +
                            4L * 400 + 4L * 60;
// So LIMITAPUNTI leaves each side's score as it is; only the difference needs it.
static_assert(PATTERNMIN >= MINPUNTI && PATTERNMAX <= MAXPUNTI && -30000 >= MINPUNTI);

// DIFFF (below) with the bases of p's children at hand.
template <bool ALG4>
[[gnu::always_inline]] inline long DIFFFB(const ChildContext& p, const BASI& base, MASK own, MASK opp, int i,
                                          int tot) {
  COMUNE c;
  long t0 = base.t[0], t1 = base.t[1];
  if (FIGLIO<ALG4>(p, own, opp, i, c)) {
    t0 = TABELLARE<ALG4>(c.sum[0], c.edges[0], tot);
    t1 = TABELLARE<ALG4>(c.sum[1], c.edges[1], tot);
  }
  // The doors from p's counts of empty neighbours: the move's square was a door of
  // each of its neighbours, and only of them. The child's own counts are not made.
  const MASK n = VICINI.v[i];
  const auto doors = [&](MASK in) { return CONTAPORTE(in, p.b[0], p.b[1], p.b[2], p.b[3]) - CONTABIT(in & n); };
  const long mine = pattern<ALG4>(c, 0, own, opp, tot, t0, doors),
             theirs = pattern<ALG4>(c, 1, opp, own, tot, t1, doors);
  assert(tot <= TOTMAX && mine == LIMITAPUNTI(mine) && theirs == LIMITAPUNTI(theirs));
  return mine - theirs;
}

// The score of such a child for the side that moved.
template <bool ALG4>
[[gnu::always_inline]] inline long DIFFF(const ChildContext& p, MASK own, MASK opp, int i, int tot) {
  COMUNE c;
  FIGLIO<ALG4>(p, own, opp, i, c);
  return DIFFC<ALG4>(c, own, opp, tot);
}

// q describes what c describes, seen from the side whose discs are own.
inline void DESCRIVI(const COMUNE& c, MASK own, MASK opp, int S, ChildContext& q) {
  q.own = own;
  q.opp = opp;
  q.xEmpty = c.xEmpty;
  q.b[0] = c.b0;
  q.b[1] = c.b1;
  q.b[2] = c.b2;
  q.b[3] = c.b3;
  q.sum[0] = c.sum[S];
  q.sum[1] = c.sum[1 - S];
  q.edges[0] = c.edges[S];
  q.edges[1] = c.edges[1 - S];
  for (int e = 0; e < 4; ++e) {
    q.line[e][0] = c.line[e][S];
    q.line[e][1] = c.line[e][1 - S];
  }
}

// ChildContextOf (see eval.h), inline for the search.
[[gnu::always_inline]] inline void CONTESTOFIGLIO(const ChildContext& p, MASK own, MASK opp, int i, ChildContext& q) {
  if (p.alg >= 3) {
    COMUNE c;
    if (p.alg != 3)
      FIGLIO<true>(p, own, opp, i, c);
    else
      FIGLIO<false>(p, own, opp, i, c);
    DESCRIVI(c, opp, own, 1, q);  // the other side moves next
  } else {
    q = p;
  }
  q.COLORE = static_cast<BYTE>(3 - p.COLORE);
  q.alg = p.alg;
}

// The score of the child for the side that moved with algorithm 3, 4 or 5 (p.alg),
// as ScoreChild gives it (not counted); base: FABASI<ALG != 3>(p, tot).
template <int ALG>
[[gnu::always_inline]] inline INTEGER PUNTIFIGLIO(const ChildContext& p, const BASI& base, MASK own, MASK opp, int i,
                                               int tot) {
  if constexpr (ALG == 3) return LIMITAPUNTI(DIFFFB<false>(p, base, own, opp, i, tot));
  if constexpr (ALG == 4) return LIMITAPUNTI(DIFFFB<true>(p, base, own, opp, i, tot));
  return LIMITAPUNTI(DIFFFB<true>(p, base, own, opp, i, tot) - 80L * CONTABIT(MOSSEM(opp, own)));
}

template <bool ALG4>
inline INTEGER UNO(MASK own, MASK opp, int tot) {
  COMUNE c;
  FACOMUNE<ALG4>(own, opp, c);
  return LIMITAPUNTI(pattern<ALG4>(c, 0, own, opp, tot));
}

}  // namespace takro::schemi
