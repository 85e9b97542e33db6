// How the engine picks its move in a position, as the protocols and the analysis ask
// for it: the opening book while it knows the position, the exact solver from a
// number of empty squares on, the midgame search at the depth asked before.
#pragma once
#include <string>

#include "engine/engine_call.h"

namespace takro::engine {

// The evaluator that won the matches between the five (see the README).
constexpr int kDefaultEvaluator = 5;
// From this many empty squares down the engine solves exactly: most such positions
// take well under a second (see the README for the figures).
constexpr int kDefaultExactFrom = 22;

struct PlayerSettings {
  int depth = 10;                    // midgame plies
  int evaluator = kDefaultEvaluator;
  int exactFrom = kDefaultExactFrom;  // empty squares
  bool useBook = true;
};

// How a choice was made.
enum class Source { Book, Midgame, Exact, Forced, GameOver };

struct Choice {
  int square = -1;  // 0 to 63, PASS_SQUARE, -1 when the game is over
  Source source = Source::GameOver;
  // From the side to move, in discs: exact for Exact, an estimate for Midgame;
  // Book and Forced carry the value of a search behind them.
  double discs = 0;
  bool exact = false;  // discs is the exact final margin
  int depth = 0;       // plies searched (the empty squares when exact)
  std::uint64_t nodes = 0;
  bool stopped = false;
};

// The choice for the side to move. A side without a move passes (Forced), a side
// with one move plays it (Forced) after a search that values it.
Choice Choose(const records::Position& p, const PlayerSettings& s, const StopSignal& stop);

// Choose with a time for the move (seconds, more than 0) on the given clock: the
// exact solver only where it is expected to finish well within it, else a midgame
// search deepened a ply at a time up to the depth asked while the next ply should
// still fit, and cut off at twice the time (the last whole ply's move is played).
Choice ChooseInTime(const records::Position& p, const PlayerSettings& s, double seconds,
                    const std::function<double()>& clock, const StopSignal& stop);

// The value of the position for the side to move, in discs, as Choose would see it
// (the book is not asked): exact from exactFrom empty squares down, else a midgame
// search of the given depth.
Choice Value(const records::Position& p, const PlayerSettings& s, const StopSignal& stop);

// A midgame search's points as discs, for the evaluator that gave them.
double PointsToDiscs(int points, int evaluator);

// The search depth as the NBoard protocol writes it: "100%" for an exact value.
std::string DepthText(const Choice& c);

}  // namespace takro::engine
