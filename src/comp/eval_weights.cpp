// Algorithms 1 and 2: weights for the squares held, corrected by the state of
// the nearby corner or edge, plus a term for each disc's neighbourhood.
#include "comp/isa.h"  // first: the instructions the code below may use
#include "comp/comp.h"
#include "comp/eval.h"
#include "platform/random.h"

namespace takro {

namespace {

// The 36 squares off the edge. Each has eight neighbours, which surroundings needs when it takes 8
// - e - o as the own discs.
constexpr MASK INNER = 0x007E7E7E7E7E7E00ULL;
constexpr MASK CORNERS = SQ(1, 1) | SQ(1, 8) | SQ(8, 1) | SQ(8, 8);
constexpr MASK ASQUARES = SQ(1, 3) | SQ(3, 1) | SQ(1, 6) | SQ(6, 1) | SQ(8, 3) | SQ(3, 8) | SQ(8, 6) | SQ(6, 8);
constexpr MASK BSQUARES = SQ(1, 4) | SQ(4, 1) | SQ(1, 5) | SQ(5, 1) | SQ(8, 4) | SQ(4, 8) | SQ(8, 5) | SQ(5, 8);
constexpr MASK CENTRE = SQ(4, 4) | SQ(4, 5) | SQ(5, 4) | SQ(5, 5);
constexpr MASK RING3 = SQ(3, 3) | SQ(6, 3) | SQ(3, 6) | SQ(6, 6);

// A square with its corner (C-squares and X-squares).
struct WithCorner {
  MASK sq, corner;
};
constexpr WithCorner kCSquares[8] = {{SQ(1, 2), SQ(1, 1)}, {SQ(2, 1), SQ(1, 1)}, {SQ(1, 7), SQ(1, 8)},
                                     {SQ(2, 8), SQ(1, 8)}, {SQ(7, 1), SQ(8, 1)}, {SQ(8, 2), SQ(8, 1)},
                                     {SQ(7, 8), SQ(8, 8)}, {SQ(8, 7), SQ(8, 8)}};
constexpr WithCorner kXSquares[4] = {
    {SQ(2, 2), SQ(1, 1)}, {SQ(2, 7), SQ(1, 8)}, {SQ(7, 2), SQ(8, 1)}, {SQ(7, 7), SQ(8, 8)}};
// The two C-squares of each edge are partners.
constexpr MASK kCPartners[4][2] = {
    {SQ(1, 2), SQ(1, 7)}, {SQ(2, 1), SQ(7, 1)}, {SQ(8, 2), SQ(8, 7)}, {SQ(2, 8), SQ(7, 8)}};

// A second-ring square and the three edge squares in front of it.
struct Front {
  // sq is a single bit and f holds three, so (f.f & ~empty) == 0 means that all three edge squares
  // are empty.
  MASK sq, f;
};
constexpr Front kFront36[8] = {{SQ(2, 3), SQ(1, 2) | SQ(1, 3) | SQ(1, 4)}, {SQ(3, 2), SQ(2, 1) | SQ(3, 1) | SQ(4, 1)},
                               {SQ(6, 2), SQ(5, 1) | SQ(6, 1) | SQ(7, 1)}, {SQ(7, 3), SQ(8, 2) | SQ(8, 3) | SQ(8, 4)},
                               {SQ(7, 6), SQ(8, 5) | SQ(8, 6) | SQ(8, 7)}, {SQ(6, 7), SQ(5, 8) | SQ(6, 8) | SQ(7, 8)},
                               {SQ(3, 7), SQ(2, 8) | SQ(3, 8) | SQ(4, 8)}, {SQ(2, 6), SQ(1, 5) | SQ(1, 6) | SQ(1, 7)}};
constexpr Front kFront45[8] = {{SQ(2, 4), SQ(1, 3) | SQ(1, 4) | SQ(1, 5)}, {SQ(2, 5), SQ(1, 4) | SQ(1, 5) | SQ(1, 6)},
                               {SQ(4, 2), SQ(3, 1) | SQ(4, 1) | SQ(5, 1)}, {SQ(5, 2), SQ(4, 1) | SQ(5, 1) | SQ(6, 1)},
                               {SQ(7, 4), SQ(8, 3) | SQ(8, 4) | SQ(8, 5)}, {SQ(7, 5), SQ(8, 4) | SQ(8, 5) | SQ(8, 6)},
                               {SQ(4, 7), SQ(3, 8) | SQ(4, 8) | SQ(5, 8)}, {SQ(5, 7), SQ(4, 8) | SQ(5, 8) | SQ(6, 8)}};

// Algorithm 1's points for an own disc on bit i.
inline int isolation(MASK own, int i) {
  const int N1 = CONTABIT(VICINI.v[i] & own);
  if (N1 <= 2) return (3 - N1) * 6;
  // N2 counts empty and opposing neighbours alike. An edge square has five neighbours, so three
  // own ones leave 2 and earn 4; an inner square needs six own for that.
  const int N2 = CONTABIT(VICINI.v[i]) - N1;
  return N2 <= 2 ? 4 : 0;
}

// Algorithm 2's neighbourhood term over G's inner discs.
long surroundings(MASK own, MASK opp) {
  static constexpr int kByEmpty[9] = {0, 0, 0, 0, -60, -90, -120, -140, -150};
  static constexpr int kByOpponent[9] = {0, 0, 0, 0, 0, 40, 50, 70, 100};
  const MASK empty = ~(own | opp);
  long N = 0;
  for (MASK m = own & INNER; m; m &= m - 1) {
    const MASK n = VICINI.v[std::countr_zero(m)];
    const int e = CONTABIT(n & empty);
    // Empties are judged first: without the continue, a disc with four empty and four own
    // neighbours would lose 60 and then gain 4.
    if (e >= 4) {
      N += kByEmpty[e];
      continue;
    }
    const int o = CONTABIT(n & opp);
    // With e = 3 and o = 5 the disc earns 40; with e = 1 and o = 2, w is 5 and it earns 4.
    if (o >= 5)
      N += kByOpponent[o];
    else if (const int w = 8 - e - o; w >= 4 && w <= 7)  // a disc walled in by its own earns nothing
      N += 4;
  }
  return N;
}

}  // namespace

INTEGER VALUTA1(MASK own, MASK opp, int tot) {
  const MASK empty = ~(own | opp);
  long N = plat::Random(5);
  N += 400 * CONTABIT(own & CORNERS);
  N += 40 * CONTABIT(own & ASQUARES);
  N += 10 * CONTABIT(own & BSQUARES);
  N += 6 * CONTABIT(own & RING3);
  N += 8 * CONTABIT(own & CENTRE);
  for (const WithCorner& s : kCSquares) {
    if (!(own & s.sq)) continue;
    // An own disc in the corner matches neither test, so the C-square then costs nothing.
    if (empty & s.corner)
      N -= 180;
    else if (opp & s.corner)
      N -= 18;
  }
  const int K1 = tot > 16 ? 7 : 17;
  // An own disc on (2, 3) with (1, 2), (1, 3) and (1, 4) empty costs 17 when tot is 16 and 7 when
  // it is 17; one disc of either colour there turns the loss into 5 points.
  for (const Front& f : kFront36)
    if (own & f.sq) N += (f.f & ~empty) == 0 ? -K1 : 5;
  for (const WithCorner& s : kXSquares)
    if ((own & s.sq) && (empty & s.corner)) N -= 390;
  const int K2 = tot > 16 ? 3 : 11;
  for (const Front& f : kFront45)
    if ((own & f.sq) && (f.f & ~empty) == 0) N -= K2;
  for (MASK m = own; m; m &= m - 1) N += isolation(own, std::countr_zero(m));
  return LIMITAPUNTI(N);
}

INTEGER VALUTA2(MASK own, MASK opp, int tot) {
  const MASK empty = ~(own | opp);
  long N = plat::Random(5);
  N += 800 * CONTABIT(own & CORNERS);
  N += 80 * CONTABIT(own & ASQUARES);
  // PUNTILATOM's score stands in for the flat B-square weight until tot reaches 52.
  if (tot < 52)
    N += PUNTILATOM(own, opp);
  else
    N += 150 * CONTABIT(own & BSQUARES);
  if (tot <= 20) N += 18 * CONTABIT(own & RING3);
  N += 32 * CONTABIT(own & CENTRE);
  // Both partners held count twice, 2 * 70 = 140. One alone loses 50 whether its partner is empty
  // or opposing, and the corner plays no part.
  for (const auto& pair : kCPartners)
    for (int i = 0; i < 2; ++i)
      if (own & pair[i]) N += (own & pair[1 - i]) ? 70 : -50;
  const int K1 = tot > 24 ? 15 : 25;
  for (const Front& f : kFront36)
    if (own & f.sq) N += (f.f & ~empty) == 0 ? -K1 : 5;
  for (const WithCorner& s : kXSquares) {
    if (!(own & s.sq)) continue;
    // With an opposing corner the X-square neither loses nor gains.
    if (empty & s.corner)
      N -= 360;
    else if (own & s.corner)
      N += 50;
  }
  const int K2 = tot > 20 ? 3 : 11;
  for (const Front& f : kFront45)
    if ((own & f.sq) && (f.f & ~empty) == 0) N -= K2;
  N += surroundings(own, opp);
  // Ten inner discs cost 220 at tot 19, 160 at 20, 60 at 35 and nothing from 50 on.
  const long q = CONTABIT(own & INNER);
  if (tot < 20)
    N -= 22 * q;
  else if (tot < 35)
    N -= 16 * q;
  else if (tot < 50)
    N -= 6 * q;
  return LIMITAPUNTI(N);
}

// G must be 1 or 2, as 3 - G picks the other side.
INTEGER PUNTPOSIZ(const CAMPOTYPE& C, BYTE TOT, BYTE G) {
  const BITCAMPO b = DACAMPO(C);
  return VALUTA1(b.M[G], b.M[3 - G], TOT);
}
INTEGER PUNTPOSIZ2(const CAMPOTYPE& C, BYTE TOT, BYTE G) {
  const BITCAMPO b = DACAMPO(C);
  return VALUTA2(b.M[G], b.M[3 - G], TOT);
}

// X and Y run from 1 to 8. Nothing checks that G holds the square: it is scored as if it did.
WORD CONTAINTORNOMENO2EDAIPTS(const CAMPOTYPE& C, BYTE X, BYTE Y, BYTE G) {
  return static_cast<WORD>(isolation(DACAMPO(C).M[G], BIT(X, Y)));
}

// Adds to N instead of setting it, so the caller must give it a starting value.
void CONTAINTORNO(const CAMPOTYPE& C, BYTE G, long& N) {
  const BITCAMPO b = DACAMPO(C);
  N += surroundings(b.M[G], b.M[3 - G]);
}

// Edge discs are left out, as in VALUTA2's q.
WORD QUANTE(const CAMPOTYPE& C, BYTE G) { return static_cast<WORD>(CONTABIT(DACAMPO(C).M[G] & INNER)); }

}  // namespace takro
