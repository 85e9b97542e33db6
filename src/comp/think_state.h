// The working state of one engine's thinking: what it was asked, its own disc
// count, its counts and its stop, the watcher it reports to, and what its last
// search and solve left. Each Engine owns one; while an engine thinks, THINKING
// points at its state, and the search, the move lists and the solver read their
// settings there, not from the game's.
#pragma once
#include <atomic>
#include <cstdint>

#include "comp/bitboard.h"
#include "comp/report.h"
#include "comp/solver.h"
#include "types/types.h"

namespace takro {

// A move list holds every legal move a position can have.
constexpr int MAXMOSSELISTA = 64;
using POSIZT = Arr1<POSIZENTRY, MAXMOSSELISTA>;

// Counts of the work the thinking does, for the caller, the tests and the benchmark.
struct STATSTYPE {
  std::uint64_t nodes = 0;     // midgame search nodes entered (root included)
  std::uint64_t evals = 0;     // evaluator calls
  std::uint64_t endNodes = 0;  // endgame solver nodes entered (root included)
  // The last empty square's positions, counted from line tables and not entered as
  // nodes: endNodes + endLeaves is the count the public engines give.
  std::uint64_t endLeaves = 0;
  // The solver's node count at which its next clock step falls (every 1024 nodes, at
  // the first node entry from there with more than a handful of empty squares).
  std::uint64_t endClockAt = 1024;
};

struct ThinkState {
  // ---- What the thinking under way was asked ----
  BYTE alg = STARTALG;          // the evaluator, 1 to 5
  bool cut = false;             // the one-level cut-off
  WORD randomInfluence = 0;     // the root's random term, at most this either way
  bool perfect = true;          // the solver's best move, else its first winning one
  WORD timeLimit = 0;           // seconds; 0: none
  const std::atomic<bool>* stopSignal = nullptr;
  ThinkingReport* report = &NOWATCHER;

  // ---- Its course ----
  // The disc count the evaluators take: the position's on entry, one more for each
  // move the search has made on its way down.
  int TOT = 0;
  bool stopped = false;              // every node below the root gives 0 from then on
  unsigned clockCountdown = 1;       // inner midgame nodes before the next clock step
  unsigned nodesPerClockStep = 1;
  STATSTYPE STATS;
  // The solver's count of nodes past which the short search for a wipe-out gives up.
  std::uint64_t wipeOutNodes = ~std::uint64_t{0};

  // ---- What the last search left ----
  POSIZT POSIZ;  // the midgame root's move list
  BYTE NUMM = 0;
  // ORDINE[LIV][k]: index in the root's move list of the move tried k-th with LIV plies left.
  Arr1<Arr1<BYTE, MAXMOSSELISTA>, MAXLIV> ORDINE;
  BYTE TOTNOW = 0;     // the solver's disc count inside its root node
  RootBounds solved;   // what the solver's root found out about each of its moves

  // The clock step, asked with the time limit or without it; true once the
  // thinking is to stop (the watcher says so, or the caller's stop signal).
  bool ClockStep(bool withLimit) {
    if (report->OROLOGIO(withLimit ? timeLimit : 0)) stopped = true;
    if (stopSignal && stopSignal->load(std::memory_order_relaxed)) stopped = true;
    return stopped;
  }
};

// The state of a thinking outside any engine: the solver called by itself, which
// nothing watches and nothing stops.
inline ThinkState UNWATCHED;
// The state of the engine thinking now.
inline ThinkState* THINKING = &UNWATCHED;

}  // namespace takro
