// The position as two 64-bit masks, one bit per square: square (X, Y) is bit
// 8*(X-1)+(Y-1), the byte order of the board, so a column is one byte.
// Moves, flips and mobility come from whole-board shifts.
// The routines on masks are file-local (static): the solver compiles them a second
// time for processors with more bit and vector instructions, and neither copy may
// stand in for the other.
#pragma once
#include <bit>
#include <cstdint>

#include "types/types.h"

namespace takro {

using MASK = std::uint64_t;

// The discs of each colour: M[1] Black, M[2] White (M[0] unused).
struct BITCAMPO {
  MASK M[3] = {0, 0, 0};
};

constexpr MASK NOT_Y1 = ~0x0101010101010101ULL;  // every square but row Y = 1
constexpr MASK NOT_Y8 = ~0x8080808080808080ULL;  // every square but row Y = 8

constexpr int BIT(int x, int y) { return 8 * (x - 1) + (y - 1); }
constexpr MASK SQ(int x, int y) { return 1ULL << BIT(x, y); }

// The number of squares in m.
static constexpr int CONTABIT(MASK m) { return __builtin_popcountll(m); }
// The lowest and the highest square of m (m not empty).
static constexpr int PRIMOBIT(MASK m) { return __builtin_ctzll(m); }
static constexpr int ULTIMOBIT(MASK m) { return 63 - __builtin_clzll(m); }

// One step in each of the eight directions; discs that would leave the board vanish.
template <int D>
[[gnu::always_inline]] static constexpr MASK SPOSTA(MASK m) {
  if constexpr (D == 1) return (m << 1) & NOT_Y1;   // Y + 1
  if constexpr (D == -1) return (m >> 1) & NOT_Y8;  // Y - 1
  if constexpr (D == 8) return m << 8;              // X + 1
  if constexpr (D == -8) return m >> 8;             // X - 1
  if constexpr (D == 9) return (m << 9) & NOT_Y1;   // X + 1, Y + 1
  if constexpr (D == 7) return (m << 7) & NOT_Y8;   // X + 1, Y - 1
  if constexpr (D == -7) return (m >> 7) & NOT_Y1;  // X - 1, Y + 1
  if constexpr (D == -9) return (m >> 9) & NOT_Y8;  // X - 1, Y - 1
  return 0;
}

// The squares around each square.
struct VICINITYPE {
  MASK v[64];
};
constexpr VICINITYPE FAVICINI() {
  VICINITYPE t{};
  for (int i = 0; i < 64; ++i) {
    const MASK s = MASK{1} << i;
    t.v[i] = SPOSTA<1>(s) | SPOSTA<-1>(s) | SPOSTA<8>(s) | SPOSTA<-8>(s) | SPOSTA<9>(s) | SPOSTA<-9>(s) |
             SPOSTA<7>(s) | SPOSTA<-7>(s);
  }
  return t;
}
inline constexpr VICINITYPE VICINI = FAVICINI();

// One step of n squares in direction D with no edge mask: the callers keep out
// of a run the discs that would wrap round the board.
template <int D>
[[gnu::always_inline]] static constexpr MASK SALTO(MASK m, int n) {
  return D > 0 ? m << (D * n) : m >> (-D * n);
}

// The moves in direction D: runs of Om (the O discs that may lie inside a run that
// way) started next to a disc of P, grown by one square, then twice by two (a run
// holds at most six discs); the move is the square past the run.
template <int D>
[[gnu::always_inline]] static constexpr MASK MOSSEDIR(MASK P, MASK Om) {
  MASK t = Om & SALTO<D>(P, 1);
  t |= Om & SALTO<D>(t, 1);
  const MASK coppie = Om & SALTO<D>(Om, 1);
  t |= coppie & SALTO<D>(t, 2);
  t |= coppie & SALTO<D>(t, 2);
  return SALTO<D>(t, 1);
}

// Every square where the side owning P may play against O.
[[gnu::always_inline]] static constexpr MASK MOSSEM(MASK P, MASK O) {
  // A run along Y never holds a disc of the rows Y = 1 or Y = 8; a step along X
  // leaves the board at its ends by itself.
  const MASK Oy = O & 0x7E7E7E7E7E7E7E7EULL;
  const MASK m = MOSSEDIR<1>(P, Oy) | MOSSEDIR<-1>(P, Oy) | MOSSEDIR<8>(P, O) | MOSSEDIR<-8>(P, O) |
                 MOSSEDIR<9>(P, Oy) | MOSSEDIR<-9>(P, Oy) | MOSSEDIR<7>(P, Oy) | MOSSEDIR<-7>(P, Oy);
  return m & ~(P | O);
}

// The four lines through a square, each read as 8 bits: its column (one byte,
// by Y), its row (by X) and its two diagonals (by Y: at most one square a byte).
struct TABLINEETYPE {
  // FINE[p][o]: the squares just past the runs of o's discs on either side of place
  // p (a run holds at least one disc and ends on the board).
  std::uint8_t FINE[8][256];
  // TRA[p][e]: the squares between place p and each square of e.
  std::uint8_t TRA[8][256];
  // RIGA[b]: the row bits b (bit x for column x) put back on the row Y = 1.
  MASK RIGA[256];
  // The diagonal with X - Y constant and the one with X + Y constant through each square.
  MASK GIU[64], SU[64];
};
constexpr TABLINEETYPE FATABLINEE() {
  TABLINEETYPE t{};
  for (int p = 0; p < 8; ++p)
    for (int o = 0; o < 256; ++o) {
      unsigned fine = 0, tra = 0;
      for (int d : {-1, 1}) {
        int k = p + d;
        while (k >= 0 && k < 8 && ((o >> k) & 1)) k += d;
        if (k != p + d && k >= 0 && k < 8) fine |= 1u << k;
      }
      for (int k = 0; k < 8; ++k)
        if ((o >> k) & 1)
          for (int j = (k < p ? k : p) + 1; j < (k < p ? p : k); ++j) tra |= 1u << j;
      t.FINE[p][o] = static_cast<std::uint8_t>(fine);
      t.TRA[p][o] = static_cast<std::uint8_t>(tra);
    }
  for (int b = 0; b < 256; ++b)
    for (int x = 0; x < 8; ++x)
      if ((b >> x) & 1) t.RIGA[b] |= MASK{1} << (8 * x);
  for (int i = 0; i < 64; ++i)
    for (int j = 0; j < 64; ++j) {
      if (i / 8 - i % 8 == j / 8 - j % 8) t.GIU[i] |= MASK{1} << j;
      if (i / 8 + i % 8 == j / 8 + j % 8) t.SU[i] |= MASK{1} << j;
    }
  return t;
}
inline constexpr TABLINEETYPE TABLINEE = FATABLINEE();

constexpr MASK COLONNA0 = 0x0101010101010101ULL;  // bit 0 of every byte
constexpr MASK RACCOGLI = 0x0102040810204080ULL;  // gathers bit 0 of byte x into bit 56 + x

// The line through bit i along X (its row), as 8 bits by X.
[[gnu::always_inline]] static constexpr unsigned RIGADI(MASK m, int y) {
  return static_cast<unsigned>((((m >> y) & COLONNA0) * RACCOGLI) >> 56);
}
// A diagonal d (at most one square a byte) as 8 bits by Y.
[[gnu::always_inline]] static constexpr unsigned DIAGDI(MASK m, MASK d) { return static_cast<unsigned>(((m & d) * COLONNA0) >> 56); }

// The discs of O turned by a disc of P placed on the empty square i: on each line,
// the squares past O's runs next to i that hold P's discs close the runs, and
// everything between i and them turns.
[[gnu::always_inline]] static constexpr MASK FlipsAt(int i, MASK P, MASK O) {
  const TABLINEETYPE& L = TABLINEE;
  const int x = i >> 3, y = i & 7;
  const unsigned oc = static_cast<unsigned>(O >> (8 * x)) & 0xFF, pc = static_cast<unsigned>(P >> (8 * x)) & 0xFF;
  MASK f = static_cast<MASK>(L.TRA[y][L.FINE[y][oc] & pc]) << (8 * x);
  f |= L.RIGA[L.TRA[x][L.FINE[x][RIGADI(O, y)] & RIGADI(P, y)]] << y;
  // A line of 8 bits copied into every byte lands on the diagonal by the mask.
  const MASK g = L.GIU[i], u = L.SU[i];
  f |= (static_cast<MASK>(L.TRA[y][L.FINE[y][DIAGDI(O, g)] & DIAGDI(P, g)]) * COLONNA0) & g;
  f |= (static_cast<MASK>(L.TRA[y][L.FINE[y][DIAGDI(O, u)] & DIAGDI(P, u)]) * COLONNA0) & u;
  return f;
}

// The same for the single square s.
[[gnu::always_inline]] static constexpr MASK FlipsOf(MASK s, MASK P, MASK O) { return FlipsAt(PRIMOBIT(s), P, O); }

// The masks of the byte board B, and the byte board of the masks B: the one
// conversion between the two forms of a board.
BITCAMPO DACAMPO(const CAMPOTYPE& B);
CAMPOTYPE BoardOf(const BITCAMPO& B);

// The pass rule on B, COLORE to move and C3 the other side: COLORE's moves; when it
// has none but C3 has, the turn passes at the same node (COLORE and C3 exchanged,
// CAMBIATO false) and C3's moves are given; none when the game is over.
[[gnu::always_inline]] static inline MASK PassRule(const BITCAMPO& B, BYTE& COLORE, BYTE& C3, bool& CAMBIATO) {
  const MASK own = MOSSEM(B.M[COLORE], B.M[C3]);
  if (own) return own;
  const MASK other = MOSSEM(B.M[C3], B.M[COLORE]);
  if (other) {
    const BYTE t = COLORE;
    COLORE = C3;
    C3 = t;
    CAMBIATO = false;
  }
  return other;
}

}  // namespace takro
