// The exact solver's search compiled for processors with the population count,
// bit scan and leading-zero count instructions and the 256-bit vector ones; the
// solver runs it only where the processor has them. Built with GCC for x86-64 only.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#pragma GCC target("popcnt,bmi,lzcnt,avx2")
#include "comp/solver_vector.h"

namespace takro {
namespace {
// The discs of each move near the end from the line tables, which give them
// sooner than the vector code's longer chain of steps.
[[gnu::always_inline]] inline MASK FlipsNow(int sq, MASK P, MASK O) { return FlipsAt(sq, P, O); }
}  // namespace
}  // namespace takro

#include "comp/solver_core.h"

namespace takro::solver {

int RISOLVIBMI(MASK P, MASK O, int alpha, int beta) { return CERCAESATTO(P, O, alpha, beta); }

int RADICEBMI(MASK P, MASK O, int alpha, int beta, int& mossa, RootBounds* known, bool primoInOrdine) {
  return RADICE(P, O, alpha, beta, mossa, known, primoInOrdine);
}

std::uint64_t PERFTBMI(MASK P, MASK O, int plies) { return PERFT(P, O, plies); }

}  // namespace takro::solver

#endif
