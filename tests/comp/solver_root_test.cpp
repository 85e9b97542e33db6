#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "comp/search_fixture.h"
#include "comp/solver.h"
#include "comp/deep_extremes.h"
#include "comp/wipeouts.h"
#include "solve/problem_line.h"

namespace takro {
namespace {

using testing::Load;
using testing::Position;
using testing::RandomPositions;

class SolverRootTest : public testing::SearchTest {
 protected:
  void TearDown() override {
    EmptiesToTheWinner(false);
    SearchTest::TearDown();
  }
};

// Plain negamax on the masks, the game ended with empty squares counted either way.
int Plain(MASK P, MASK O, bool toTheWinner, bool passed = false) {
  MASK m = MOSSEM(P, O);
  if (!m) {
    if (passed) {  // neither side can move
      const int d = CONTABIT(P) - CONTABIT(O), e = CONTABIT(~(P | O));
      return toTheWinner && d != 0 ? (d > 0 ? d + e : d - e) : d;
    }
    return -Plain(O, P, toTheWinner, true);
  }
  int best = -65;
  for (; m; m &= m - 1) {
    const MASK s = m & (0 - m), f = FlipsOf(s, P, O);
    best = std::max(best, -Plain(O & ~f, P | f | s, toTheWinner));
  }
  return best;
}

// What the root found out about its squares against their exact values (-100: not
// a legal square): the exact value where it reaches the best, else bounds around
// the exact value, the upper one below the best; a square counts at least its exact
// value. Gives how many were bounds rather than exact.
int ExpectRootValues(const std::vector<int>& exact, const RootBounds& known, int best) {
  int bounds = 0;
  for (int sq = 0; sq < 64; ++sq) {
    if (exact[sq] == -100) continue;
    EXPECT_LE(known.low[sq], exact[sq]) << sq;
    EXPECT_GE(known.high[sq], exact[sq]) << sq;
    if (exact[sq] == best) {
      EXPECT_TRUE(known.Exact(sq)) << sq;
    } else {
      EXPECT_GE(known.Counted(sq), exact[sq]) << sq;
      EXPECT_LT(known.high[sq], best) << sq;
      bounds += !known.Exact(sq);
    }
  }
  return bounds;
}

// Every square's exact value and the root's answer: the best value, the first
// square in board order that reaches it, and per square its exact value where it
// reaches it, else a value from its exact one up to below the best.
TEST_F(SolverRootTest, FirstSquareOfTheBestInBoardOrder) {
  int ties = 0, bounds = 0;
  for (bool toTheWinner : {false, true})
    for (const Position& p : RandomPositions(61, 40, 56, 58)) {
      Load(p);
      EmptiesToTheWinner(toTheWinner);
      const BITCAMPO b = DACAMPO(C);
      const MASK P = b.M[p.toMove], O = b.M[3 - p.toMove];
      std::vector<int> exact(64, -100);
      int best = -65, first = 64, reaching = 0;
      for (MASK m = MOSSEM(P, O); m; m &= m - 1) {
        const MASK s = m & (0 - m), f = FlipsOf(s, P, O);
        exact[PRIMOBIT(s)] = -Plain(O & ~f, P | f | s, toTheWinner);
      }
      for (int sq = 0; sq < 64; ++sq)
        if (exact[sq] > best) best = exact[sq], first = sq;
      for (int sq = 0; sq < 64; ++sq) reaching += exact[sq] == best;
      ties += reaching > 1;
      for (bool ordered : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "empties to the winner " << toTheWinner << " ordered " << ordered);
        SVUOTATT();
        int mossa = -1;
        RootBounds known;
        const int v = RISOLVIRADICE(P, O, -65, 65, mossa, ordered ? &known : nullptr, ordered);
        ASSERT_EQ(v, best);
        ASSERT_EQ(v, Plain(P, O, toTheWinner));
        ASSERT_EQ(exact[mossa], best);
        if (!ordered) continue;
        ASSERT_EQ(mossa, first);
        bounds += ExpectRootValues(exact, known, best);
      }
    }
  EXPECT_GT(ties, 10);
  EXPECT_GT(bounds, 10);
}

// Far from the end the root values its first square by tests of one value each
// from a guess rather than with the window: in every kind of window it answers as
// the solve below the root does, in either count (the game's allows odd values).
TEST_F(SolverRootTest, DeepRootAnswersAsTheWholeWindowDoes) {
  for (bool toTheWinner : {false, true})
    for (const Position& p : RandomPositions(63, 4, 46, 50)) {
      Load(p);
      EmptiesToTheWinner(toTheWinner);
      const BITCAMPO b = DACAMPO(C);
      const MASK P = b.M[p.toMove], O = b.M[3 - p.toMove];
      ASSERT_GE(CONTABIT(~(P | O)), 14);
      SVUOTATT();
      const int exact = RISOLVI(P, O, -65, 65);
      std::vector<int> child(64, -100);
      for (MASK m = MOSSEM(P, O); m; m &= m - 1) {
        const MASK s = m & (0 - m), f = FlipsOf(s, P, O);
        child[PRIMOBIT(s)] = -RISOLVI(O & ~f, P | f | s, -65, 65);
      }
      const auto clamp = [](int v) { return std::clamp(v, -65, 65); };
      const std::pair<int, int> windows[] = {{-65, 65},
                                             {clamp(exact - 5), clamp(exact + 5)},
                                             {clamp(exact - 14), clamp(exact - 4)},
                                             {clamp(exact + 4), clamp(exact + 14)},
                                             {clamp(exact), clamp(exact + 3)}};
      for (const auto& [lo, hi] : windows) {
        SCOPED_TRACE(::testing::Message() << "to the winner " << toTheWinner << " value " << exact << " window ("
                                          << lo << ", " << hi << ")");
        SVUOTATT();
        int mossa = -1;
        const int v = RISOLVIRADICE(P, O, lo, hi, mossa);
        if (exact <= lo) {
          EXPECT_LE(v, lo);
          EXPECT_GE(v, exact);
        } else if (exact >= hi) {
          EXPECT_GE(v, hi);
          EXPECT_LE(v, exact);
          ASSERT_TRUE(mossa >= 0 && mossa < 64);
          EXPECT_GE(child[mossa], hi);
        } else {
          EXPECT_EQ(v, exact);
          ASSERT_TRUE(mossa >= 0 && mossa < 64);
          EXPECT_EQ(child[mossa], exact);
        }
      }
      // The game's way: ties to the first square in board order, every square valued.
      SVUOTATT();
      int mossa = -1;
      RootBounds known;
      EXPECT_EQ(RISOLVIRADICE(P, O, -65, 65, mossa, &known, true), exact);
      EXPECT_EQ(mossa, static_cast<int>(std::find(child.begin(), child.end(), exact) - child.begin()));
      ExpectRootValues(child, known, exact);
    }
}

// A window: beyond it the root still says on which side and with which square.
TEST_F(SolverRootTest, WinDrawOrLossWindow) {
  for (const Position& p : RandomPositions(62, 30, 52, 54)) {
    Load(p);
    const BITCAMPO b = DACAMPO(C);
    const MASK P = b.M[p.toMove], O = b.M[3 - p.toMove];
    const int exact = RISOLVI(P, O, -65, 65);
    int mossa = -1;
    const int v = RISOLVIRADICE(P, O, -1, 1, mossa);
    ASSERT_EQ((v > 0) - (v < 0), (exact > 0) - (exact < 0));
    if (v == 0) {
      ASSERT_EQ(exact, 0);
    }
    const MASK s = MASK{1} << mossa, f = FlipsOf(s, P, O);
    ASSERT_TRUE(MOSSEM(P, O) & s);
    const int child = -RISOLVI(O & ~f, P | f | s, -65, 65);
    ASSERT_EQ((child > 0) - (child < 0), (exact > 0) - (exact < 0));
  }
}

// A wipe-out many moves deep at 33-36 empty squares: found by the short search that
// comes first, in a few thousand nodes, where an ordinary solve takes minutes. An
// independent solver agrees on every value and move.
TEST_F(SolverRootTest, ForcedWipeOutAtOnce) {
  STATSTYPE& STATS = UNWATCHED.STATS;  // the solver called by itself counts there
  EmptiesToTheWinner(true);
  for (const char* line : testing::kWipeOuts) {
    SCOPED_TRACE(line);
    const solve::Problem p = solve::ParseProblemLine(line).problem;
    STATS = {};
    int mossa = -1;
    EXPECT_EQ(RISOLVIRADICE(p.black, p.white, -65, 65, mossa), 64);
    EXPECT_TRUE(p.isBest(mossa)) << SquareName(mossa);
    EXPECT_LT(STATS.endNodes, 10000u);
    // Not within five plies: the deepening had to go further.
    EXPECT_EQ(ANNIENTA(p.black, p.white, 5, 1u << 30), -1);
    EXPECT_EQ(ANNIENTA(p.black, p.white, 15, 1u << 30), mossa);
  }
}

#if defined(__SANITIZE_ADDRESS__)
#define TAKRO_SOLVER_SLOW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAKRO_SOLVER_SLOW 1
#endif
#endif

// Far from the end with an extreme value, beyond the reach of the short wipe-out
// search: the root's tests go straight for the wipe-out and find the value an
// independent engine found, for either side to move. (Under AddressSanitizer only
// the positions settled at once: the deep ones take minutes there.)
TEST_F(SolverRootTest, DeepExtremeValues) {
  EmptiesToTheWinner(true);
  int deep = 0;
  for (const testing::DeepExtreme& d : testing::kDeepExtremes) {
    SCOPED_TRACE(d.line);
    const solve::Problem p = solve::ParseProblemLine(d.line).problem;
    const int empties = CONTABIT(~(p.black | p.white));
    ASSERT_GE(empties, 30);
    ASSERT_LE(empties, 36);
    ASSERT_GE(std::abs(p.bestScore()), 50);
#ifdef TAKRO_SOLVER_SLOW
    if (d.deep) continue;
#endif
    const MASK P = p.blackToMove ? p.black : p.white, O = p.blackToMove ? p.white : p.black;
    SVUOTATT();
    int mossa = -1;
    EXPECT_EQ(RISOLVIRADICE(P, O, -65, 65, mossa), p.bestScore());
    deep += d.deep;
  }
#ifndef TAKRO_SOLVER_SLOW
  EXPECT_GE(deep, 2);
  // After the best move of the 30-empty one, from the other side: the guess is near
  // a wipe-out but there is none, and the tests go on from the guess.
  const solve::Problem p =
      solve::ParseProblemLine("-------------X----X-XX-O--OOXOOO--XXOOOO--X-OOOO-XOOOOOOX--OOOOO O").problem;
  SVUOTATT();
  int mossa = -1;
  EXPECT_EQ(RISOLVIRADICE(p.white, p.black, -65, 65, mossa), 62);
#endif
}

// Without a wipe-out near, the short search gives up within its nodes and the
// solve goes on as ever; the game's own count never looks for one.
TEST_F(SolverRootTest, NoWipeOutNear) {
  const Position p = RandomPositions(63, 1, 30, 30)[0];
  Load(p);
  const BITCAMPO b = DACAMPO(C);
  STATSTYPE& STATS = UNWATCHED.STATS;  // the solver called by itself counts there
  STATS = {};
  EXPECT_EQ(ANNIENTA(b.M[p.toMove], b.M[3 - p.toMove], 15, 50000), -1);
  EXPECT_LT(STATS.endNodes, 50000u + 1000u);
}

// How a game that ends with empty squares is counted.
TEST_F(SolverRootTest, EmptySquaresToTheWinner) {
  struct Case {
    MASK P, O;
    int game, problem;
  };
  const Case cases[] = {
      {SQ(1, 1) | SQ(2, 1) | SQ(3, 1), 0, 3, 64},  // O wiped out
      {SQ(1, 1) | SQ(1, 2), SQ(8, 8), 1, 62},      // nobody can move
      {SQ(1, 1), SQ(8, 8), 0, 0},                  // a draw stays a draw
      {SQ(1, 1), SQ(2, 1), 3, 64},                 // P takes the last disc of O
      {SQ(2, 1), SQ(1, 1), -3, -64},               // P passes, O takes the last disc of P
  };
  for (const Case& c : cases) {
    for (bool toTheWinner : {false, true}) {
      EmptiesToTheWinner(toTheWinner);
      const int want = toTheWinner ? c.problem : c.game;
      EXPECT_EQ(RISOLVI(c.P, c.O, -65, 65), want);
      EXPECT_EQ(Plain(c.P, c.O, toTheWinner), want);
    }
  }
}

}  // namespace
}  // namespace takro
