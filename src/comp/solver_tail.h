// The end of an exact solve: the last empty square counted from line tables
// rather than played, and the quadrants that order the last few squares.
// Scores are final disc differences from the side to move, P; empty squares
// count for nobody unless VUOTEALVINCITORE says otherwise.
#pragma once
#include <cstdint>

#include "comp/bitboard.h"
#include "comp/solver_threads.h"

namespace takro::coda {

// How a game that ends with empty squares is counted: false as the game counts it
// (they count for nobody), true as problem sets count it (they go to the winner).
inline bool VUOTEALVINCITORE = false;

// The final value d of a game that ended with e empty squares.
inline int CONTOFINALE(int d, int e) {
  if (!VUOTEALVINCITORE || d == 0) return d;
  return d > 0 ? d + e : d - e;
}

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

// The squares of the two diagonals through each square, as DIAGDI reads them (by Y).
struct DIAGTYPE {
  std::uint8_t giu[64], su[64];
};
constexpr DIAGTYPE FADIAG() {
  DIAGTYPE t{};
  for (int sq = 0; sq < 64; ++sq) {
    t.giu[sq] = static_cast<std::uint8_t>(DIAGDI(TABLINEE.GIU[sq], TABLINEE.GIU[sq]));
    t.su[sq] = static_cast<std::uint8_t>(DIAGDI(TABLINEE.SU[sq], TABLINEE.SU[sq]));
  }
  return t;
}
inline constexpr DIAGTYPE DIAG = FADIAG();

// The final count once the last empty square sq is played by whoever can, P first.
// The four lines through sq are read once: on a full board the opponent's discs on
// them are the squares that are not P's.
[[gnu::always_inline]] static inline int ULTIMA(MASK P, int sq) {
  ++solver::ThisThread.leaves;
  const int d = 2 * CONTABIT(P) - 63;
  const int x = sq >> 3, y = sq & 7;
  const unsigned colonna = static_cast<unsigned>(P >> (8 * x)) & 0xFF;  // along Y
  const unsigned riga = RIGADI(P, y);
  const unsigned giu = DIAGDI(P, TABLINEE.GIU[sq]), su = DIAGDI(P, TABLINEE.SU[sq]);
  if (const int n = CONTA.n[y][colonna] + CONTA.n[x][riga] + CONTA.n[y][giu] + CONTA.n[y][su]) return d + 1 + 2 * n;
  if (const int n = CONTA.n[y][~colonna & 0xFF] + CONTA.n[x][~riga & 0xFF] + CONTA.n[y][~giu & DIAG.giu[sq]] +
                    CONTA.n[y][~su & DIAG.su[sq]])
    return d - 1 - 2 * n;
  return CONTOFINALE(d, 1);  // neither side can play it
}

// The quadrant of a square: the last squares are played out quadrant by quadrant.
constexpr int QUADRANTE(int sq) { return ((sq >> 4) & 2) | ((sq >> 2) & 1); }

}  // namespace takro::coda
