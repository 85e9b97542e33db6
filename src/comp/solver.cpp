#include "comp/isa.h"  // first: the instructions the code below may use
#include "comp/solver.h"

#include "comp/bitboard.h"

namespace takro {
namespace {
[[gnu::always_inline]] inline MASK MovesOf(MASK P, MASK O) { return MOSSEM(P, O); }
[[gnu::always_inline]] inline void MovesOfBoth(MASK P, MASK O, MASK& mP, MASK& mO) {
  mP = MOSSEM(P, O), mO = MOSSEM(O, P);
}
}  // namespace
}  // namespace takro

#include "comp/solver_core.h"

namespace takro {

namespace solver {
alignas(64) VOCE TT[1 << TTBITS];
std::uint8_t ETA = 1;
}  // namespace solver

namespace {

// True where the processor runs the copy built for more bit and vector instructions.
bool CpuRunsFastCopy() {
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
  static const bool si = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
                         __builtin_cpu_supports("lzcnt") && __builtin_cpu_supports("avx2");
  return si;
#else
  return false;
#endif
}

bool portableOnly = false;  // the copy for every processor, even where the other would run

}  // namespace

int RISOLVI(MASK P, MASK O, int alpha, int beta) {
  if (!portableOnly && CpuRunsFastCopy()) return solver::RISOLVIBMI(P, O, alpha, beta);
  return CERCAESATTO(P, O, alpha, beta);
}

void UsePortableSolverOnly(bool si) { portableOnly = si; }

void NUOVARICERCA() {
  if (++ETA == 0) ETA = 1;
}

void SVUOTATT() {
  for (VOCE& v : TT) v = VOCE{};
}

}  // namespace takro
