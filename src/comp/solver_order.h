// The exact solver's ordering evaluation: a guess at a position's final disc
// difference from pattern tables fitted on solved positions, only used to decide
// which move to search first far from the end (never to score a position).
#pragma once
#include <cstdint>

#include "comp/bitboard.h"

namespace takro {

namespace ordine {

// One set of weights per number of empty squares from VUOTEMIN to VUOTEMAX;
// positions outside take the nearest set.
constexpr int VUOTEMIN = 10, VUOTEMAX = 20, FASCE = VUOTEMAX - VUOTEMIN + 1;
// The weights count discs in 1/UNITA; the evaluation returns eighths of a disc.
constexpr int UNITA = 64, USCITA = 8;

// The patterns: the four edges and the four corners' 3 x 3 blocks (the second lines
// and the long diagonals order no better for their cost). Each pattern's cells
// are read as one base-3 digit a square: 0 empty, 1 the side to move, 2 the other
// side. A pattern's table holds the same weight for a pattern and its mirror image
// (an edge read from its other end, a corner block across its diagonal), so that the
// evaluation is the same in all eight symmetries of the board.
enum PATTERN { BORDO, ANGOLO33, NPATTERN };
constexpr int CELLE[NPATTERN] = {8, 9};
constexpr int NISTANZE = 8;
constexpr int POTENZE3[10] = {1, 3, 9, 27, 81, 243, 729, 2187, 6561, 19683};
constexpr int DIMENSIONE[NPATTERN] = {6561, 19683};
// The squares of every pattern (as bit numbers) in the order of their digits,
// lowest first: the order the evaluation reads them in.
constexpr int B(int x, int y) { return 8 * (x - 1) + (y - 1); }
constexpr int CASELLE[NISTANZE][9] = {
    // Edges.
    {B(1, 1), B(1, 2), B(1, 3), B(1, 4), B(1, 5), B(1, 6), B(1, 7), B(1, 8), -1},
    {B(8, 1), B(8, 2), B(8, 3), B(8, 4), B(8, 5), B(8, 6), B(8, 7), B(8, 8), -1},
    {B(1, 1), B(2, 1), B(3, 1), B(4, 1), B(5, 1), B(6, 1), B(7, 1), B(8, 1), -1},
    {B(1, 8), B(2, 8), B(3, 8), B(4, 8), B(5, 8), B(6, 8), B(7, 8), B(8, 8), -1},
    // Corner blocks, column by column from the corner, each from the corner's row.
    {B(1, 1), B(1, 2), B(1, 3), B(2, 1), B(2, 2), B(2, 3), B(3, 1), B(3, 2), B(3, 3)},
    {B(8, 1), B(8, 2), B(8, 3), B(7, 1), B(7, 2), B(7, 3), B(6, 1), B(6, 2), B(6, 3)},
    {B(1, 8), B(1, 7), B(1, 6), B(2, 8), B(2, 7), B(2, 6), B(3, 8), B(3, 7), B(3, 6)},
    {B(8, 8), B(8, 7), B(8, 6), B(7, 8), B(7, 7), B(7, 6), B(6, 8), B(6, 7), B(6, 6)},
};
constexpr PATTERN PATTERNDI[NISTANZE] = {BORDO, BORDO, BORDO, BORDO, ANGOLO33, ANGOLO33, ANGOLO33, ANGOLO33};

// The scalar terms: the moves of the side to move less the opponent's, and a
// constant (the empty squares beside each side's discs order no better for their cost).
enum SCALARE { MOBILITA, COSTANTE, NSCALARI };

struct PESI {
  std::int16_t bordo[6561];
  std::int16_t angolo[19683];
  std::int32_t scalari[NSCALARI];
};

// The weights made from the data file when the program is built.
extern const PESI PESIORDINE[FASCE];

// The number with the base-3 digit 1 wherever b has a bit (9 bits at most); in
// TERNARIOR each group of three bits is read from its top bit down.
struct TERNARIOTYPE {
  std::uint16_t t[512], r[512];
};
constexpr TERNARIOTYPE FATERNARIO() {
  TERNARIOTYPE x{};
  for (int b = 0; b < 512; ++b)
    for (int i = 0; i < 9; ++i)
      if ((b >> i) & 1) x.t[b] = static_cast<std::uint16_t>(x.t[b] + POTENZE3[i]);
  for (int b = 0; b < 512; ++b)
    for (int i = 0; i < 9; ++i)
      if ((b >> i) & 1) x.r[b] = static_cast<std::uint16_t>(x.r[b] + POTENZE3[i / 3 * 3 + 2 - i % 3]);
  return x;
}
inline constexpr TERNARIOTYPE TERNARIO = FATERNARIO();

constexpr int FASCIA(int vuote) {
  return (vuote < VUOTEMIN ? VUOTEMIN : vuote > VUOTEMAX ? VUOTEMAX : vuote) - VUOTEMIN;
}

}  // namespace ordine

// File-local like the solver's search: each copy of the solver compiles its own.
namespace {

namespace ordine_ {

// The bits of a pattern's cells in the order of its digits, pattern by pattern as
// in ordine::CASELLE; the corner blocks of row Y = 8 come with each column's three
// bits from row Y = 6 up (TERNARIO.r reads them the other way).
[[gnu::always_inline]] inline void BITS(MASK m, unsigned* b) {
  const unsigned x1 = static_cast<unsigned>(m & 0xFF), x8 = static_cast<unsigned>(m >> 56);
  const unsigned y1 = RIGADI(m, 0), y8 = RIGADI(m, 7);
  b[0] = x1;
  b[1] = x8;
  b[2] = y1;
  b[3] = y8;
  b[4] = static_cast<unsigned>((m & 7) | ((m >> 5) & 0x38) | ((m >> 10) & 0x1C0));
  b[5] = static_cast<unsigned>(((m >> 56) & 7) | ((m >> 45) & 0x38) | ((m >> 34) & 0x1C0));
  b[6] = static_cast<unsigned>(((m >> 5) & 7) | ((m >> 10) & 0x38) | ((m >> 15) & 0x1C0));
  b[7] = static_cast<unsigned>(((m >> 61) & 7) | ((m >> 50) & 0x38) | ((m >> 39) & 0x1C0));
}

// Every pattern index of the position, P the side to move, in the order of ordine::CASELLE.
[[gnu::always_inline]] inline void INDICI(MASK P, MASK O, int* idx) {
  unsigned p[ordine::NISTANZE], o[ordine::NISTANZE];
  BITS(P, p);
  BITS(O, o);
  const auto& t = ordine::TERNARIO.t;
  const auto& r = ordine::TERNARIO.r;
  idx[0] = t[p[0]] + 2 * t[o[0]];
  idx[1] = t[p[1]] + 2 * t[o[1]];
  idx[2] = t[p[2]] + 2 * t[o[2]];
  idx[3] = t[p[3]] + 2 * t[o[3]];
  idx[4] = t[p[4]] + 2 * t[o[4]];
  idx[5] = t[p[5]] + 2 * t[o[5]];
  idx[6] = r[p[6]] + 2 * r[o[6]];
  idx[7] = r[p[7]] + 2 * r[o[7]];
}

// The scalar terms' values, given both sides' moves.
[[gnu::always_inline]] inline void SCALARI(MASK mP, MASK mO, int* x) {
  x[ordine::MOBILITA] = CONTABIT(mP) - CONTABIT(mO);
  x[ordine::COSTANTE] = 1;
}

}  // namespace ordine_

// The ordering evaluation of the position for the side owning P, in eighths of a
// disc, given both sides' moves.
[[gnu::always_inline]] inline int VALUTAORDINE(MASK P, MASK O, MASK mP, MASK mO) {
  using namespace ordine_;
  const ordine::PESI& w = ordine::PESIORDINE[ordine::FASCIA(CONTABIT(~(P | O)))];
  int x[ordine::NSCALARI];
  SCALARI(mP, mO, x);
  int idx[ordine::NISTANZE];
  INDICI(P, O, idx);
  const int s = w.scalari[ordine::MOBILITA] * x[ordine::MOBILITA] + w.scalari[ordine::COSTANTE] +
                w.bordo[idx[0]] + w.bordo[idx[1]] + w.bordo[idx[2]] + w.bordo[idx[3]] + w.angolo[idx[4]] +
                w.angolo[idx[5]] + w.angolo[idx[6]] + w.angolo[idx[7]];
  static_assert(ordine::UNITA / ordine::USCITA == 8);
  return s >> 3;  // rounded towards minus infinity alike in every copy
}

}  // namespace

}  // namespace takro
