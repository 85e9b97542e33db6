// The game's engine against the straightforward one kept as the yardstick: the
// midgame search move for move (square, value, node and evaluation counts, random
// draws), and the solver on its root square, value and per-square scores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/search_fixture.h"
#include "oracle/oracle.h"

namespace takro {
namespace {

using testing::LegalMoves;
using testing::Load;
using testing::Position;
using testing::RandomPositions;
using testing::SearchTest;

class OracleTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    oracle::INITLATO();
    oracle::INITORDMOSSE();
  }
  struct Answer {
    INTEGER value;
    SQUARE move;
    std::uint64_t nodes, evals;
    unsigned nextDraw;  // the random number after the search: same draws taken
    std::string screen;
  };
  template <class Think>
  Answer Run(const Position& p, std::uint32_t seed, Think think) {
    Load(p);
    plat::ResetConsole();
    plat::RandSeed(seed);
    GIOCATORE = p.toMove;
    StartClock();
    oracle::STATS = {};
    BYTE x = 0, y = 0;
    const INTEGER v = think(x, y);
    EXPECT_EQ(C, p.board);
    EXPECT_EQ(TOT, CONTATOT());
    const std::uint64_t nodes = STATS.nodes + oracle::STATS.nodes + STATS.endNodes + oracle::STATS.endNodes;
    const std::uint64_t evals = STATS.evals + oracle::STATS.evals;
    std::string screen;
    for (int row = 1; row <= 50; ++row) screen += Text(1, row, 80) + "\n";
    return {v, {x, y}, nodes, evals, plat::Random(1u << 30), screen};
  }
  // The exact value of each legal move, read from the reference's board display in
  // "Perfect" mode without the cut-off.
  std::vector<int> ExactValues(const Position& p) {
    JUMPON = false;
    ENDCOMPLETE = true;
    Load(p);
    plat::ResetConsole();
    BYTE x, y;
    oracle::PENSAFINEPARTITA(p.toMove, x, y);
    std::vector<int> v;
    for (const SQUARE& s : LegalMoves(p.toMove)) v.push_back(std::stoi(ScoreField(s)));
    return v;
  }
};

struct Mix {
  int liv, count, minDiscs, maxDiscs;
};

TEST_F(OracleTest, MidgameSearchMoveForMove) {
  SHOWPUNT = true;
  RANDOMINFLUENCE = 5;
  // Mostly low levels; a few deep searches.
  const Mix mixes[] = {{1, 10, 5, 60}, {2, 10, 5, 60}, {3, 8, 5, 60}, {4, 4, 8, 56},
                       {5, 3, 10, 54}, {6, 1, 14, 50}, {7, 1, 30, 50}};
  int searches = 0;
  std::uint32_t seed = 1;
  for (const Mix& m : mixes)
    for (BYTE alg = 1; alg <= MAXALG; ++alg)
      for (bool cut : {true, false}) {
        if (!cut && m.liv >= 6) continue;  // full width that deep is too slow for a test
        JUMPON = cut;
        for (const Position& p : RandomPositions(1000 * m.liv + 10 * alg + cut, m.count, m.minDiscs, m.maxDiscs)) {
          SCOPED_TRACE(::testing::Message() << "level " << m.liv << " algorithm " << int(alg) << " cut " << cut);
          ALGORITMO[1] = ALGORITMO[2] = alg;
          ++seed;
          const Answer want = Run(p, seed, [&](BYTE& x, BYTE& y) { return oracle::PENSACOMP(p.toMove, m.liv, x, y); });
          STATS = {};
          const Answer got = Run(p, seed, [&](BYTE& x, BYTE& y) { return Think(p.toMove, m.liv, x, y); });
          ASSERT_EQ(got.value, want.value);
          ASSERT_EQ(got.move, want.move);
          ASSERT_EQ(got.nodes, want.nodes);
          ASSERT_EQ(got.evals, want.evals);
          ASSERT_EQ(got.nextDraw, want.nextDraw);
          ASSERT_EQ(got.screen, want.screen);
          ++searches;
        }
      }
  EXPECT_GT(searches, 250);
}

TEST_F(OracleTest, SolverRootSquareAndValue) {
  SHOWPUNT = true;
  int solves = 0, bounds = 0, stoppedEarly = 0;
  for (const Position& p : RandomPositions(77, 120, 55, 60)) {
    const std::vector<int> exact = ExactValues(p);
    for (bool complete : {true, false})
      for (bool cut : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "complete " << complete << " cut " << cut);
        ENDCOMPLETE = complete;
        JUMPON = cut;
        const Answer want = Run(p, 1, [&](BYTE& x, BYTE& y) { return oracle::PENSAFINEPARTITA(p.toMove, x, y); });
        const Answer got = Run(p, 1, [&](BYTE& x, BYTE& y) { return Solve(p.toMove, x, y); });
        ASSERT_EQ(got.value, want.value);
        ASSERT_EQ(got.move, want.move);
        // Without the cut-off every square shows its exact value; with it, a square
        // worth less than the chosen one shows a bound: at least its exact value and
        // below the chosen square's value.
        const std::vector<SQUARE> moves = LegalMoves(p.toMove);
        const int chosen = -got.value;
        int best = -32000;
        for (std::size_t i = 0; i < moves.size(); ++i) {
          const std::string field = ScoreField(moves[i]);
          if (field == std::string(5, ' ')) {  // "Just win!" stopped before this square
            ASSERT_FALSE(complete);
            ASSERT_GT(best, 0);
            ++stoppedEarly;
            break;
          }
          const int shown = std::stoi(field);
          if (!cut || exact[i] == chosen) {
            ASSERT_EQ(shown, exact[i]) << i;
          } else {
            ASSERT_GE(shown, exact[i]) << i;
            ASSERT_LT(shown, chosen) << i;
            bounds += shown != exact[i];
          }
          best = std::max(best, exact[i]);
        }
        ++solves;
      }
  }
  EXPECT_EQ(solves, 480);
  EXPECT_GT(bounds, 10);
  EXPECT_GT(stoppedEarly, 10);
}

// Deeper endings, where the reference takes long without the cut-off: the root's
// square and value in every mode with the cut-off on.
TEST_F(OracleTest, SolverUpToFourteenEmpties) {
  JUMPON = true;
  const std::vector<Position> all = RandomPositions(78, 7, 50, 53);
  // Two of these the reference solves in a few million nodes: 12 and 14 empties.
  for (const Position& p : {all[1], all[6]})
    for (bool complete : {true, false}) {
      ENDCOMPLETE = complete;
      const Answer want = Run(p, 1, [&](BYTE& x, BYTE& y) { return oracle::PENSAFINEPARTITA(p.toMove, x, y); });
      const Answer got = Run(p, 1, [&](BYTE& x, BYTE& y) { return Solve(p.toMove, x, y); });
      ASSERT_EQ(got.value, want.value);
      ASSERT_EQ(got.move, want.move);
    }
}

}  // namespace
}  // namespace takro
