/*
 * Checks the move rules on positions built by hand and in play: which squares are legal, what a
 * placed disc turns, how moves and discs are counted. Several rules functions have two forms, one
 * working on the shared board C and one on a board passed in, and the random playouts run both
 * side by side. A test using C sets it first, since the forms without a board read whatever it
 * holds. Perft then follows every line of play to depth 8 and compares leaf totals.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>

#include "comp/comp.h"
#include "funzs/funzs.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::Board;
using testing::GameTest;

class RulesTest : public GameTest {};

// Squares run from 1 to 8 in x (column) and y (row). Occupied squares are dropped here, before
// ISLEGALMOSSA is asked.
std::set<std::pair<int, int>> Moves(BYTE g, const CAMPOTYPE& b) {
  std::set<std::pair<int, int>> m;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (b(x, y) == EMPTY && ISLEGALMOSSA(x, y, g, b)) m.insert({x, y});
  return m;
}

TEST_F(RulesTest, OpeningPosition) {
  INITCAMPO(C);
  EXPECT_EQ(TOT, 4);
  // Index 27 is 3 * 8 + 3, square (4,4), and 36 is (5,5). So Black may play (3,4): White on (4,4)
  // lies between it and Black on (5,4).
  EXPECT_EQ(C.b[27], WHITE);
  EXPECT_EQ(C.b[36], WHITE);
  EXPECT_EQ(C.b[28], BLACK);
  EXPECT_EQ(C.b[35], BLACK);
  EXPECT_EQ(Moves(BLACK, C), (std::set<std::pair<int, int>>{{3, 4}, {4, 3}, {5, 6}, {6, 5}}));
  EXPECT_EQ(Moves(WHITE, C), (std::set<std::pair<int, int>>{{3, 5}, {4, 6}, {5, 3}, {6, 4}}));
  EXPECT_EQ(QUANTEMOSSE(BLACK), 4);
  EXPECT_EQ(QUANTEMOSSE(WHITE), 4);
  EXPECT_EQ(CONTATOT(), 4);
  EXPECT_EQ(CONTA(BLACK), 2);
  EXPECT_EQ(CONTA(WHITE), 2);
}

TEST_F(RulesTest, InitCampoResetsTotAndBoard) {
  // Starting from a full board shows that the squares outside the centre are emptied too;
  // otherwise CONTATOT would still give 64.
  C.b.fill(BLACK);
  TOT = 64;
  INITCAMPO(C);
  EXPECT_EQ(TOT, 4);
  EXPECT_EQ(CONTATOT(), 4);
}

TEST_F(RulesTest, LinesWithoutClosingDiscAreNotMoves) {
  // Row 1: empty, then White to the edge: no closing disc. Row 3: White, gap, Black.
  const char* rows[8] = {".OOOOOOO", "........", ".O.X....", "........",
                         "........", "........", "........", "........"};
  CAMPOTYPE b = Board(rows);
  EXPECT_FALSE(ISLEGALMOSSA(1, 1, BLACK, b));
  EXPECT_FALSE(ISLEGALMOSSA(1, 3, BLACK, b));
  EXPECT_FALSE(CISONOMOSSE(BLACK, b));
  CAMPOTYPE before = b;
  METTIPEDINA(1, 1, BLACK, b);
  EXPECT_EQ(b, before) << "an illegal square leaves the board unchanged, the target included";
}

TEST_F(RulesTest, SecondLineNeverReachesTowardsTheNearEdge) {
  // (2,1) with White on (1,1) is no line towards the left edge.
  const char* rows[8] = {"O.X.....", "........", "........", "........",
                         "........", "........", "........", "........"};
  CAMPOTYPE b = Board(rows);
  EXPECT_FALSE(ISLEGALMOSSA(2, 1, BLACK, b));
}

TEST_F(RulesTest, PlacingTurnsEveryQualifyingDirection) {
  const char* rows[8] = {"X.X.X...", ".OOO....", "XO.OX...", ".OOO....",
                         "X.X.X...", "........", "........", "........"};
  CAMPOTYPE b = Board(rows);
  ASSERT_TRUE(ISLEGALMOSSA(3, 3, BLACK, b));
  METTIPEDINA(3, 3, BLACK, b);
  EXPECT_EQ(CONTA(WHITE, b), 0) << "all eight directions turn";
  EXPECT_EQ(b(3, 3), BLACK);
}

TEST_F(RulesTest, BoardFormLeavesCallerBoardAloneExceptPlacing) {
  INITCAMPO(C);
  CAMPOTYPE b = C;
  EXPECT_TRUE(ISLEGALMOSSA(3, 4, BLACK, b));
  EXPECT_TRUE(CISONOMOSSE(BLACK, b));
  EXPECT_EQ(b, C);
  METTIPEDINA(3, 4, BLACK, b);
  EXPECT_NE(b, C);
  EXPECT_EQ(b(4, 4), BLACK);
}

TEST_F(RulesTest, NoMovesOnFullBoardOrWhenBlocked) {
  C.b.fill(BLACK);
  EXPECT_FALSE(CISONOMOSSE(WHITE));
  EXPECT_FALSE(CISONOMOSSE(BLACK));
  const char* rows[8] = {"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
                         "XXXXXXXX", "XXXXXXXX", "XXXXXXX.", "XXXXXXX."};
  // No White disc is left to close a line, so neither (8,7) nor (8,8) can be a White move.
  C = Board(rows);
  EXPECT_FALSE(CISONOMOSSE(WHITE)) << "empty squares but no move";
}

// Both forms agree along random playouts, and the placed disc plus the turned
// discs account for the whole change of the board.
TEST_F(RulesTest, FormsAgreeOverRandomPlayouts) {
  // The fixed seed makes every run play the same 300 games, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int game = 0; game < 300; ++game) {
    INITCAMPO(C);
    BYTE g = BLACK;
    // At most 60 squares can be filled, which leaves ten of the 70 plies for passes.
    for (int ply = 0; ply < 70; ++ply) {
      CAMPOTYPE copy = C;
      std::vector<std::pair<int, int>> legal;
      for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
          bool a = C(x, y) == EMPTY && ISLEGALMOSSA(x, y, g);
          bool b = C(x, y) == EMPTY && ISLEGALMOSSA(x, y, g, copy);
          ASSERT_EQ(a, b);
          if (a) legal.push_back({x, y});
        }
      ASSERT_EQ(CISONOMOSSE(g), CISONOMOSSE(g, copy));
      ASSERT_EQ(QUANTEMOSSE(g), legal.size());
      ASSERT_EQ(copy, C);
      if (legal.empty()) {
        if (!CISONOMOSSE(3 - g)) break;
        // The colours add up to 3, so 3 - g is the other side. A pass uses a ply but leaves the
        // board alone.
        g = 3 - g;
        continue;
      }
      auto [x, y] = legal[rng() % legal.size()];
      int before = CONTA(g);
      METTIPEDINA(x, y, g, copy);
      METTIPEDINA(x, y, g);
      ASSERT_EQ(copy, C);
      // A legal move adds the placed disc and at least one turned one: Black's first move goes
      // from 2 to 4, above 2 + 1.
      ASSERT_GT(CONTA(g), before + 1);
      ASSERT_EQ(CONTA(g) + CONTA(3 - g), CONTATOT());
      g = 3 - g;
    }
  }
}

// Leaf counts from the opening position; a pass counts as a ply and a finished
// game stays a leaf at every greater depth.
std::uint64_t Perft(CAMPOTYPE& b, BYTE g, int depth, bool passed) {
  if (depth == 0) return 1;
  std::uint64_t n = 0;
  bool any = false;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (b(x, y) == EMPTY && ISLEGALMOSSA(x, y, g, b)) {
        any = true;
        // METTIPEDINA changes the board in place, so the copy is what brings it back before the
        // next square is tried.
        CAMPOTYPE save = b;
        METTIPEDINA(x, y, g, b);
        n += Perft(b, 3 - g, depth - 1, false);
        b = save;
      }
  if (!any) {
    // A pass is made only after CISONOMOSSE finds a move for the other side, so this is reached
    // only if it disagrees with ISLEGALMOSSA.
    if (passed) return 1;  // neither side can move: the game is over
    if (!CISONOMOSSE(3 - g, b)) return 1;
    return Perft(b, 3 - g, depth - 1, true);
  }
  return n;
}

TEST_F(RulesTest, PerftMatchesPublishedCounts) {
  // Indexed by depth: four first moves with three replies each give the 12 at depth 2.
  const std::uint64_t expected[] = {1, 4, 12, 56, 244, 1396, 8200, 55092, 390216};
  for (int d = 1; d <= 8; ++d) {
    INITCAMPO(C);
    EXPECT_EQ(Perft(C, BLACK, d, false), expected[d]) << "depth " << d;
  }
}

}  // namespace
}  // namespace takro
