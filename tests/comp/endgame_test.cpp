#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "comp/search_fixture.h"
#include "comp/solver.h"
#include "screen/thinking.h"
#include "comp/ffo.h"

namespace takro {
namespace {

using testing::LegalMoves;
using testing::Load;
using testing::Position;
using testing::RandomPositions;
using testing::RefCounts;
using testing::RefSolveRoot;
using testing::SearchTest;

class EndgameTest : public SearchTest {};

// Positions with 4 to 9 empty squares.
std::vector<Position> Endings(std::uint32_t seed, int count) { return RandomPositions(seed, count, 55, 60); }

TEST_F(EndgameTest, PerfectPlayMatchesPlainMinimax) {
  RefCounts total;
  for (bool cut : {false, true})
    for (const Position& p : Endings(10, 16)) {
      SCOPED_TRACE(cut);
      Load(p);
      RefCounts rc;
      const std::vector<int> values = RefSolveRoot(p.toMove, rc);
      const auto best = std::max_element(values.begin(), values.end());  // first of the greatest
      const SQUARE expected = LegalMoves(p.toMove)[best - values.begin()];
      if (!cut) total.passes += rc.passes, total.gameEnds += rc.gameEnds;
      const CAMPOTYPE board = C;
      const BYTE tot = TOT;
      JUMPON = cut;
      BYTE x = 0, y = 0;
      EXPECT_EQ(Solve(p.toMove, x, y), -*best);
      EXPECT_EQ((SQUARE{x, y}), expected);
      EXPECT_EQ(C, board);
      EXPECT_EQ(TOT, tot);
    }
  EXPECT_GT(total.passes, 10);
  EXPECT_GT(total.gameEnds, 100);
}

TEST_F(EndgameTest, JustWinTakesTheFirstWinningSquare) {
  ENDCOMPLETE = false;
  int firstWinNotBest = 0, noWin = 0;
  for (bool cut : {false, true})
    for (const Position& p : Endings(20, 24)) {
      Load(p);
      RefCounts rc;
      const std::vector<int> values = RefSolveRoot(p.toMove, rc);
      const std::vector<SQUARE> moves = LegalMoves(p.toMove);
      auto pick = std::find_if(values.begin(), values.end(), [](int v) { return v > 0; });
      if (pick == values.end()) {
        pick = std::max_element(values.begin(), values.end());
        ++noWin;
      } else if (*pick != *std::max_element(values.begin(), values.end())) {
        ++firstWinNotBest;
      }
      JUMPON = cut;
      BYTE x = 0, y = 0;
      EXPECT_EQ(Solve(p.toMove, x, y), -*pick);
      EXPECT_EQ((SQUARE{x, y}), moves[pick - values.begin()]);
      EXPECT_EQ(TOT, CONTATOT());
    }
  EXPECT_GT(firstWinNotBest, 0);
  EXPECT_GT(noWin, 0);
}

TEST_F(EndgameTest, EmptySquaresCountForNobody) {
  // The game is over: 30 Black, 28 White, 6 empty squares, no move for either side.
  const char* rows[8] = {"XOOOOXOO", "XXOOOOOO", "XOXOOOOX", ".XX.XX.O",
                         "XXOXXOOO", "XOXXOXOO", ".XX.XX.X", "XXXXXOXO"};
  C = testing::Board(rows);
  TOT = CONTATOT();
  ASSERT_FALSE(CISONOMOSSE(BLACK) || CISONOMOSSE(WHITE));
  const BITCAMPO b = DACAMPO(C);
  // Valued from the side to move, whatever the window.
  for (int alpha : {-65, 1, 5})
    for (int beta : {-5, 3, 65}) {
      if (alpha >= beta) continue;
      const int black = RISOLVI(b.M[BLACK], b.M[WHITE], alpha, beta);
      EXPECT_TRUE(black == 2 || (black <= alpha && 2 <= alpha) || (black >= beta && 2 >= beta)) << black;
      EXPECT_EQ(RISOLVI(b.M[WHITE], b.M[BLACK], -65, 65), -2);
    }
}

TEST_F(EndgameTest, TheMoveThatFillsTheBoard) {
  // Only (1,1) is empty; Black's move there ends the game.
  const char* rows[8] = {".OOOOOOX", "OXOXOXOX", "XOXOXOXO", "OOXXOOXX",
                         "XXOOXXOO", "OXOXOXOX", "XOXOXOXO", "OOOOXXXX"};
  const CAMPOTYPE start = testing::Board(rows);
  C = start;
  METTIPEDINA(1, 1, BLACK);
  const int finalCount = CONTA(BLACK) - CONTA(WHITE);
  const BITCAMPO full = DACAMPO(C);
  EXPECT_EQ(RISOLVI(full.M[WHITE], full.M[BLACK], -65, 65), -finalCount);
  for (bool cut : {false, true})
    for (bool complete : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "cut " << cut << " complete " << complete);
      C = start;
      TOT = CONTATOT();
      JUMPON = cut;
      ENDCOMPLETE = complete;
      BYTE x = 0, y = 0;
      EXPECT_EQ(Solve(BLACK, x, y), -finalCount);
      EXPECT_EQ((SQUARE{x, y}), (SQUARE{1, 1}));
      EXPECT_EQ(C, start);
    }
}

TEST_F(EndgameTest, EscBeforeTheSolveStillGivesAMove) {
  const Position p = Endings(30, 1)[0];
  Load(p);
  tb.key(plat::KEY_ESC);
  BYTE x = 0, y = 0;
  EXPECT_EQ(Solve(p.toMove, x, y), 0);
  EXPECT_TRUE(stopped);
  EXPECT_EQ((SQUARE{x, y}), LegalMoves(p.toMove)[0]);
  EXPECT_EQ(TOT, CONTATOT());
}

TEST_F(EndgameTest, EscDuringTheFirstSquare) {
  // Every later square scores 0: the second square wins if the first one's partial
  // value is below 0, else the first square stays with its partial value. The keyboard is polled at the root and then once in 1024
  // nodes; Esc comes at a chosen poll while the first square is searched.
  SHOWPUNT = true;
  int tookSecond = 0, keptFirst = 0, n = 0;
  for (const Position& p : RandomPositions(31, 12, 40, 41)) {
    Load(p);
    const std::vector<SQUARE> moves = LegalMoves(p.toMove);
    if (moves.size() < 2) continue;
    plat::ResetConsole();
    tb.clearScript();
    tb.after(2 + 7 * (n++ % 4)).key(plat::KEY_ESC);
    BYTE x = 0, y = 0;
    const INTEGER v = Solve(p.toMove, x, y);
    ASSERT_TRUE(stopped);
    const int partial = std::stoi(ScoreField(moves[0]));
    for (std::size_t i = 1; i < moves.size(); ++i) EXPECT_EQ(ScoreField(moves[i]), "    0");
    if (partial < 0) {
      ++tookSecond;
      EXPECT_EQ((SQUARE{x, y}), moves[1]);
      EXPECT_EQ(v, 0);
    } else {
      ++keptFirst;
      EXPECT_EQ((SQUARE{x, y}), moves[0]);
      EXPECT_EQ(v, -partial);
    }
    EXPECT_EQ(TOT, CONTATOT());
  }
  // Fastest-first order spends the first square's nodes on its best reply, so the
  // partial value is seldom below 0; the rule is checked whichever way it falls.
  EXPECT_EQ(tookSecond + keptFirst, 12);
  EXPECT_GT(keptFirst, 0);
}

// The thinking display with a stop at its n-th clock step, as Esc or the time
// limit would stop the thinking there.
class StopAtClockStep : public ThinkingDisplay {
 public:
  long steps = 0, stopAt = 0;  // 0: never stops
  bool OROLOGIO(WORD LIMITE) override {
    const bool stop = ThinkingDisplay::OROLOGIO(LIMITE);
    return ++steps == stopAt || stop;
  }
};

// Stopped anywhere in its course, in each mode, the solve plays a legal move; what
// its root had found out holds (every bound on the right side of the exact value),
// and the move played is never worse than the best square it had settled, nor
// always the first legal square.
TEST_F(EndgameTest, AStopKeepsWhatTheRootFoundOut) {
  struct Mode {
    bool cut, complete;
  };
  const Mode modes[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  int settled[4] = {}, notFirst[4] = {}, cases = 0;
  for (const Position& p : RandomPositions(33, 3, 48, 49)) {
    Load(p);
    const std::vector<SQUARE> moves = LegalMoves(p.toMove);
    const BITCAMPO b = DACAMPO(C);
    int exact[64];
    for (const SQUARE& m : moves) {
      const int sq = BIT(m.X, m.Y);
      const BITCAMPO d = AfterMove(b, p.toMove, MASK{1} << sq);
      exact[sq] = -RISOLVI(d.M[3 - p.toMove], d.M[p.toMove], -65, 65);
    }
    for (int k = 0; k < 4; ++k) {
      JUMPON = modes[k].cut;
      ENDCOMPLETE = modes[k].complete;
      StopAtClockStep stopper;
      Watch(stopper);
      SVUOTATT();
      BYTE x = 0, y = 0;
      Solve(p.toMove, x, y);
      const long whole = stopper.steps;
      for (int part = 1; part <= 6; ++part) {
        SCOPED_TRACE(::testing::Message() << "cut " << modes[k].cut << " complete " << modes[k].complete
                                          << " stopped at step " << 1 + (whole - 1) * part / 7 << " of " << whole);
        Load(p);
        SVUOTATT();
        stopper.steps = 0;
        stopper.stopAt = 1 + (whole - 1) * part / 7;
        Solve(p.toMove, x, y);
        ASSERT_TRUE(stopped);
        ASSERT_TRUE(C(x, y) == EMPTY && ISLEGALMOSSA(x, y, p.toMove));
        EXPECT_EQ(C, p.board);
        EXPECT_EQ(TOT, CONTATOT());
        const int played = BIT(x, y);
        const RootBounds& found = GAMEENGINE().SolvedMoves();
        int bestSettled = -100;
        for (const SQUARE& m : moves) {
          const int sq = BIT(m.X, m.Y);
          EXPECT_LE(found.low[sq], exact[sq]) << sq;
          EXPECT_GE(found.high[sq], exact[sq]) << sq;
          if (found.Exact(sq)) bestSettled = std::max(bestSettled, exact[sq]);
        }
        ++cases;
        notFirst[k] += moves[0].X != x || moves[0].Y != y;
        if (bestSettled == -100) continue;
        ++settled[k];
        EXPECT_GE(exact[played], bestSettled);
      }
      Watch(display);
    }
  }
  EXPECT_EQ(cases, 72);
  for (int k = 0; k < 4; ++k) {
    EXPECT_GE(settled[k], 3) << k;
    EXPECT_GE(notFirst[k], 3) << k;
  }
}

TEST_F(EndgameTest, TimeLimitOnceIn1024Nodes) {
  // 20 empty squares: far more nodes than the six clock steps the limit needs.
  const Position p = RandomPositions(40, 1, 44, 44)[0];
  Load(p);
  LIMITE = 5;
  long reads = 0;
  tb.onClockRead = [&](plat::ScriptedBackend& b) {
    ++reads;
    b.advanceMs(1000);
  };
  BYTE x = 0, y = 0;
  Solve(p.toMove, x, y);
  tb.onClockRead = nullptr;
  EXPECT_TRUE(stopped);
  EXPECT_EQ(SECONDI, 6);
  EXPECT_LE(reads, 8);  // stopped soon after the limit, not at the end of the solve
  EXPECT_TRUE(C(x, y) == EMPTY && ISLEGALMOSSA(x, y, p.toMove));
  EXPECT_EQ(Text(kTimeSeconds, 4), Padded(SECONDI, 3) + "\"");
}

// With the cut-off a square worth less than the best shows one below the best in
// "Perfect" (how far below its own tests found it is not shown); in "Just win!" a
// square that does not win shows 0, up to the first that wins, and without a win
// the squares show as in "Perfect".
TEST_F(EndgameTest, WithTheCutOffTheBoardShowsWhatEverySolveKnows) {
  SHOWPUNT = true;
  JUMPON = true;
  int below = 0, notWinning = 0, withoutWin = 0;
  for (const Position& p : RandomPositions(51, 16, 48, 50))
    for (bool complete : {true, false}) {
      ENDCOMPLETE = complete;
      Load(p);
      plat::ResetConsole();
      const BITCAMPO b = DACAMPO(C);
      const std::vector<SQUARE> moves = LegalMoves(p.toMove);
      std::vector<int> exact;
      for (const SQUARE& m : moves) {
        const BITCAMPO d = AfterMove(b, p.toMove, SQ(m.X, m.Y));
        exact.push_back(-RISOLVI(d.M[3 - p.toMove], d.M[p.toMove], -65, 65));
      }
      const int best = *std::max_element(exact.begin(), exact.end());
      BYTE x = 0, y = 0;
      const int chosen = -Solve(p.toMove, x, y);
      const bool asPerfect = complete || best <= 0;
      withoutWin += !complete && best <= 0;
      for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "complete " << complete << " square " << i);
        if (asPerfect) {
          EXPECT_EQ(ScoreField(moves[i]), Padded(exact[i] == chosen ? chosen : chosen - 1, 5));
          below += exact[i] < chosen - 1;
        } else {
          EXPECT_EQ(ScoreField(moves[i]), Padded(exact[i] > 0 ? exact[i] : 0, 5));
          notWinning += exact[i] < 0;
          if (exact[i] > 0) break;  // the first that wins: the rest are not tried
        }
      }
    }
  EXPECT_GT(below, 10);
  EXPECT_GE(notWinning, 2);
  EXPECT_GT(withoutWin, 0);
}

TEST_F(EndgameTest, RootScoresOnTheBoard) {
  SHOWPUNT = true;
  const Position p = Endings(50, 1)[0];
  Load(p);
  RefCounts rc;
  const std::vector<int> values = RefSolveRoot(p.toMove, rc);
  const std::vector<SQUARE> moves = LegalMoves(p.toMove);
  ASSERT_GE(moves.size(), 2u);
  BYTE x = 0, y = 0;
  const INTEGER result = Solve(p.toMove, x, y);
  int best = -32000, lastBest = -1;
  std::vector<bool> wasBest(moves.size());
  for (std::size_t i = 0; i < moves.size(); ++i)
    if (values[i] > best) {
      best = values[i];
      wasBest[i] = true;
      lastBest = static_cast<int>(i);
    }
  EXPECT_EQ(result, -best);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE(i);
    const plat::Cell& cell = ScoreCell(moves[i]);
    EXPECT_EQ(cell.bg, plat::GREEN);
    EXPECT_EQ(ScoreField(moves[i]), Padded(values[i], 5));
    EXPECT_EQ(cell.fg, static_cast<int>(i) == lastBest ? plat::WHITE
                       : wasBest[i]                   ? plat::YELLOW
                                                      : plat::LIGHTGREEN);
  }
  EXPECT_EQ(Text(kValueLabel, 4), "Best");
  EXPECT_EQ(Text(kBestValue, 10), "    " + Padded(best, 3) + "   ");
  EXPECT_EQ(plat::CellAt(63, 33).fg, plat::LIGHTCYAN);
  EXPECT_EQ(Text(kThoughtLabel, 17), std::string(17, ' '));  // no progress line in the endgame
  EXPECT_EQ(plat::CurrentBackground(), plat::BLACK);
}

// The quickest of the published problems (#40, 20 empty squares): the exact score,
// and a move that reaches it. The benchmark solves all ten.
TEST_F(EndgameTest, PublishedProblem) {
  const testing::FFO& f = testing::kFFO[0];
  C = testing::FFOBOARD(f);
  TOT = CONTATOT();
  JUMPON = true;
  BYTE x = 0, y = 0;
  EXPECT_EQ(-Solve(f.toMove, x, y), f.score);
  EXPECT_TRUE(testing::FFOBEST(f, x, y)) << int(x) << "," << int(y);
  EXPECT_EQ(C, testing::FFOBOARD(f));
}

// The solver has a copy for every processor, one for processors with more bit and
// vector instructions, and one for those that also gather and scatter bits quickly;
// the best one runs wherever it can, so the others are held to it here, value and
// positions visited alike.
std::vector<SolverCopy> CopiesHere() {
  std::vector<SolverCopy> copies = {SolverCopy::Common};
  if (BestSolverCopy() >= SolverCopy::Vector) copies.push_back(SolverCopy::Vector);
  if (BestSolverCopy() >= SolverCopy::Gather) copies.push_back(SolverCopy::Gather);
  return copies;
}

TEST_F(EndgameTest, EveryCopyOfTheSolverAgrees) {
  STATSTYPE& STATS = UNWATCHED.STATS;  // the solver called by itself counts there
  int solves = 0;
  std::uint64_t nodes = 0;
  for (const Position& p : RandomPositions(91, 8, 48, 51)) {
    Load(p);
    const BITCAMPO b = DACAMPO(C);
    const MASK P = b.M[p.toMove], O = b.M[3 - p.toMove];
    for (int window : {0, 1, 2}) {
      const int alpha = window == 0 ? -65 : window == 1 ? -1 : 9, beta = window == 0 ? 65 : alpha + 1;
      int want = 0;
      std::uint64_t visited = 0, leaves = 0;
      for (SolverCopy copy : CopiesHere()) {
        UseSolverCopy(copy);
        SVUOTATT();
        STATS = {};
        const int got = RISOLVI(P, O, alpha, beta);
        nodes += STATS.endNodes;
        if (copy == SolverCopy::Common) {
          want = got, visited = STATS.endNodes, leaves = STATS.endLeaves;
          continue;
        }
        const auto where = ::testing::Message() << "copy " << int(copy) << ", window " << alpha << " " << beta;
        ASSERT_EQ(got, want) << where;
        // The same moves in the same order: the same positions visited.
        ASSERT_EQ(STATS.endNodes, visited) << where;
        ASSERT_EQ(STATS.endLeaves, leaves) << where;
      }
      ++solves;
    }
  }
  UseSolverCopy(BestSolverCopy());
  EXPECT_EQ(solves, 24);
  EXPECT_GT(nodes, 1000000u);  // deep enough to go through the table and the ordering
}

// Perft on the solver's move finder and flips, in every copy, against the published
// counts from the opening position: passes from 9 plies, finished games from 10.
TEST_F(EndgameTest, PerftOfEveryCopyMatchesPublishedCounts) {
  const std::uint64_t published[] = {1, 4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005288, 24571284};
  INITCAMPO(C);
  const BITCAMPO b = DACAMPO(C);
  for (SolverCopy copy : CopiesHere()) {
    UseSolverCopy(copy);
    for (int plies = 0; plies <= 10; ++plies)
      EXPECT_EQ(Perft(b.M[BLACK], b.M[WHITE], plies), published[plies]) << plies << " plies, copy " << int(copy);
  }
  UseSolverCopy(BestSolverCopy());
}

}  // namespace
}  // namespace takro

namespace takro {
namespace {

// The solver's table is run state: a new run solves as the program's first run
// does, not with what an earlier run left in the table.
TEST_F(EndgameTest, ANewRunFindsTheSolversTableEmpty) {
  const Position p = RandomPositions(92, 1, 46, 46)[0];
  const auto solve = [&] {
    Load(p);
    BYTE x = 0, y = 0;
    Solve(p.toMove, x, y);
    return STATS.endNodes;
  };
  SVUOTATT();  // what earlier tests of the solver's search below the root left
  ResetSharedState();
  SetUp();  // settings and tables as the fixture gives them
  const std::uint64_t fresh = solve();
  const std::uint64_t warm = solve();
  ASSERT_LT(warm, fresh);  // the first solve's positions help the second
  for (int i = 0; i < 3; ++i) solve();
  ResetSharedState();
  SetUp();
  EXPECT_EQ(solve(), fresh);
}

}  // namespace
}  // namespace takro
