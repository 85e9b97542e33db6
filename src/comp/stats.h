// Counts of the work the search does, for the tests and the benchmark.
#pragma once
#include <cstdint>

#include "types/types.h"

namespace takro {

struct STATSTYPE {
  std::uint64_t nodes = 0;     // midgame search nodes entered (root included)
  std::uint64_t evals = 0;     // CALCSITUAZ calls
  std::uint64_t endNodes = 0;  // endgame solver nodes entered (root included)
  // The last empty square's positions, counted from line tables and not entered as
  // nodes: endNodes + endLeaves is the count the public engines give.
  std::uint64_t endLeaves = 0;
  // The solver's node count at which its next clock step falls (every 1024 nodes, at
  // the first node entry from there with more than a handful of empty squares).
  std::uint64_t endClockAt = 1024;
};
inline RunState<STATSTYPE> STATSSTATE;
inline constexpr STATSTYPE& STATS = STATSSTATE.v;

}  // namespace takro
