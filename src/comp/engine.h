// TAKRO's engine for any caller: one request in, one result out. The request
// holds everything the engine uses (the position, the side to move and how to
// think); the engine reads nothing of a game's state, and tells what it is
// thinking to a watcher that may also stop it.
//
//   Engine engine;                      // owns its tables; keep one for a game or a session
//   EngineRequest r;
//   r.black = ...; r.white = ...;       // the discs: bit 8*(X-1)+(Y-1), so a1 = 0, a2 = 1, h8 = 63
//   r.toMove = BLACK;                   // BLACK (1) or WHITE (2), with a legal move
//   r.level = 5; r.evaluator = 4;       // the midgame search: plies and evaluation
//   // or r.method = Method::Solve;      // the exact solver plays the game out
//   EngineResult out = engine.Think(r, watcher);  // watcher: a ThinkingReport, or none
//   out.move                            // square 0..63 (X = move / 8 + 1, Y = move % 8 + 1)
//   out.value                           // its score from the side to move; a disc difference when exact
//
// The watcher's clock step is where the thinking stops: it answers "stop" for Esc,
// the time limit or anything else it wants; so does the request's stop signal,
// which another thread may raise. A stopped search still answers with a legal
// move, the best by what it had found out. Engines think one at a time, each in
// its own state; the exact solver's position table is the program's, shared by
// every engine (64 MB, allocated with the program).
#pragma once
#include <atomic>
#include <cstdint>

#include "comp/bitboard.h"
#include "comp/report.h"
#include "comp/solver.h"
#include "comp/think_state.h"
#include "types/types.h"

namespace takro {

// How the engine thinks about a position.
enum class Method : BYTE {
  // The midgame search to a number of plies, scored by an evaluation algorithm.
  Search,
  // The exact solver as the game plays it: every line played out to the end, each
  // move walked in board order; the best move ("Perfect") or the first that wins
  // ("Just win!"); with the cut-off a move worse than the best only valued as far
  // as needed to know it (a bound).
  Solve,
  // The exact solver's own root, as problem sets are solved: a best move (one of
  // them) and its exact value, sooner.
  SolveBest,
  // The same, asked only whether the side to move wins, draws or loses: the value's
  // sign is exact, and the move reaches that outcome.
  SolveOutcome,
};

struct EngineRequest {
  // The request for the byte board B (0 empty, 1 Black, 2 White) with toMove to move,
  // everything else as below.
  static EngineRequest OnBoard(const CAMPOTYPE& B, BYTE toMove);

  // The position: each side's discs (never on the same square) and the side to move.
  MASK black = 0, white = 0;
  BYTE toMove = BLACK;
  // The disc count the evaluators assume for the position; -1: its discs.
  int discs = -1;

  Method method = Method::Search;
  // The midgame search: plies (1 to 7 as the game's levels; deeper, to 60, without
  // the random term and the root's display), evaluation algorithm (1 to 5), and the
  // random term added at the root to each new best score, at most this many points
  // either way (0: the same position always gives the same move).
  int level = 4;
  int evaluator = STARTALG;
  int randomInfluence = 0;
  // The one-level cut-off ("Approx (fast)"), for the search and the game's solve.
  bool cutOff = true;
  // The game's solve: "Perfect" (the best move), else "Just win!".
  bool perfect = true;
  // How the solver counts a game that ends with empty squares: for nobody, as the
  // game counts it, or as problem sets count it, the empty squares to the winner.
  bool emptiesToTheWinner = false;

  // Seconds after which the thinking stops, counted by the watcher's clock step
  // (0: none); the caller's stop signal, looked at in every clock step.
  int timeLimit = 0;
  const std::atomic<bool>* stop = nullptr;
};

struct EngineResult {
  // The square played, 0..63; where the side to move has no move, the solver's own
  // root answers PASS_SQUARE (64) when the other side can move, and every method -1
  // when the game is over.
  int move = -1;
  // Its score from the side to move: higher is better for it. The midgame search's
  // includes the random term; the exact solver's is the final disc difference
  // (counting empty squares for nobody), or, once stopped, the best the solver had
  // found out.
  INTEGER value = 0;
  // Positions visited: the midgame search's nodes and the solver's, with the last
  // empty square's positions counted as the public engines count them.
  std::uint64_t nodes = 0;
  // True if the clock step or the stop signal ended the thinking before its end.
  bool stopped = false;
  // The counts in detail.
  STATSTYPE counts;
};

class Engine {
 public:
  // Fills the tables every engine shares, the first time one is made.
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Thinks about the position of the request, reporting to watcher.
  EngineResult Think(const EngineRequest& request, ThinkingReport& watcher);
  // The same without a watcher: nothing shown, stopped only by the stop signal.
  EngineResult Think(const EngineRequest& request);

  // What the last exact solve found out about each move of its root (by square).
  const RootBounds& SolvedMoves() const { return state_.solved; }
  // What the last thinking left: its counts, the midgame root's move list and
  // visiting orders, and its stop.
  const ThinkState& LastThinking() const { return state_; }

  // Forgets every position the exact solver has stored, as at program start.
  static void ForgetPositions();

 private:
  ThinkState state_;
};

}  // namespace takro
