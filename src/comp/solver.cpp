#include "comp/isa.h"  // first: the instructions the code below may use
#include "comp/solver.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#include <cpuid.h>
#endif

#include "comp/bitboard.h"
#include "comp/think_state.h"
#include "platform/large_pages.h"

namespace takro {
namespace {
[[gnu::always_inline]] inline MASK MovesOf(MASK P, MASK O) { return MOSSEM(P, O); }
[[gnu::always_inline]] inline void MovesOfBoth(MASK P, MASK O, MASK& mP, MASK& mO) {
  mP = MOSSEM(P, O), mO = MOSSEM(O, P);
}
[[gnu::always_inline]] inline MASK FlipsOfSquare(int sq, MASK P, MASK O) { return FlipsAt(sq, P, O); }
[[gnu::always_inline]] inline MASK FlipsNow(int sq, MASK P, MASK O) { return FlipsAt(sq, P, O); }
}  // namespace
}  // namespace takro

#include "comp/solver_core.h"

namespace takro {

namespace solver {
alignas(plat::LARGEPAGE) VOCE TT[1 << TTBITS];
std::uint8_t ETA = 1;
}  // namespace solver

namespace {
// Before the table is first written: its slots are read at random all over it.
[[maybe_unused]] const bool largePagesAsked = (plat::PreferLargePages(solver::TT, sizeof solver::TT), true);
}  // namespace

namespace {

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
// True where the processor's bit gather and scatter take one quick step: on
// processors of AMD's before the Zen 3 family (and Hygon's, built on them) they
// take tens of steps, more the more bits they move.
bool GathersQuickly() {
  unsigned a, b, c, d;
  if (!__get_cpuid(0, &a, &b, &c, &d)) return false;
  char vendor[12];
  std::memcpy(vendor, &b, 4), std::memcpy(vendor + 4, &d, 4), std::memcpy(vendor + 8, &c, 4);
  const std::string_view maker(vendor, sizeof vendor);
  if (maker != "AuthenticAMD" && maker != "HygonGenuine") return true;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  const unsigned family = (a >> 8) & 0xF;
  return (family == 0xF ? family + ((a >> 20) & 0xFF) : family) >= 0x19;
}
#endif

// The best copy this processor runs.
SolverCopy BestHere() {
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
  static const SolverCopy best = [] {
    __builtin_cpu_init();  // asked before the program's own start
    if (!__builtin_cpu_supports("popcnt") || !__builtin_cpu_supports("bmi") || !__builtin_cpu_supports("lzcnt") ||
        !__builtin_cpu_supports("avx2"))
      return SolverCopy::Common;
    return __builtin_cpu_supports("bmi2") && GathersQuickly() ? SolverCopy::Gather : SolverCopy::Vector;
  }();
  return best;
#else
  return SolverCopy::Common;
#endif
}

SolverCopy running = BestHere();

}  // namespace

int RISOLVI(MASK P, MASK O, int alpha, int beta) {
  const solver::SolveOnThisThread solve(CONTABIT(~(P | O)));
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
  if (running == SolverCopy::Gather) return solver::RISOLVIPEXT(P, O, alpha, beta);
  if (running == SolverCopy::Vector) return solver::RISOLVIBMI(P, O, alpha, beta);
#endif
  return CERCAESATTO(P, O, alpha, beta);
}

SolverCopy BestSolverCopy() { return BestHere(); }

void UseSolverCopy(SolverCopy copy) { running = copy > BestHere() ? BestHere() : copy; }

std::uint64_t Perft(MASK P, MASK O, int plies) {
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
  if (running == SolverCopy::Gather) return solver::PERFTPEXT(P, O, plies);
  if (running == SolverCopy::Vector) return solver::PERFTBMI(P, O, plies);
#endif
  return PERFT(P, O, plies);
}

namespace {

// The wipe-out search: A, the attacker, wants to leave D no disc within d plies.
// It gives up (finding nothing) once the thinking's node count passes its wipeOutNodes.
bool DIFESA(MASK A, MASK D, int d);
bool ATTACCO(MASK A, MASK D, int d, int* mossa = nullptr) {
  if (d <= 0 || FERMO() || solver::ThisThread.nodes > THINKING->wipeOutNodes) return false;
  MASK legal = MOSSEM(A, D);
  if (!legal) return MOSSEM(D, A) && DIFESA(A, D, d);
  // A disc of D that no move can turn is never taken.
  if (d >= 3 && CONTABIT(STABILI(D, A | D))) return false;
  // The moves that leave D fewest discs first; one that takes them all ends it.
  MOSSA lista[64];
  int k = 0;
  for (; legal; legal &= legal - 1) {
    const MASK s = legal & (0 - legal);
    const MASK f = FlipsOf(s, A, D);
    const int resto = CONTABIT(D & ~f);
    if (resto == 0) {
      if (mossa) *mossa = PRIMOBIT(s);
      return true;
    }
    INLISTA(lista, k, MOSSA{s, f, resto});
  }
  if (d == 1) return false;
  for (int i = 0; i < k; ++i)
    if (DIFESA(A | lista[i].f | lista[i].s, D & ~lista[i].f, d - 1)) {
      if (mossa) *mossa = PRIMOBIT(lista[i].s);
      return true;
    }
  return false;
}
bool DIFESA(MASK A, MASK D, int d) {
  if (d <= 0 || FERMO() || solver::ThisThread.nodes > THINKING->wipeOutNodes) return false;
  MASK legal = MOSSEM(D, A);
  if (!legal) return MOSSEM(A, D) && ATTACCO(A, D, d);
  if (d == 1) return false;  // D keeps its new disc
  // Moves that turn most discs back are the likeliest escapes.
  MOSSA lista[64];
  int k = 0;
  for (; legal; legal &= legal - 1) {
    const MASK s = legal & (0 - legal);
    const MASK f = FlipsOf(s, D, A);
    INLISTA(lista, k, MOSSA{s, f, -CONTABIT(f)});
  }
  for (int i = 0; i < k; ++i)
    if (!ATTACCO(A & ~lista[i].f, D | lista[i].f | lista[i].s, d - 1)) return false;
  return true;
}

}  // namespace

int ANNIENTA(MASK P, MASK O, int plies, std::uint64_t nodi) {
  const solver::SolveOnThisThread solve(0);  // one thread: it is short
  int mossa = -1;
  ThinkState& T = *THINKING;
  T.wipeOutNodes = solver::ThisThread.nodes + nodi;
  for (int d = 1; d <= plies && solver::ThisThread.nodes <= T.wipeOutNodes; d += 2)
    if (ATTACCO(P, O, d, &mossa)) break;
  T.wipeOutNodes = ~std::uint64_t{0};
  return mossa;
}

int RISOLVIRADICE(MASK P, MASK O, int alpha, int beta, int& mossa, RootBounds* known, bool primoInOrdine) {
  const solver::SolveOnThisThread solve(CONTABIT(~(P | O)));
  if (!MOSSEM(P, O)) {
    if (!MOSSEM(O, P)) {
      mossa = -1;
      ++solver::ThisThread.nodes;
      return FINALE(P, O);
    }
    int dopo = 0;
    mossa = 64;
    return -RISOLVIRADICE(O, P, -beta, -alpha, dopo);
  }
  // Counted as problem sets count, taking every disc is the best there is: a
  // wipe-out found by a short search first ends the solve at once. Nearer the end
  // the solve itself finds one as soon.
  if (coda::VUOTEALVINCITORE && alpha < 64 && CONTABIT(~(P | O)) >= 18) {
    const int s = ANNIENTA(P, O, 15, 200000);
    if (s >= 0) {
      mossa = s;
      return 64;
    }
    if (FERMATO()) return 0;
  }
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
  if (running == SolverCopy::Gather) return solver::RADICEPEXT(P, O, alpha, beta, mossa, known, primoInOrdine);
  if (running == SolverCopy::Vector) return solver::RADICEBMI(P, O, alpha, beta, mossa, known, primoInOrdine);
#endif
  return RADICE(P, O, alpha, beta, mossa, known, primoInOrdine);
}

RootBounds::RootBounds() {
  for (int sq = 0; sq < 64; ++sq) low[sq] = -64, high[sq] = 64;
}

void RootBounds::Learn(int sq, int v, int alpha, int beta) {
  if (v <= alpha)
    Narrow(sq, -64, v);
  else if (v >= beta)
    Narrow(sq, v, 64);
  else
    Narrow(sq, v, v);
}

void RootBounds::Narrow(int sq, int lo, int hi) {
  lo = std::clamp(lo, -64, 64);
  hi = std::clamp(hi, -64, 64);
  const bool raised = lo > low[sq];
  low[sq] = std::max(low[sq], lo);
  high[sq] = std::min(high[sq], hi);
  // True bounds never cross; should they, the newer one holds.
  if (low[sq] > high[sq]) {
    if (raised)
      high[sq] = low[sq];
    else
      low[sq] = high[sq];
  }
}

int RootBounds::BestExact() const {
  int best = -65;
  for (int sq = 0; sq < 64; ++sq)
    if (low[sq] == high[sq] && low[sq] > best) best = low[sq];
  return best;
}

int RootBounds::Counted(int sq) const {
  if (low[sq] == high[sq]) return low[sq];
  if (low[sq] == -64 && high[sq] < 64) return high[sq];  // below a better move: its bound
  return low[sq] > 0 ? low[sq] : high[sq] < 0 ? high[sq] : 0;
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
