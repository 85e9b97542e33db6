// A move made on the two masks, for the midgame search, which makes every move it
// scores: this is its innermost step.
#pragma once
#include <cstdint>

#include "comp/bitboard.h"

// Kept in a namespace of their own: the callers name them mossa::...
namespace takro::mossa {

// P's and O's discs after P plays on bit i (a legal move).
[[gnu::always_inline]] inline void MUOVIV(MASK& P, MASK& O, int i) {
  const MASK f = FlipsAt(i, P, O);
  P |= f | (MASK{1} << i);
  O &= ~f;
}

// The position after COLORE plays on bit i of B (a legal move).
[[gnu::always_inline]] inline BITCAMPO GIOCAV(const BITCAMPO& B, BYTE COLORE, int i) {
  const BYTE C3 = static_cast<BYTE>(3 - COLORE);
  const MASK f = FlipsAt(i, B.M[COLORE], B.M[C3]);
  BITCAMPO r = B;
  r.M[COLORE] |= f | (MASK{1} << i);
  r.M[C3] &= ~f;
  return r;
}

}  // namespace takro::mossa
