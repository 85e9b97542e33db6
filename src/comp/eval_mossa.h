// The discs a move turns, without a branch per line: the search makes every move
// it scores, so this is its innermost step.
#pragma once
#include <bit>

#include "comp/bitboard.h"

namespace takro {

// The discs of O turned by a disc of P placed on bit i (an empty square).
// Lines that raise the bit number: adding the first square of the line to O (with
// every square off the line counted as O) carries through the run of O discs and
// stops on the first square that is not O; the line turns if that square is P's.
// Lines that lower the bit number: the highest square of the line that is not O
// ends it; the line turns if that square is P's.
[[gnu::always_inline]] inline MASK GIRATEV(int i, MASK P, MASK O) {
  const MASK(&r)[8] = RAGGI.r[i];
  MASK f = 0;
  for (int d = 0; d < 4; ++d) {
    const MASK ray = r[d];
    const MASK first = ray & (0 - ray);
    const MASK out = ((O | ~ray) + first) & ray & P;
    f |= (out - static_cast<MASK>(out != 0)) & ray;
  }
  for (int d = 4; d < 8; ++d) {
    const MASK ray = r[d];
    // The extra bit 0 keeps the count defined for a line of O discs only; it is off the
    // line or one of O's, so it never counts as P's.
    const MASK top = (MASK{1} << 63) >> std::countl_zero((ray & ~O) | 1);
    const MASK out = top & ray & P;
    f |= ray & (0 - (out << 1));
  }
  return f;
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

}  // namespace takro
