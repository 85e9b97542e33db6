#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/analysis.h"
#include "records/move_list.h"

namespace takro::engine {
namespace {

records::Game Fixture(const std::string& name) {
  std::ifstream in(TAKRO_SOURCE_DIR "/tests/records/fixtures/" + name);
  std::stringstream s;
  s << in.rdbuf();
  const records::ReadResult r = records::ReadRecord(s.str());
  EXPECT_TRUE(r.ok()) << name << ": " << r.error;
  return r.game;
}

// The exact value of a position from its side to move, straight from the solver.
int Solved(const records::Position& p) {
  if (records::GameOver(p)) return p.toMove == BLACK ? records::FinalMargin(p) : -records::FinalMargin(p);
  if (!records::CanMove(p)) return -Solved(records::Play(p, PASS_SQUARE));
  return SolveExactly(p, {}).value;
}

// Over the last 20 moves the values are the solver's own answers, and the discs
// lost add up: the value of the first of those positions less the final result
// (or the value of the last position) is what Black lost there less what White lost. Games with passes of both sides,
// one that ends early with empty squares, one from a set-up board.
TEST(Analysis, ExactLossesAddUp) {
  StartEngine();
  PlayerSettings s;
  s.depth = 2;
  s.exactFrom = 20;
  for (const char* file : {"both-pass.ggf", "empties.ggf", "setup.ggf"}) {
    SCOPED_TRACE(file);
    const records::Game g = Fixture(file);
    const GameReview r = ReviewGame(g, s);
    ASSERT_EQ(r.moves.size(), g.moves.size());
    double lost[3] = {0, 0, 0}, exactLost[3] = {0, 0, 0};
    std::size_t firstExact = g.moves.size();
    for (std::size_t k = 0; k < g.moves.size(); ++k) {
      const MoveReview& m = r.moves[k];
      EXPECT_GE(m.lost, 0) << k + 1;
      EXPECT_EQ(m.square, g.moves[k].square);
      lost[m.colour] += m.lost;
      const records::Position p = g.positionAfter(k);
      if (records::Empties(p) > 20) continue;
      firstExact = std::min(firstExact, k);
      EXPECT_TRUE(m.exact) << k + 1;
      EXPECT_EQ(m.bestValue, Solved(p)) << k + 1;
      EXPECT_EQ(m.played, -Solved(g.positionAfter(k + 1))) << k + 1;
      EXPECT_EQ(m.lost, m.bestValue - m.played) << k + 1;
      exactLost[m.colour] += m.lost;
    }
    ASSERT_LT(firstExact, g.moves.size());
    const records::Position first = g.positionAfter(firstExact);
    const int value = first.toMove == BLACK ? Solved(first) : -Solved(first);
    // A game not played out ends at the exact value of its last position.
    const records::Position end = g.end();
    const int last = end.toMove == BLACK ? Solved(end) : -Solved(end);
    if (records::GameOver(end)) {
      EXPECT_EQ(last, records::FinalMargin(end));
    }
    EXPECT_EQ(value - last, exactLost[BLACK] - exactLost[WHITE]);
    EXPECT_DOUBLE_EQ(r.lostBy[BLACK], lost[BLACK]);
    EXPECT_DOUBLE_EQ(r.lostBy[WHITE], lost[WHITE]);

    // One line a move between the heading and the two lines of totals.
    const std::string table = ReviewTable(g, r);
    EXPECT_EQ(static_cast<std::size_t>(std::count(table.begin(), table.end(), '\n')), g.moves.size() + 3);
    const std::string json = ReviewJson(g, r);
    char totals[96];
    std::snprintf(totals, sizeof totals, "\"lost\": {\"black\": %.2f, \"white\": %.2f}", lost[BLACK], lost[WHITE]);
    EXPECT_NE(json.find(totals), std::string::npos) << json;
  }
}

// A game of best moves loses nothing.
TEST(Analysis, BestMovesLoseNothing) {
  StartEngine();
  PlayerSettings s;
  s.depth = 2;
  s.exactFrom = 12;
  s.useBook = false;
  records::Game g = Fixture("empties.ggf");
  g.moves.resize(46);  // 12 empty squares left
  records::Position p = g.end();
  while (!records::GameOver(p)) {
    std::string why;
    ASSERT_TRUE(records::AddMoveInTurn(g, p, records::MoveTo(Choose(p, s, {}).square), why)) << why;
  }
  const GameReview r = ReviewGame(g, s);
  for (std::size_t k = 46; k < g.moves.size(); ++k) EXPECT_EQ(r.moves[k].lost, 0) << k + 1;
}

}  // namespace
}  // namespace takro::engine
