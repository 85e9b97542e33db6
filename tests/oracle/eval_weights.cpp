// Algorithms 1 and 2: weights for the squares held, corrected by the state of
// the nearby corner or edge, plus a term for each disc's neighbourhood.
#include "comp/comp.h"
#include "oracle/oracle.h"
#include "platform/console.h"

namespace takro::oracle {

namespace {

struct Sq {
  BYTE x, y;
};

constexpr Sq kCorners[4] = {{1, 1}, {1, 8}, {8, 1}, {8, 8}};
// Edge squares two steps along from a corner; kBSquares holds those three steps along, so together
// with corners and C-squares the lists cover the whole rim.
constexpr Sq kASquares[8] = {{1, 3}, {3, 1}, {1, 6}, {6, 1}, {8, 3}, {3, 8}, {8, 6}, {6, 8}};
constexpr Sq kBSquares[8] = {{1, 4}, {4, 1}, {1, 5}, {5, 1}, {8, 4}, {4, 8}, {8, 5}, {5, 8}};
constexpr Sq kCentre[4] = {{4, 4}, {4, 5}, {5, 4}, {5, 5}};
constexpr Sq kRing3[4] = {{3, 3}, {6, 3}, {3, 6}, {6, 6}};

// A square with its corner (C-squares and X-squares).
struct WithCorner {
  Sq sq, corner;
};
constexpr WithCorner kCSquares[8] = {{{1, 2}, {1, 1}}, {{2, 1}, {1, 1}}, {{1, 7}, {1, 8}}, {{2, 8}, {1, 8}},
                                     {{7, 1}, {8, 1}}, {{8, 2}, {8, 1}}, {{7, 8}, {8, 8}}, {{8, 7}, {8, 8}}};
constexpr WithCorner kXSquares[4] = {{{2, 2}, {1, 1}}, {{2, 7}, {1, 8}}, {{7, 2}, {8, 1}}, {{7, 7}, {8, 8}}};
// The two C-squares of each edge are partners.
constexpr Sq kCPartners[4][2] = {{{1, 2}, {1, 7}}, {{2, 1}, {7, 1}}, {{8, 2}, {8, 7}}, {{2, 8}, {7, 8}}};

// A second-ring square and the three edge squares in front of it.
struct Front {
  Sq sq, f[3];
};
// Each front is the edge square straight ahead and its two neighbours along the edge: (2, 3) faces
// (1, 2), (1, 3) and (1, 4).
constexpr Front kFront36[8] = {
    {{2, 3}, {{1, 2}, {1, 3}, {1, 4}}}, {{3, 2}, {{2, 1}, {3, 1}, {4, 1}}}, {{6, 2}, {{5, 1}, {6, 1}, {7, 1}}},
    {{7, 3}, {{8, 2}, {8, 3}, {8, 4}}}, {{7, 6}, {{8, 5}, {8, 6}, {8, 7}}}, {{6, 7}, {{5, 8}, {6, 8}, {7, 8}}},
    {{3, 7}, {{2, 8}, {3, 8}, {4, 8}}}, {{2, 6}, {{1, 5}, {1, 6}, {1, 7}}}};
constexpr Front kFront45[8] = {
    {{2, 4}, {{1, 3}, {1, 4}, {1, 5}}}, {{2, 5}, {{1, 4}, {1, 5}, {1, 6}}}, {{4, 2}, {{3, 1}, {4, 1}, {5, 1}}},
    {{5, 2}, {{4, 1}, {5, 1}, {6, 1}}}, {{7, 4}, {{8, 3}, {8, 4}, {8, 5}}}, {{7, 5}, {{8, 4}, {8, 5}, {8, 6}}},
    {{4, 7}, {{3, 8}, {4, 8}, {5, 8}}}, {{5, 7}, {{4, 8}, {5, 8}, {6, 8}}}};

inline BYTE at(Sq s) { return C(s.x, s.y); }

// K is deduced from the array, so a list can change length without touching the callers.
template <std::size_t K>
int owned(const Sq (&list)[K], BYTE G) {
  int n = 0;
  for (Sq s : list) n += (at(s) == G);
  return n;
}

inline bool frontEmpty(const Front& f) { return at(f.f[0]) == EMPTY && at(f.f[1]) == EMPTY && at(f.f[2]) == EMPTY; }

}  // namespace

// Only neighbours on the board count, so a corner has 3, another edge square 5 and an inner square
// 8. N2 takes empty and opposing squares alike.
WORD CONTAINTORNOMENO2EDAIPTS(BYTE X, BYTE Y, BYTE G) {
  int N1 = 0, N2 = 0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const int x = X + dx, y = Y + dy;
      if ((dx == 0 && dy == 0) || x < 1 || x > 8 || y < 1 || y > 8) continue;
      if (C(x, y) == G)
        ++N1;
      else
        ++N2;
    }
  // Few own neighbours pay most: none gives 18, one 12, two 6. From three on, 4 points need at
  // most two neighbours that are not own: an edge disc with 3 own and 2 others gets them, an inner
  // disc needs 6 own.
  if (N1 <= 2) return static_cast<WORD>((3 - N1) * 6);
  return N2 <= 2 ? 4 : 0;
}

void CONTAINTORNO(BYTE G, long& N) {
  const BYTE G3 = static_cast<BYTE>(3 - G);
  for (int x = 2; x <= 7; ++x)
    for (int y = 2; y <= 7; ++y) {
      if (C(x, y) != G) continue;
      int e = 0, o = 0, w = 0;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          if (dx == 0 && dy == 0) continue;
          const BYTE v = C(x + dx, y + dy);
          e += (v == EMPTY);
          o += (v == G3);
          w += (v == G);
        }
      static constexpr int kByEmpty[9] = {0, 0, 0, 0, -60, -90, -120, -140, -150};
      static constexpr int kByOpponent[9] = {0, 0, 0, 0, 0, 40, 50, 70, 100};
      // The first matching test wins, so empties outweigh the rest: 4 empty, 0 opposing and 4 own
      // gives -60, not +4. The tables are read only from index 4 and index 5 up. A disc with eight
      // own neighbours gets nothing.
      if (e >= 4)
        N += kByEmpty[e];
      else if (o >= 5)
        N += kByOpponent[o];
      else if (w >= 4 && w <= 7)
        N += 4;
    }
}

WORD QUANTE(BYTE G) {
  WORD q = 0;
  for (int x = 2; x <= 7; ++x)
    for (int y = 2; y <= 7; ++y) q += (C(x, y) == G);
  return q;
}

INTEGER PUNTPOSIZ(BYTE G) {
  const int tot = TOT;
  // One number is drawn per call, so the order in which the two sides are scored decides which
  // draw each one gets.
  long N = plat::Random(5);
  N += 400 * owned(kCorners, G);
  N += 40 * owned(kASquares, G);
  N += 10 * owned(kBSquares, G);
  N += 6 * owned(kRing3, G);
  N += 8 * owned(kCentre, G);
  for (const WithCorner& s : kCSquares) {
    if (at(s.sq) != G) continue;
    const BYTE corner = at(s.corner);
    // An own corner makes the C-square free of charge; an opposing one leaves a small cost of 18.
    if (corner == EMPTY)
      N -= 180;
    else if (corner != G)
      N -= 18;
  }
  // An empty front costs 17 up to 16 discs and 7 after that. A single disc of either colour in
  // front turns the cost into 5 points.
  const int K1 = tot > 16 ? 7 : 17;
  for (const Front& f : kFront36)
    if (at(f.sq) == G) N += frontEmpty(f) ? -K1 : 5;
  for (const WithCorner& s : kXSquares)
    if (at(s.sq) == G && at(s.corner) == EMPTY) N -= 390;
  const int K2 = tot > 16 ? 3 : 11;
  for (const Front& f : kFront45)
    if (at(f.sq) == G && frontEmpty(f)) N -= K2;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (C(x, y) == G) N += CONTAINTORNOMENO2EDAIPTS(static_cast<BYTE>(x), static_cast<BYTE>(y), G);
  return LIMITAPUNTI(N);
}

// Differs from PUNTPOSIZ in more than its amounts: C-squares are judged by their partner instead
// of their corner, and inner discs are charged by number.
INTEGER PUNTPOSIZ2(BYTE G) {
  const int tot = TOT;
  long N = plat::Random(5);
  N += 800 * owned(kCorners, G);
  N += 80 * owned(kASquares, G);
  // The edge-pattern term serves until 51 discs; from 52 a flat amount for the B-squares takes its
  // place, so the two never add up.
  if (tot < 52)
    N += PUNTILATO(G);
  else
    N += 150 * owned(kBSquares, G);
  if (tot <= 20) N += 18 * owned(kRing3, G);
  N += 32 * owned(kCentre, G);
  // Each own C-square is judged separately, so a pair held at both ends earns 70 twice, 140 in
  // all, while a lone one costs 50. The corners are not consulted here.
  for (const auto& pair : kCPartners)
    for (int i = 0; i < 2; ++i)
      if (at(pair[i]) == G) N += at(pair[1 - i]) == G ? 70 : -50;
  const int K1 = tot > 24 ? 15 : 25;
  for (const Front& f : kFront36)
    if (at(f.sq) == G) N += frontEmpty(f) ? -K1 : 5;
  // An opposing corner leaves the X-square at zero; only an empty or an own corner changes the
  // sum.
  for (const WithCorner& s : kXSquares) {
    if (at(s.sq) != G) continue;
    const BYTE corner = at(s.corner);
    if (corner == EMPTY)
      N -= 360;
    else if (corner == G)
      N += 50;
  }
  const int K2 = tot > 20 ? 3 : 11;
  for (const Front& f : kFront45)
    if (at(f.sq) == G && frontEmpty(f)) N -= K2;
  CONTAINTORNO(G, N);
  const long q = QUANTE(G);
  // The charge per inner disc falls as the board fills: ten of them cost 220 at 19 discs, 160 at
  // 20, 60 at 35 and nothing from 50.
  if (tot < 20)
    N -= 22 * q;
  else if (tot < 35)
    N -= 16 * q;
  else if (tot < 50)
    N -= 6 * q;
  // The sum is kept in a long and narrowed only here, since INTEGER has a smaller range.
  return LIMITAPUNTI(N);
}

}  // namespace takro::oracle
