/*
 * Values every position of a game and turns the differences into discs lost by each move, then
 * prints them as a table or as JSON. ReviewGame first walks back from the end, keeping a
 * full-depth value and one a ply shallower for the positions after a move. It then sets the best
 * value of position k against the shallower value of position k + 1. ReviewTable and ReviewJson
 * search nothing and take the result from the game, so the review must be of that game.
 */
#include "engine/analysis.h"

#include <cmath>
#include <cstdio>

#include "funzs/rules.h"
#include "records/ggf.h"
#include "records/move_list.h"

namespace takro::engine {

namespace {

std::string Format(const char* fmt, auto... args) {
  // Text beyond 255 characters is cut off, so a row has to fit in that.
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

const char* Side(BYTE colour) { return colour == BLACK ? "Black" : "White"; }

// Values below a hundredth of a disc are no mistake: the midgame estimates round.
double Loss(double best, double played) { return best - played > 0.005 ? best - played : 0; }

}  // namespace

GameReview ReviewGame(const records::Game& g, const PlayerSettings& settings,
                      const std::function<void(std::size_t, std::size_t)>& progress, const StopSignal& stop) {
  PlayerSettings s = settings;
  // Switched off before child is copied from s, so the book is off at both depths.
  s.useBook = false;
  PlayerSettings child = s;
  // The move itself is one ply: at depth 8 its position is searched 7 plies deep, and both values
  // reach equally far. Depth 1 stays at 1.
  child.depth = s.depth > 1 ? s.depth - 1 : 1;
  const std::size_t n = g.moves.size();
  // Every position valued once from the side to move there: the value of its best
  // move, and (one ply shallower) the value of the move that led to it.
  std::vector<Choice> best(n + 1), after(n + 1);
  std::size_t done = 0;
  // The test comes before the decrement, so the unsigned k runs from n down to 0 and ends without
  // wrapping.
  for (std::size_t k = n + 1; k-- > 0;) {
    const records::Position p = g.positionAfter(k);
    best[k] = Value(p, s, stop);
    // An exact value is the same at any depth.
    if (k > 0) after[k] = best[k].exact ? best[k] : Value(p, child, stop);
    if (progress) progress(++done, n + 1);
  }
  GameReview r;
  // Values are seen from the side to move, so with White to start the sign is turned to give
  // Black's.
  r.startValue = g.start.toMove == BLACK ? best[0].discs : -best[0].discs;
  r.startExact = best[0].exact;
  for (std::size_t k = 0; k < n; ++k) {
    const records::Move& m = g.moves[k];
    MoveReview mr;
    mr.square = m.square;
    mr.colour = m.colour;
    mr.best = best[k].square;
    mr.bestValue = best[k].discs;
    // One estimate on either side makes the difference an estimate too.
    mr.exact = best[k].exact && after[k + 1].exact;
    // The move leaves the other side to move: its value there, seen from the mover.
    mr.played = m.square == best[k].square || m.square == PASS_SQUARE ? best[k].discs : -after[k + 1].discs;
    // With bestValue +4 and the opponent left at +1.50, played is -1.50 and 5.50 discs are lost. A
    // played value above bestValue counts as no loss.
    mr.lost = Loss(mr.bestValue, mr.played);
    if (mr.lost > 0) {
      r.lostBy[m.colour] += mr.lost;
      ++r.mistakes[m.colour];
    }
    r.moves.push_back(mr);
  }
  return r;
}

std::string ReviewTable(const records::Game& g, const GameReview& r) {
  std::string out = "move  side   played  value   best  value   lost\n";
  for (std::size_t k = 0; k < r.moves.size(); ++k) {
    const MoveReview& m = r.moves[k];
    const std::string played = m.square == PASS_SQUARE ? "PA" : SquareName(m.square);
    const std::string best = m.best == PASS_SQUARE ? "PA" : m.best < 0 ? "--" : SquareName(m.best);
    // Exact values are whole discs; the estimates keep two decimals.
    const int places = m.exact ? 0 : 2;
    // Adding 0.0 turns a negative zero, left by negating a 0, into a plain one, which prints as +0
    // and not -0.
    out += Format("%4zu  %-5s  %6s %+6.*f  %5s %+6.*f  %5.*f%s\n", k + 1, Side(m.colour), played.c_str(), places,
                  m.played + 0.0, best.c_str(), places, m.bestValue + 0.0, places, m.lost, m.exact ? "" : "  estimate");
  }
  out += Format("Black lost %.2f discs in %d mistakes; White lost %.2f discs in %d mistakes\n", r.lostBy[BLACK],
                r.mistakes[BLACK], r.lostBy[WHITE], r.mistakes[WHITE]);
  const records::Position end = g.end();
  out += Format("start %+.*f for Black (%s); result %s (Black %d, White %d, %d empty)\n", r.startExact ? 0 : 2,
                r.startValue + 0.0, r.startExact ? "exact" : "estimate", records::ResultOf(end).c_str(),
                int(CONTA(BLACK, end.board)), int(CONTA(WHITE, end.board)), records::Empties(end));
  return out;
}

std::string ReviewJson(const records::Game& g, const GameReview& r) {
  std::string out = "{\n  \"moves\": [\n";
  for (std::size_t k = 0; k < r.moves.size(); ++k) {
    const MoveReview& m = r.moves[k];
    const auto name = [](int sq) {
      return sq == PASS_SQUARE ? std::string("PA") : sq < 0 ? std::string("--") : SquareName(sq);
    };
    // The last row has no comma, as JSON allows none before the closing bracket.
    out += Format(
        "    {\"number\": %zu, \"side\": \"%s\", \"played\": \"%s\", \"value\": %.2f, \"best\": \"%s\", "
        "\"bestValue\": %.2f, \"lost\": %.2f, \"exact\": %s}%s\n",
        k + 1, m.colour == BLACK ? "black" : "white", name(m.square).c_str(), m.played + 0.0, name(m.best).c_str(),
        m.bestValue + 0.0, m.lost, m.exact ? "true" : "false", k + 1 < r.moves.size() ? "," : "");
  }
  out += "  ],\n";
  out += Format("  \"lost\": {\"black\": %.2f, \"white\": %.2f},\n", r.lostBy[BLACK], r.lostBy[WHITE]);
  out += Format("  \"mistakes\": {\"black\": %d, \"white\": %d},\n", r.mistakes[BLACK], r.mistakes[WHITE]);
  out += Format("  \"start\": {\"value\": %.2f, \"exact\": %s},\n", r.startValue, r.startExact ? "true" : "false");
  out += "  \"result\": \"" + records::ResultOf(g.end()) + "\"\n}\n";
  return out;
}

}  // namespace takro::engine
