#include "comp/isa.h"  // first: the instructions the code below may use
#include "comp/bitboard.h"

namespace takro {

BITCAMPO DACAMPO(const CAMPOTYPE& B) {
  BITCAMPO r;
  for (int i = 0; i < 64; ++i)
    if (B.b[i] == BLACK || B.b[i] == WHITE) r.M[B.b[i]] |= 1ULL << i;
  return r;
}

CAMPOTYPE BoardOf(const BITCAMPO& B) {
  CAMPOTYPE r;
  for (int i = 0; i < 64; ++i) r.b[i] = (B.M[BLACK] >> i) & 1 ? BLACK : (B.M[WHITE] >> i) & 1 ? WHITE : EMPTY;
  return r;
}

}  // namespace takro
