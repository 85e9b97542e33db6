// The exact solver's search compiled for processors with the population count,
// bit scan and leading-zero count instructions; the solver runs it only where the
// processor has them.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#pragma GCC target("popcnt,bmi,lzcnt")
#endif
#include "comp/solver_core.h"

namespace takro::solver {

int RISOLVIBMI(MASK P, MASK O, int alpha, int beta) { return CERCAESATTO(P, O, alpha, beta); }

}  // namespace takro::solver
