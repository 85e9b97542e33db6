// The move finder and the flips of the exact solver's copies for processors with
// the population count, bit scan and leading-zero count instructions and the
// 256-bit vector ones, for inclusion by the files that compile those copies (with
// GCC for x86-64) after they have told the compiler so.
#pragma once
#include <immintrin.h>

#include "comp/bitboard.h"

namespace takro {
namespace {

// The moves of the side owning P against O in the four directions of lane k,
// as MOSSEM finds them: runs grown by one square, then twice by two.
[[gnu::always_inline]] inline __m256i MOSSE4(__m256i p, __m256i o) {
  const __m256i passo = _mm256_set_epi64x(1, 9, 7, 8), doppio = _mm256_add_epi64(passo, passo);
  __m256i su = _mm256_and_si256(o, _mm256_sllv_epi64(p, passo));
  __m256i giu = _mm256_and_si256(o, _mm256_srlv_epi64(p, passo));
  su = _mm256_or_si256(su, _mm256_and_si256(o, _mm256_sllv_epi64(su, passo)));
  giu = _mm256_or_si256(giu, _mm256_and_si256(o, _mm256_srlv_epi64(giu, passo)));
  const __m256i coppiesu = _mm256_and_si256(o, _mm256_sllv_epi64(o, passo));
  const __m256i coppiegiu = _mm256_srlv_epi64(coppiesu, passo);
  su = _mm256_or_si256(su, _mm256_and_si256(coppiesu, _mm256_sllv_epi64(su, doppio)));
  giu = _mm256_or_si256(giu, _mm256_and_si256(coppiegiu, _mm256_srlv_epi64(giu, doppio)));
  su = _mm256_or_si256(su, _mm256_and_si256(coppiesu, _mm256_sllv_epi64(su, doppio)));
  giu = _mm256_or_si256(giu, _mm256_and_si256(coppiegiu, _mm256_srlv_epi64(giu, doppio)));
  return _mm256_or_si256(_mm256_sllv_epi64(su, passo), _mm256_srlv_epi64(giu, passo));
}

// The four lanes of m put together.
[[gnu::always_inline]] inline MASK UNISCI(__m256i m) {
  __m128i h = _mm_or_si128(_mm256_castsi256_si128(m), _mm256_extracti128_si256(m, 1));
  h = _mm_or_si128(h, _mm_unpackhi_epi64(h, h));
  return static_cast<MASK>(_mm_cvtsi128_si64(h));
}

// O's discs that may lie inside a run in each lane's direction: a run along Y
// never holds a disc of the rows Y = 1 or Y = 8.
[[gnu::always_inline]] inline __m256i DENTRO(MASK O) {
  constexpr long long INTERNE = 0x7E7E7E7E7E7E7E7ELL;
  return _mm256_and_si256(_mm256_set1_epi64x(static_cast<long long>(O)),
                          _mm256_set_epi64x(INTERNE, INTERNE, INTERNE, -1));
}

// The moves of MOSSEM, four directions at a time.
[[gnu::always_inline]] inline MASK MovesOf(MASK P, MASK O) {
  return UNISCI(MOSSE4(_mm256_set1_epi64x(static_cast<long long>(P)), DENTRO(O))) & ~(P | O);
}

// The moves of both sides at once.
[[gnu::always_inline]] inline void MovesOfBoth(MASK P, MASK O, MASK& mP, MASK& mO) {
  const MASK vuote = ~(P | O);
  mP = UNISCI(MOSSE4(_mm256_set1_epi64x(static_cast<long long>(P)), DENTRO(O))) & vuote;
  mO = UNISCI(MOSSE4(_mm256_set1_epi64x(static_cast<long long>(O)), DENTRO(P))) & vuote;
}

// The squares from each square to the edge in the four directions of each lane, the
// square itself left out: upward in bit order (Y + 1, X + 1, X + 1 Y + 1, X + 1 Y - 1)
// and downward (the same four the other way).
struct RAGGITYPE {
  alignas(32) MASK su[64][4];
  alignas(32) MASK giu[64][4];
};
constexpr RAGGITYPE FARAGGI() {
  RAGGITYPE t{};
  constexpr int dx[4] = {0, 1, 1, 1}, dy[4] = {1, 0, 1, -1};
  for (int sq = 0; sq < 64; ++sq)
    for (int k = 0; k < 4; ++k)
      for (int verso : {1, -1}) {
        // Lane k steps 1, 8, 9, 7 bits (_mm256_set_epi64x lists the lanes from the last).
        const int lane = k;
        int x = sq / 8 + verso * dx[k], y = sq % 8 + verso * dy[k];
        for (; x >= 0 && x < 8 && y >= 0 && y < 8; x += verso * dx[k], y += verso * dy[k])
          (verso > 0 ? t.su : t.giu)[sq][lane] |= MASK{1} << (8 * x + y);
      }
  return t;
}
inline constexpr RAGGITYPE RAGGI = FARAGGI();

// The discs of O turned by P's move to sq, eight directions in two vectors. Upward
// the first square that is not O's is the lowest bit of the ray left by O; downward
// the ray is filled from that square on, and the squares before it are the run.
[[gnu::always_inline]] inline MASK FlipsOfSquare(int sq, MASK P, MASK O) {
  const __m256i p = _mm256_set1_epi64x(static_cast<long long>(P)), o = _mm256_set1_epi64x(static_cast<long long>(O));
  const __m256i zero = _mm256_setzero_si256(), uno = _mm256_set1_epi64x(1);
  const __m256i su = _mm256_load_si256(reinterpret_cast<const __m256i*>(RAGGI.su[sq]));
  const __m256i giu = _mm256_load_si256(reinterpret_cast<const __m256i*>(RAGGI.giu[sq]));
  // Upward.
  __m256i x = _mm256_andnot_si256(o, su);
  const __m256i primo = _mm256_and_si256(x, _mm256_sub_epi64(zero, x));
  const __m256i chiude = _mm256_and_si256(primo, p);
  __m256i f = _mm256_and_si256(_mm256_sub_epi64(chiude, uno), su);
  f = _mm256_andnot_si256(_mm256_cmpeq_epi64(chiude, zero), f);
  // Downward.
  const __m256i passo = _mm256_set_epi64x(7, 9, 8, 1);
  x = _mm256_andnot_si256(o, giu);
  __m256i y = _mm256_or_si256(x, _mm256_srlv_epi64(x, passo));
  y = _mm256_or_si256(y, _mm256_srlv_epi64(y, _mm256_add_epi64(passo, passo)));
  y = _mm256_or_si256(y, _mm256_srlv_epi64(y, _mm256_slli_epi64(passo, 2)));
  const __m256i corsa = _mm256_andnot_si256(y, giu);
  const __m256i s = _mm256_set1_epi64x(static_cast<long long>(MASK{1} << sq));
  const __m256i fuori = _mm256_andnot_si256(corsa, _mm256_and_si256(_mm256_srlv_epi64(_mm256_or_si256(corsa, s), passo), giu));
  const __m256i chiudeGiu = _mm256_and_si256(fuori, p);
  f = _mm256_or_si256(f, _mm256_andnot_si256(_mm256_cmpeq_epi64(chiudeGiu, zero), corsa));
  return UNISCI(f);
}

}  // namespace
}  // namespace takro
