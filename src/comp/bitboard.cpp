#include "comp/isa.h"  // first: the instructions the code below may use
#include "comp/bitboard.h"

namespace takro {

BITCAMPO DACAMPO(const CAMPOTYPE& B) {
  BITCAMPO r;
  for (int i = 0; i < 64; ++i)
    if (B.b[i] == BLACK || B.b[i] == WHITE) r.M[B.b[i]] |= 1ULL << i;
  return r;
}

}  // namespace takro
