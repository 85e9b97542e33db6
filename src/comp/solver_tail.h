// The last empty squares of an exact solve, played out by special code: no
// table, no sorting beyond the quadrant parity, the final square only counted.
// Scores are final disc differences from the side to move, P; empty squares
// count for nobody.
#pragma once
#include <cstdint>

#include "comp/bitboard.h"

namespace takro::coda {

// CONTA.n[pos][line]: the discs turned by a disc placed at position pos of a full
// line of 8 squares whose own discs are the bits of line (all others the opponent's).
// Squares missing from a short diagonal read as the opponent's: a run into them
// reaches the edge and turns nothing, as it should.
struct CONTATYPE {
  std::uint8_t n[8][256];
};
constexpr CONTATYPE FACONTA() {
  CONTATYPE t{};
  for (int pos = 0; pos < 8; ++pos)
    for (int line = 0; line < 256; ++line) {
      int total = 0;
      for (int step : {-1, 1}) {
        int run = 0, k = pos + step;
        while (k >= 0 && k < 8 && !((line >> k) & 1)) ++run, k += step;
        if (k >= 0 && k < 8) total += run;  // closed by an own disc
      }
      t.n[pos][line] = static_cast<std::uint8_t>(total);
    }
  return t;
}
inline constexpr CONTATYPE CONTA = FACONTA();

// The two diagonals through each square.
struct DIAGTYPE {
  MASK giu[64], su[64];  // X - Y constant, X + Y constant
};
constexpr DIAGTYPE FADIAG() {
  DIAGTYPE t{};
  for (int i = 0; i < 64; ++i)
    for (int j = 0; j < 64; ++j) {
      if (i / 8 - i % 8 == j / 8 - j % 8) t.giu[i] |= MASK{1} << j;
      if (i / 8 + i % 8 == j / 8 + j % 8) t.su[i] |= MASK{1} << j;
    }
  return t;
}
inline constexpr DIAGTYPE DIAG = FADIAG();

// The discs the side owning P turns on square sq of a board full but for sq.
static inline int GIRIULTIMA(MASK P, int sq) {
  const int x = sq >> 3, y = sq & 7;
  constexpr MASK COL0 = 0x0101010101010101ULL;
  const unsigned colonna = static_cast<unsigned>(P >> (8 * x)) & 0xFF;                       // along Y
  const unsigned riga = static_cast<unsigned>((((P >> y) & COL0) * 0x0102040810204080ULL) >> 56);  // along X
  const unsigned giu = static_cast<unsigned>(((P & DIAG.giu[sq]) * COL0) >> 56);
  const unsigned su = static_cast<unsigned>(((P & DIAG.su[sq]) * COL0) >> 56);
  return CONTA.n[y][colonna] + CONTA.n[x][riga] + CONTA.n[y][giu] + CONTA.n[y][su];
}

// The final count once the last empty square sq is played by whoever can, P first.
static inline int ULTIMA(MASK P, int sq) {
  const int d = 2 * CONTABIT(P) - 63;
  if (const int n = GIRIULTIMA(P, sq)) return d + 1 + 2 * n;
  if (const int n = GIRIULTIMA(~P & ~(MASK{1} << sq), sq)) return d - 1 - 2 * n;
  return d;
}

// The quadrant of a square: the last squares are played out quadrant by quadrant.
constexpr int QUADRANTE(int sq) { return ((sq >> 4) & 2) | ((sq >> 2) & 1); }

}  // namespace takro::coda
