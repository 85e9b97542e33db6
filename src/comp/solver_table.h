// The exact solver's position table, shared by its copies and its threads: a
// slot's layout, the look-up and the store.
#pragma once
#include <cstdint>

#include "comp/bitboard.h"
#include "comp/solver_threads.h"

namespace takro {

namespace solver {

// A stored position: both masks, what is known of it (a byte each: the bounds on
// its value, its best move or 64 for none, its empty squares or 0 for a free slot,
// the search that stored it last), and a check word. The solver's threads read and
// write slots at the same time without waiting for each other, a word at a time: a
// slot read while another thread writes it may mix the words of two writes. A mix
// of two writes of one position says what one of them said; a mix of two
// positions fails the check, as their check hashes differ in all 64 bits.
struct alignas(32) VOCE {
  MASK P = 0, O = 0;
  std::uint64_t dati = 0;
  std::uint64_t prova = 0;  // the position's check hash ^ dati
};
constexpr int TTBITS = 21;
// 64 MB, allocated with the program; two slots a cache line. A free slot is all
// zero bytes, so the table is zero-filled memory, not 64 MB carried in the program file.
extern VOCE TT[1 << TTBITS];
// The search under way, as counted by NUOVARICERCA (never 0).
extern std::uint8_t ETA;

}  // namespace solver

namespace {

using solver::ETA;
using solver::TT;
using solver::TTBITS;
using solver::VOCE;

// A bound the slot does not know: beyond every final value.
constexpr int TTINF = 65;

// Two slots per position. Positions near the end are looked up within a small
// part of the table, which stays in the processor's cache; the rest spread over
// all of it. Each thread has a part of its own for them (the first for the thread
// that starts a solve): below the nodes that threads share, a thread searches
// alone, and a part written by one thread stays in that one's cache.
constexpr int VICINE = 11, VICINEBITS = 17;
static_assert(solver::NearPart(1) == std::uint64_t{1} << VICINEBITS && solver::NearPart(15) < std::uint64_t{1} << TTBITS);
inline std::uint64_t HASH(MASK P, MASK O) { return (P ^ (O * 0x9E3779B97F4A7C15ULL) ^ (O >> 29)) * 0xC2B2AE3D27D4EB4FULL; }
inline std::uint64_t INDICE(MASK P, MASK O, std::uint64_t h) {
  if (CONTABIT(~(P | O)) >= VICINE) return (h >> (64 - TTBITS)) & ~std::uint64_t{1};
  return ((h >> (64 - VICINEBITS)) & ~std::uint64_t{1}) | solver::ThisThread.near;
}
inline std::uint64_t INDICE(MASK P, MASK O) { return INDICE(P, O, HASH(P, O)); }
// The check hash: the hash's bits mixed again, so that two positions of one pair
// of slots, whose hashes agree in their top bits, differ in all of it.
inline std::uint64_t CONTROLLO(std::uint64_t h) { return h * 0xD6E8FEB86659FD93ULL; }

// What a slot knows of a position.
struct LETTURA {
  int lo, hi, mossa, vuote, eta;
};
inline std::uint64_t IMPACCA(int lo, int hi, int mossa, int vuote, int eta) {
  return std::uint64_t{static_cast<std::uint8_t>(lo)} | std::uint64_t{static_cast<std::uint8_t>(hi)} << 8 |
         std::uint64_t{static_cast<std::uint8_t>(mossa)} << 16 | std::uint64_t{static_cast<std::uint8_t>(vuote)} << 24 |
         std::uint64_t{static_cast<std::uint8_t>(eta)} << 32;
}
inline LETTURA SPACCA(std::uint64_t d) {
  return {static_cast<std::int8_t>(d & 0xFF), static_cast<std::int8_t>((d >> 8) & 0xFF), static_cast<int>((d >> 16) & 0xFF),
          static_cast<int>((d >> 24) & 0xFF), static_cast<int>((d >> 32) & 0xFF)};
}
// Each word of a slot read and written whole.
[[gnu::always_inline]] inline std::uint64_t PAROLA(const std::uint64_t& w) { return __atomic_load_n(&w, __ATOMIC_RELAXED); }
[[gnu::always_inline]] inline void SCRIVIPAROLA(std::uint64_t& w, std::uint64_t v) { __atomic_store_n(&w, v, __ATOMIC_RELAXED); }

// True if slot v holds the position (hash h): its knowledge in r.
[[gnu::always_inline]] inline bool LEGGE(const VOCE& v, MASK P, MASK O, std::uint64_t h, LETTURA& r) {
  if (PAROLA(v.P) != P || PAROLA(v.O) != O) return false;
  const std::uint64_t d = PAROLA(v.dati);
  if ((PAROLA(v.prova) ^ d) != CONTROLLO(h) || !(d & 0xFF000000ULL)) return false;
  r = SPACCA(d);
  return true;
}
[[gnu::always_inline]] inline bool TROVA(MASK P, MASK O, LETTURA& r) {
  const std::uint64_t h = HASH(P, O);
  const VOCE* b = &TT[INDICE(P, O, h)];
  return LEGGE(b[0], P, O, h, r) || LEGGE(b[1], P, O, h, r);
}
// Stores what a search of the position (n empty squares) within (alpha0, beta)
// found: best, with its move. Into the slot of the position if stored, else the
// slot to fill: one left by an earlier search (its positions are mostly out of
// reach now), else the one whose position has fewer empty squares, cheaper to redo.
inline void SCRIVI(MASK P, MASK O, int n, int alpha0, int beta, int best, int mossa) {
  const std::uint64_t h = HASH(P, O);
  VOCE* b = &TT[INDICE(P, O, h)];
  LETTURA r[2];
  VOCE* w = nullptr;
  LETTURA k{-TTINF, TTINF, 64, n, 0};
  for (int i = 0; i < 2 && !w; ++i)
    if (LEGGE(b[i], P, O, h, r[i])) w = &b[i], k = r[i];
  if (!w) {
    // Only which slot gives way depends on these: read as they are.
    r[0] = SPACCA(PAROLA(b[0].dati)), r[1] = SPACCA(PAROLA(b[1].dati));
    const bool vecchio0 = r[0].eta != ETA, vecchio1 = r[1].eta != ETA;
    w = vecchio0 != vecchio1 ? (vecchio0 ? &b[0] : &b[1]) : r[0].vuote <= r[1].vuote ? &b[0] : &b[1];
  }
  if (best <= alpha0)
    k.hi = best < k.hi ? best : k.hi;
  else if (best >= beta)
    k.lo = best > k.lo ? best : k.lo;
  else
    k.lo = k.hi = best;
  const std::uint64_t d = IMPACCA(k.lo, k.hi, mossa, n, ETA);
  SCRIVIPAROLA(w->P, P);
  SCRIVIPAROLA(w->O, O);
  SCRIVIPAROLA(w->dati, d);
  SCRIVIPAROLA(w->prova, CONTROLLO(h) ^ d);
}

}  // namespace

}  // namespace takro
