// The position as two 64-bit masks, one bit per square: square (X, Y) is bit
// 8*(X-1)+(Y-1), the byte order of the board, so a column is one byte.
// Moves, flips and mobility come from whole-board shifts.
// The routines on masks are file-local (static): the solver compiles them a second
// time for processors with more bit instructions, and neither copy may stand in
// for the other.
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
static constexpr MASK SPOSTA(MASK m) {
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

template <int D>
static constexpr MASK MOSSEDIR(MASK P, MASK O, MASK empty) {
  MASK t = SPOSTA<D>(P) & O;
  t |= SPOSTA<D>(t) & O;
  t |= SPOSTA<D>(t) & O;
  t |= SPOSTA<D>(t) & O;
  t |= SPOSTA<D>(t) & O;
  t |= SPOSTA<D>(t) & O;
  return SPOSTA<D>(t) & empty;
}

// Every square where the side owning P may play against O.
static constexpr MASK MOSSEM(MASK P, MASK O) {
  const MASK e = ~(P | O);
  return MOSSEDIR<1>(P, O, e) | MOSSEDIR<-1>(P, O, e) | MOSSEDIR<8>(P, O, e) | MOSSEDIR<-8>(P, O, e) |
         MOSSEDIR<9>(P, O, e) | MOSSEDIR<7>(P, O, e) | MOSSEDIR<-7>(P, O, e) | MOSSEDIR<-9>(P, O, e);
}

// RAGGI[i][d]: the squares beyond bit i in direction d, to the edge of the board.
// Directions 0-3 raise the bit number (Y+1, X+1, X+1 Y+1, X+1 Y-1), 4-7 lower it.
struct RAGGITYPE {
  MASK r[64][8];
};
constexpr RAGGITYPE FARAGGI() {
  constexpr int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  constexpr int dy[8] = {1, 0, 1, -1, -1, 0, -1, 1};
  RAGGITYPE t{};
  for (int i = 0; i < 64; ++i)
    for (int d = 0; d < 8; ++d)
      for (int x = i / 8 + dx[d], y = i % 8 + dy[d]; x >= 0 && x < 8 && y >= 0 && y < 8; x += dx[d], y += dy[d])
        t.r[i][d] |= MASK{1} << (8 * x + y);
  return t;
}
inline constexpr RAGGITYPE RAGGI = FARAGGI();

// The discs of O turned by a disc of P placed on the single square s (0 if none);
// s must hold exactly one square. Along each ray the first square that is not O's
// ends the line: if it is P's, the O discs before it turn. No branches: which rays
// turn is hard to guess, and a wrong guess costs more than the work it skips.
static constexpr MASK GIRATEM(MASK s, MASK P, MASK O) {
  const MASK(&r)[8] = RAGGI.r[PRIMOBIT(s)];
  const MASK stop = ~O;
  MASK f = 0;
  for (int d = 0; d < 4; ++d) {  // towards higher bits: the lowest stop is the first
    const MASK b = r[d] & stop;
    const MASK first = b & (0 - b);
    f |= r[d] & (first - 1) & (0 - static_cast<MASK>((first & P) != 0));
  }
  for (int d = 4; d < 8; ++d) {  // towards lower bits: the highest stop is the first
    const MASK b = r[d] & stop;
    // With no stop at all the extra bit 0 stands in; it is never P's on this ray.
    const MASK first = MASK{1} << ULTIMOBIT(b | 1);
    f |= r[d] & ~((first << 1) - 1) & (0 - static_cast<MASK>((first & P & r[d]) != 0));
  }
  return f;
}


// The masks of the byte board B.
BITCAMPO DACAMPO(const CAMPOTYPE& B);

}  // namespace takro
