#include "engine/player.h"

#include <cmath>

namespace takro::engine {

namespace {

// The final count of a finished game from the side to move.
int FinalDiscs(const records::Position& p) {
  return p.toMove == BLACK ? records::FinalMargin(p) : -records::FinalMargin(p);
}

Choice FromSearch(const Found& f, bool exact, int depth, int evaluator) {
  Choice c;
  c.square = f.square;
  c.source = exact ? Source::Exact : Source::Midgame;
  c.exact = exact;
  c.depth = depth;
  c.nodes = f.nodes;
  c.stopped = f.stopped;
  c.discs = exact ? f.value : PointsToDiscs(f.value, evaluator);
  return c;
}

}  // namespace

double PointsToDiscs(int points, int evaluator) {
  // Points per disc of final margin, fitted on exactly solved positions of the
  // engine's own play at 22 empty squares (takro-match scale).
  static constexpr double kPointsPerDisc[6] = {0, 19, 40, 70, 69, 77};
  return points / kPointsPerDisc[evaluator >= 1 && evaluator <= 5 ? evaluator : 4];
}

Choice Value(const records::Position& p, const PlayerSettings& s, const StopSignal& stop) {
  if (records::GameOver(p)) {
    Choice c;
    c.discs = FinalDiscs(p);
    c.exact = true;
    return c;
  }
  if (!records::CanMove(p)) {
    Choice c = Value(records::Play(p, PASS_SQUARE), s, stop);
    c.square = PASS_SQUARE;
    c.source = Source::Forced;
    c.discs = -c.discs;
    return c;
  }
  const int empties = records::Empties(p);
  if (empties <= s.exactFrom) return FromSearch(SolveExactly(p, stop), true, empties, s.evaluator);
  return FromSearch(SearchMidgame(p, s.depth, s.evaluator, stop), false, s.depth, s.evaluator);
}

Choice Choose(const records::Position& p, const PlayerSettings& s, const StopSignal& stop) {
  if (s.useBook && records::CanMove(p)) {
    const int reply = BookReply(p);
    if (reply >= 0) {
      // The book names the move; a short search of the reply gives its value.
      PlayerSettings quick = s;
      quick.depth = s.depth > 4 ? 3 : s.depth > 1 ? s.depth - 1 : 1;
      Choice c = Value(records::Play(p, reply), quick, stop);
      c.discs = -c.discs;
      c.square = reply;
      c.source = Source::Book;
      c.depth = quick.depth + 1;
      return c;
    }
  }
  return Value(p, s, stop);
}

Choice ChooseInTime(const records::Position& p, const PlayerSettings& s, double seconds,
                    const std::function<double()>& clock, const StopSignal& stop) {
  const int empties = records::Empties(p);
  // The solver's time grows about 2.2 times an empty square: 0.6 s at 22 on average.
  const double solveSeconds = 0.6 * std::pow(2.2, empties - 22);
  if (!records::CanMove(p) || (s.useBook && BookReply(p) >= 0) ||
      (empties <= s.exactFrom && 2 * solveSeconds <= seconds)) {
    return Choose(p, s, stop);
  }
  const double start = clock();
  PlayerSettings ply = s;
  ply.exactFrom = -1;
  ply.depth = 1;
  // The first ply always runs to its end: there must be a move to play.
  const StopSignal late = [&] { return (stop && stop()) || (ply.depth > 1 && clock() - start > 2 * seconds); };
  Choice best;
  for (; ply.depth <= s.depth; ++ply.depth) {
    const double t0 = clock();
    Choice c = Value(p, ply, late);
    if (c.stopped) {
      if (ply.depth == 1 || (stop && stop())) return c;
      break;
    }
    best = c;
    // A ply deeper costs about five times this one.
    const double took = clock() - t0;
    if (clock() - start + 5 * took > seconds) break;
  }
  return best;
}

std::string DepthText(const Choice& c) { return c.exact ? "100%" : std::to_string(c.depth); }

}  // namespace takro::engine
