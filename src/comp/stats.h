// Counts of the work the search does, for the tests and the benchmark.
#pragma once
#include <cstdint>

#include "types/types.h"

namespace takro {

struct STATSTYPE {
  std::uint64_t nodes = 0;     // midgame search nodes entered (root included)
  std::uint64_t evals = 0;     // CALCSITUAZ calls
  std::uint64_t endNodes = 0;  // endgame solver nodes entered (root included)
};
inline RunState<STATSTYPE> STATSSTATE;
inline constexpr STATSTYPE& STATS = STATSSTATE.v;

}  // namespace takro
