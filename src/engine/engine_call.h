// The engine as the protocols and the analysis call it: a position in, a move and
// its value out, stopped when the caller's stop signal says so. Every call of the
// game's engine goes through here.
#pragma once
#include <cstdint>
#include <functional>

#include "records/position.h"
#include "types/square_names.h"

namespace takro::engine {

// Polled while the engine thinks: true stops it, and what it found is dropped.
using StopSignal = std::function<bool()>;

// What one call of the engine found.
struct Found {
  int square = -1;  // 0 to 63; PASS_SQUARE when the side to move must pass; -1 when the game is over
  // From the side to move: evaluator points after a midgame search, final discs
  // (empty squares to the winner) after an exact solve.
  int value = 0;
  std::uint64_t nodes = 0;
  bool stopped = false;
};

// Once, before anything else: the engine's tables, the opening book from TAKRO.APE
// and TAKRO.LIB in the current folder. False when the book could not be read.
bool StartEngine();

// The midgame search, depth plies deep (1 or more) with evaluator 1 to 5, the
// game's cut-off on and no random term. The side to move has a legal move.
Found SearchMidgame(const records::Position& p, int depth, int evaluator, const StopSignal& stop);

// The exact value of the position and a move that reaches it.
Found SolveExactly(const records::Position& p, const StopSignal& stop);

// Whether the side to move wins, draws or loses with best play: value 1, 0 or -1
// (a quicker solve than the exact one), and a move that reaches it.
Found SolveWinLoss(const records::Position& p, const StopSignal& stop);

// A reply the opening book or the library gives for the position, -1 when it has
// none (or none that is a legal move here). The book draws among up to five
// replies; the engine draws once for a position and keeps that reply while it is
// asked about the same position, so that a hint names the move that is then
// played. Another position draws anew.
int BookReply(const records::Position& p);

}  // namespace takro::engine
