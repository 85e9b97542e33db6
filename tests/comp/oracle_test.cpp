// The game's engine against the straightforward one kept as the yardstick: the
// midgame search move for move (square, value, node and evaluation counts, random
// draws), and the solver on its root square, value and per-square scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comp/search_fixture.h"
#include "comp/solver.h"
#include "oracle/oracle.h"
#include "solve/problem_line.h"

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
  // What the board shows of each legal move (exact: their exact values) once the
  // game's solve has chosen the value chosen: without the cut-off every square its
  // exact value; with it, a square worth less than the chosen one a bound, at least
  // its exact value and below the chosen one. Counts the bounds, and the solves that
  // "Just win!" ended before the last square.
  void ExpectShownValues(const std::vector<SQUARE>& moves, const std::vector<int>& exact, int chosen, bool complete,
                         bool cut, int& bounds, int& stoppedEarly) {
    int best = -32000;
    for (std::size_t i = 0; i < moves.size(); ++i) {
      const std::string field = ScoreField(moves[i]);
      if (field == std::string(5, ' ')) {  // "Just win!" stopped before this square
        ASSERT_FALSE(complete);
        ASSERT_GT(best, 0);
        ++stoppedEarly;
        return;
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
        ExpectShownValues(LegalMoves(p.toMove), exact, -got.value, complete, cut, bounds, stoppedEarly);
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


// Endings of 14 to 18 empty squares in which two or more squares reach the best
// value (or where "Just win!" plays another square than "Perfect"), with each
// square's value as the game counts it (the empty squares of a game ended early
// count for nobody).
struct TiedEnding {
  const char* line;
  bool quick;  // solved by the straightforward engine in a few thousand positions
};
constexpr TiedEnding kTiedEndings[] = {
    // 14 empty squares, two squares win by 8; three win.
    {"OOOO-OOO-XOXOXO-X-XOXO-O-XXXOOO-OOXOXO--OOOOXO--OOOOXOX-XXXXXO-- X ; a4:+8; e1:+8; g3:+0; g5:-4; g6:-4; "
     "g8:+2; h2:-2; h4:-6;",
     false},
    // 14 empty squares, two squares win by 32, and three more by less.
    {"XXXXXXXXXXXXXXX-OOXXXXOXOOOXXXX-O-OOXX-XOOOOX----OOOOX--OOO---X- X ; a7:-10; b5:+32; d8:+28; e8:+32; "
     "h2:+30; h4:+26;",
     false},
    // 15 empty squares, no win: two squares lose by 22.
    {"XXX------XX-O---OOXXO-X-OOXXOO-OOXOOXOOOX-OXOXOOXXOXOOXOO-OXOOOO O ; b6:-22; d1:-22; d2:-24; f2:-24; "
     "h2:-28;",
     false},
    // 16 empty squares, both squares lose by 24.
    {"XOOOOO--XOXXX--XXOOXXXXXXOXOXXXXXXXXXX-XXXXXX----X-XXX--X-XO--X- X ; e8:-24; g1:-24;", false},
    // 17 empty squares, two squares win by 58, the first winning square by 19.
    {"X------OX---O-OOXXX--OOO-XXOOOOO--XOOOOO-XOOOOOOXOOOOOOO-OOOOOOO O ; a4:+19; a5:+58; a6:+58; b2:+34; "
     "b5:+23; c2:+40;",
     false},
    // 17 empty squares, both squares win, the first in board order by less.
    {"OOOOOOO-OOOOOO--OOOOOO--OOOOOOXXOOOOOO--OOOOO-O-OOOO-O---OOO---- O ; h3:+43; h5:+44;", true},
    // 18 empty squares, three squares win by 50.
    {"OOOOO---OOOOOOXXOOOOO-X-OOOOOOX-OOOOO---OOOOOX--O-O-X-X-OOO--X-X O ; e8:+50; g6:+50; h4:+50;", true},
};

#if defined(__SANITIZE_ADDRESS__)
#define TAKRO_ORACLE_SLOW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAKRO_ORACLE_SLOW 1
#endif
#endif

class TiedEndingTest : public OracleTest, public ::testing::WithParamInterface<TiedEnding> {};

// Far from the end the solver's root tests its first square from a guess, tests a
// tied square again for the first in board order, and in "Just win!" walks the
// squares for a win before it solves: its square and value against the
// straightforward engine in each of the four modes, each from an empty table.
// Without the cut-off that engine is a full minimax, out of reach this far from
// the end; its answer is then the one its own exact values of the squares give,
// each square's position solved with the cut-off, which never cuts at its root.
TEST_P(TiedEndingTest, SquareAndValueInEveryMode) {
#ifdef TAKRO_ORACLE_SLOW
  if (!GetParam().quick) GTEST_SKIP() << "the straightforward engine takes minutes here under AddressSanitizer";
#endif
  const solve::Problem problem = solve::ParseProblemLine(GetParam().line).problem;
  BITCAMPO masks;
  masks.M[BLACK] = problem.black;
  masks.M[WHITE] = problem.white;
  const Position p{BoardOf(masks), static_cast<BYTE>(problem.blackToMove ? BLACK : WHITE)};
  const BYTE other = static_cast<BYTE>(3 - p.toMove);
  Load(p);
  const std::vector<SQUARE> moves = LegalMoves(p.toMove);
  ASSERT_GE(CONTATOT(), 46);
  ASSERT_LE(CONTATOT(), 50);
  std::vector<int> exact;
  JUMPON = true;
  ENDCOMPLETE = true;
  for (const SQUARE& m : moves) {
    Load(p);
    METTIPEDINA(m.X, m.Y, p.toMove);
    TOT = CONTATOT();
    BYTE x, y;
    exact.push_back(oracle::PENSAFINEPARTITA(other, x, y));
    int listed = 0;
    ASSERT_TRUE(problem.scoreOf(BIT(m.X, m.Y), listed));
    EXPECT_EQ(exact.back(), listed) << int(m.X) << "," << int(m.Y);
  }
  // Squares tied at the best value, or else the first winning square below the best.
  const int best = *std::max_element(exact.begin(), exact.end());
  const auto firstWin = std::find_if(exact.begin(), exact.end(), [](int v) { return v > 0; });
  ASSERT_TRUE(std::count(exact.begin(), exact.end(), best) >= 2 || (firstWin != exact.end() && *firstWin < best));

  SHOWPUNT = true;
  for (bool complete : {true, false})
    for (bool cut : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "complete " << complete << " cut " << cut);
      ENDCOMPLETE = complete;
      JUMPON = cut;
      INTEGER wantValue;
      SQUARE wantMove;
      if (cut) {
        const Answer want = Run(p, 1, [&](BYTE& x, BYTE& y) { return oracle::PENSAFINEPARTITA(p.toMove, x, y); });
        wantValue = want.value;
        wantMove = want.move;
      } else {
        // The first winning square in board order in "Just win!", else the first of the best.
        auto pick = complete ? exact.end() : std::find_if(exact.begin(), exact.end(), [](int v) { return v > 0; });
        if (pick == exact.end()) pick = std::max_element(exact.begin(), exact.end());
        wantValue = static_cast<INTEGER>(-*pick);
        wantMove = moves[pick - exact.begin()];
      }
      SVUOTATT();
      const Answer got = Run(p, 1, [&](BYTE& x, BYTE& y) { return Solve(p.toMove, x, y); });
      ASSERT_EQ(got.value, wantValue);
      ASSERT_EQ(got.move, wantMove);
      int bounds = 0, stoppedEarly = 0;
      ExpectShownValues(moves, exact, -got.value, complete, cut, bounds, stoppedEarly);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, TiedEndingTest, ::testing::ValuesIn(kTiedEndings));

}  // namespace
}  // namespace takro
