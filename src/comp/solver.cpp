#include "comp/isa.h"  // first: the instructions the code below may use
#include "comp/solver.h"

#include "comp/bitboard.h"
#include "comp/stats.h"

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

int RISOLVIRADICE(MASK P, MASK O, int alpha, int beta, int& mossa) {
  MASK legal = MOSSEM(P, O);
  if (!legal) {
    if (!MOSSEM(O, P)) {
      mossa = -1;
      ++STATS.endNodes;
      return FINALE(P, O);
    }
    int dopo = 0;
    mossa = 64;
    return -RISOLVIRADICE(O, P, -beta, -alpha, dopo);
  }
  // The whole solve first: its table then answers most of the walk over the root's
  // squares below, which only finds the square that gives the value.
  int v = RISOLVI(P, O, alpha, beta);
  mossa = PRIMOBIT(legal);
  if (FINE) return v;
  int primo = 64;
  if (const VOCE* t = TROVA(P, O)) primo = t->mossa;
  int best = -INF;
  for (int giro = 0; giro < 2; ++giro)
    for (MASK m = legal; m; m &= m - 1) {
      const int sq = PRIMOBIT(m);
      if ((sq == primo) != (giro == 0)) continue;
      const MASK s = MASK{1} << sq, f = FlipsOf(s, P, O);
      const MASK P2 = O & ~f, O2 = P | f | s;
      const int a = alpha > best ? alpha : best;
      if (best == -INF) {
        v = -RISOLVI(P2, O2, -beta, -a);
      } else {
        v = -RISOLVI(P2, O2, -a - 1, -a);
        if (v > a && v < beta) v = -RISOLVI(P2, O2, -beta, -a);
      }
      if (FINE) return best > -INF ? best : v;
      if (v > best) {
        best = v;
        mossa = sq;
        if (best >= beta) return best;
      }
    }
  return best;
}

void EmptiesToTheWinner(bool si) {
  if (coda::VUOTEALVINCITORE == si) return;
  coda::VUOTEALVINCITORE = si;
  SVUOTATT();
}

void NUOVARICERCA() {
  if (++ETA == 0) ETA = 1;
}

void SVUOTATT() {
  for (VOCE& v : TT) v = VOCE{};
}

}  // namespace takro
