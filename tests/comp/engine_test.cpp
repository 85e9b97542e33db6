// The engine as any caller has it: the request holds everything it reads, the
// result everything it found, and the caller's stop signal ends the thinking.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "comp/engine.h"
#include "comp/search_fixture.h"
#include "solve/problem_line.h"

namespace takro {
namespace {

using testing::LegalMoves;
using testing::Load;
using testing::Position;
using testing::RandomPositions;
using testing::RefCounts;
using testing::RefRootValues;
using testing::SearchTest;
using testing::SortedOrder;

class EngineTest : public SearchTest {
 protected:
  Engine engine;
  static EngineRequest RequestFor(const Position& p, Method method, int level = 0) {
    EngineRequest r = EngineRequest::OnBoard(p.board, p.toMove);
    r.method = method;
    r.level = level;
    return r;
  }
  static bool Legal(const Position& p, int move) {
    if (move < 0 || move > 63) return false;
    const BITCAMPO b = DACAMPO(p.board);
    return (MOSSEM(b.M[p.toMove], b.M[3 - p.toMove]) >> move) & 1;
  }
};

// Whatever the game's board and settings hold, the engine answers the request
// alone, and leaves them as they were.
TEST_F(EngineTest, TheGamesStateIsNeitherReadNorChanged) {
  struct Case {
    Method method;
    int level;
    bool cut;
  };
  const Case cases[] = {{Method::Search, 1, true}, {Method::Search, 5, false}, {Method::Search, 6, true},
                        {Method::Solve, 0, true},  {Method::Solve, 0, false},  {Method::SolveBest, 0, true}};
  for (const Position& p : RandomPositions(70, 4, 48, 52))
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "method " << int(c.method) << " level " << c.level);
      EngineRequest r = RequestFor(p, c.method, c.level);
      r.cutOff = c.cut;
      r.evaluator = 3;
      Engine::ForgetPositions();
      const EngineResult quiet = engine.Think(r);
      // The game's state as unlike the request as it can be.
      for (const Position& q : RandomPositions(71, 1, 20, 20)) Load(q);
      TOT = 3;
      GIOCATORE = WHITE;
      ALGORITMO[1] = ALGORITMO[2] = 1;
      LIVELLO[1] = LIVELLO[2] = 7;
      JUMPON = !c.cut;
      RANDOMINFLUENCE = 50;
      ENDCOMPLETE = false;
      LIMITE = 1;
      SECONDI = 1000;
      const CAMPOTYPE board = C;
      Engine::ForgetPositions();
      const EngineResult watched = engine.Think(r, display);
      EXPECT_EQ(watched.move, quiet.move);
      EXPECT_EQ(watched.value, quiet.value);
      EXPECT_EQ(watched.nodes, quiet.nodes);
      EXPECT_FALSE(watched.stopped);
      EXPECT_TRUE(Legal(p, watched.move));
      EXPECT_EQ(C, board);
      EXPECT_EQ(TOT, 3);
    }
}

// A stop signal raised by the caller ends the thinking at its next clock step;
// the move is still a legal one.
TEST_F(EngineTest, TheStopSignalEndsTheThinking) {
  const Position p = RandomPositions(72, 1, 44, 44)[0];
  std::atomic<bool> stop{false};
  for (Method m : {Method::Search, Method::Solve, Method::SolveBest}) {
    SCOPED_TRACE(int(m));
    EngineRequest r = RequestFor(p, m, 7);
    r.stop = &stop;
    stop = false;
    const EngineResult whole = engine.Think(r);
    EXPECT_FALSE(whole.stopped);
    stop = true;
    Engine::ForgetPositions();
    const EngineResult stopped = engine.Think(r);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_TRUE(Legal(p, stopped.move));
    EXPECT_LT(stopped.nodes * 10, whole.nodes);
  }
}

// Deeper than the game's seven levels the search goes on as an inner node does at
// the root: the full-width value and the first best move in its sorted order.
TEST_F(EngineTest, DeeperThanTheGamesLevels) {
  for (const Position& p : RandomPositions(73, 4, 55, 56)) {
    Load(p);
    GIOCATORE = p.toMove;
    ALGORITMO[p.toMove] = 4;
    RefCounts rc;
    const std::vector<int> values = RefRootValues(p.toMove, 8, rc);
    const std::vector<int> order = SortedOrder(p.toMove);
    const int best = *std::max_element(values.begin(), values.end());
    const int first = *std::find_if(order.begin(), order.end(), [&](int i) { return values[i] == best; });
    EngineRequest r = RequestFor(p, Method::Search, 8);
    r.cutOff = false;
    r.evaluator = 4;
    const EngineResult out = engine.Think(r);
    EXPECT_EQ(out.value, best);
    const SQUARE m = LegalMoves(p.toMove)[first];
    EXPECT_EQ(out.move, BIT(m.X, m.Y));
  }
}

// The solver's own root for problem sets: the exact value and a best move, or only
// the outcome, counted as problem sets count.
TEST_F(EngineTest, ProblemSetSolves) {
  for (const char* line : {"XXXXOOO-XOOOOOOOXOOXOXOOXXXOXOOOO-XXOXOO--XXOX-O---XXXOO-----X-X X H1 +26 0 14",
                           "XO-------------------------------------------------------------- X ; C1:+64"}) {
    SCOPED_TRACE(line);
    const solve::Problem pr = solve::ParseProblemLine(line).problem;
    EngineRequest r;
    r.black = pr.black;
    r.white = pr.white;
    r.toMove = BLACK;
    r.emptiesToTheWinner = true;
    r.method = Method::SolveBest;
    const EngineResult best = engine.Think(r);
    EXPECT_EQ(best.value, pr.bestScore());
    EXPECT_TRUE(pr.isBest(best.move));
    r.method = Method::SolveOutcome;
    const EngineResult outcome = engine.Think(r);
    EXPECT_GT(outcome.value, 0);
    int listed = 0;
    EXPECT_TRUE(pr.scoreOf(outcome.move, listed) ? listed > 0 : true);
  }
}

}  // namespace
}  // namespace takro
