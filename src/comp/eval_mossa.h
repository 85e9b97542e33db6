// A side's moves and the discs a move turns, for the midgame search: the moves
// found by doubling runs, the turned discs read from small tables line by line.
// The search makes every move it scores, so this is its innermost step.
#pragma once
#include <cstdint>

#include "comp/bitboard.h"

// Kept in a namespace of their own: the callers name them mossa::...
namespace takro::mossa {

// A line through a square (its column, its row or one of its two diagonals) read
// as 8 bits; p is the square's place on it.
struct LINEEGIRATYPE {
  // OLTRE[p][o]: the squares just past the runs of o's discs on either side of p
  // (a run needs at least one disc and must end on the board).
  std::uint8_t OLTRE[8][256];
  // TRA[p][e]: the squares between p and each end square in e.
  std::uint8_t TRA[8][256];
  // RIGA[b]: the row bits b (bit x for column x) put back on the board in row Y = 1.
  MASK RIGA[256];
  // The diagonal (X and Y rising together) and the other diagonal through each bit.
  MASK DIAG[64], ANTI[64];
};

constexpr LINEEGIRATYPE FALINEEGIRA() {
  LINEEGIRATYPE t{};
  for (int p = 0; p < 8; ++p)
    for (int o = 0; o < 256; ++o) {
      unsigned beyond = 0, between = 0;
      for (int d = -1; d <= 1; d += 2) {
        int k = p + d, n = 0;
        while (k >= 0 && k < 8 && ((o >> k) & 1)) {
          k += d;
          ++n;
        }
        if (n > 0 && k >= 0 && k < 8) beyond |= 1u << k;
      }
      for (int k = 0; k < 8; ++k)
        if ((o >> k) & 1)
          for (int j = (k < p ? k : p) + 1; j < (k < p ? p : k); ++j) between |= 1u << j;
      t.OLTRE[p][o] = static_cast<std::uint8_t>(beyond);
      t.TRA[p][o] = static_cast<std::uint8_t>(between);
    }
  for (int b = 0; b < 256; ++b)
    for (int x = 0; x < 8; ++x)
      if ((b >> x) & 1) t.RIGA[b] |= MASK{1} << (8 * x);
  for (int i = 0; i < 64; ++i)
    for (int a = 0; a < 8; ++a) {
      const int up = i % 8 + (a - i / 8), down = i % 8 - (a - i / 8);
      if (up >= 0 && up < 8) t.DIAG[i] |= MASK{1} << (8 * a + up);
      if (down >= 0 && down < 8) t.ANTI[i] |= MASK{1} << (8 * a + down);
    }
  return t;
}
inline constexpr LINEEGIRATYPE LINEEGIRA = FALINEEGIRA();

// The discs of O turned by a disc of P placed on bit i (an empty square). On each
// line the end squares are the squares past O's runs next to i that hold P's discs;
// everything between i and an end square turns.
[[gnu::always_inline]] inline MASK GIRATEV(int i, MASK P, MASK O) {
  constexpr MASK COL = 0x0101010101010101ULL;        // bit 0 of every byte
  constexpr MASK RACCOGLI = 0x0102040810204080ULL;  // gathers bit 0 of byte x into bit 56 + x
  const LINEEGIRATYPE& L = LINEEGIRA;
  const int x = i >> 3, y = i & 7;
  // The column: one byte, Y along it.
  const unsigned oc = static_cast<unsigned>(O >> (8 * x)) & 0xFF, pc = static_cast<unsigned>(P >> (8 * x)) & 0xFF;
  MASK f = static_cast<MASK>(L.TRA[y][L.OLTRE[y][oc] & pc]) << (8 * x);
  // The row: bit y of every byte, X along it.
  const unsigned orow = static_cast<unsigned>((((O >> y) & COL) * RACCOGLI) >> 56);
  const unsigned prow = static_cast<unsigned>((((P >> y) & COL) * RACCOGLI) >> 56);
  f |= L.RIGA[L.TRA[x][L.OLTRE[x][orow] & prow]] << y;
  // The diagonals: at most one square per byte, each on its own bit, so adding the
  // bytes up gathers the line by Y, and copying a line into every byte puts it back.
  const MASK d = L.DIAG[i], a = L.ANTI[i];
  const unsigned od = static_cast<unsigned>(((O & d) * COL) >> 56), pd = static_cast<unsigned>(((P & d) * COL) >> 56);
  f |= (static_cast<MASK>(L.TRA[y][L.OLTRE[y][od] & pd]) * COL) & d;
  const unsigned oa = static_cast<unsigned>(((O & a) * COL) >> 56), pa = static_cast<unsigned>(((P & a) * COL) >> 56);
  f |= (static_cast<MASK>(L.TRA[y][L.OLTRE[y][oa] & pa]) * COL) & a;
  return f;
}

// One step of n squares in the direction D of SPOSTA, without the edge masks: the
// callers mask what may wrap round.
template <int D>
[[gnu::always_inline]] constexpr MASK PASSO(MASK m, int n) {
  return D > 0 ? m << (D * n) : m >> (-D * n);
}

// The moves in direction D: runs of O (Om: the O discs that may lie inside a run in
// that direction) started by a disc of P, grown one square and then twice two squares
// (a run holds at most six discs), and the square past the run.
template <int D>
[[gnu::always_inline]] constexpr MASK MOSSEDIRV(MASK P, MASK Om) {
  MASK t = Om & PASSO<D>(P, 1);
  t |= Om & PASSO<D>(t, 1);
  const MASK pairs = Om & PASSO<D>(Om, 1);
  t |= pairs & PASSO<D>(t, 2);
  t |= pairs & PASSO<D>(t, 2);
  return PASSO<D>(t, 1);
}

// Every square where the side owning P may play against O (the same as MOSSEM).
[[gnu::always_inline]] constexpr MASK MOSSEV(MASK P, MASK O) {
  // Along Y a run never holds a disc of the rows Y = 1 or Y = 8; a step in X leaves
  // the board at its ends by itself.
  const MASK Oy = O & 0x7E7E7E7E7E7E7E7EULL;
  const MASK m = MOSSEDIRV<1>(P, Oy) | MOSSEDIRV<-1>(P, Oy) | MOSSEDIRV<8>(P, O) | MOSSEDIRV<-8>(P, O) |
                 MOSSEDIRV<9>(P, Oy) | MOSSEDIRV<-9>(P, Oy) | MOSSEDIRV<7>(P, Oy) | MOSSEDIRV<-7>(P, Oy);
  return m & ~(P | O);
}

// P's and O's discs after P plays on bit i (a legal move).
[[gnu::always_inline]] inline void MUOVIV(MASK& P, MASK& O, int i) {
  const MASK f = GIRATEV(i, P, O);
  P |= f | (MASK{1} << i);
  O &= ~f;
}

// The position after COLORE plays on bit i of B (a legal move).
[[gnu::always_inline]] inline BITCAMPO GIOCAV(const BITCAMPO& B, BYTE COLORE, int i) {
  const BYTE C3 = static_cast<BYTE>(3 - COLORE);
  const MASK f = GIRATEV(i, B.M[COLORE], B.M[C3]);
  BITCAMPO r = B;
  r.M[COLORE] |= f | (MASK{1} << i);
  r.M[C3] &= ~f;
  return r;
}

}  // namespace takro::mossa
