/*
 * Checks the three coordinate maps and the four board comparisons of the symmetry code. The maps
 * are tried square by square first; the comparisons are then run on single discs, on the opening
 * and on boards one disc apart. Despite their names, CONV90 and CONV180 act as diagonal mirrors
 * and CONV270 as the half-turn.
 */
#include <gtest/gtest.h>

#include <utility>

#include "funzs/symmetry.h"
#include "comp/comp.h"
#include "support/fixture.h"

namespace takro {
namespace {

using Map = void (*)(BYTE&, BYTE&);
using Cmp = BOOLEAN (*)(const CAMPOTYPE&, const CAMPOTYPE&);

std::pair<int, int> Apply(Map m, int x, int y) {
  // The maps overwrite their arguments, so they get BYTE copies and the caller's x and y stay as
  // they were.
  BYTE X = static_cast<BYTE>(x), Y = static_cast<BYTE>(y);
  m(X, Y);
  return {X, Y};
}

TEST(Symmetry, MapsSendBlacksFirstMoveToTheOtherThree) {
  EXPECT_EQ(Apply(CONV90, 3, 4), std::make_pair(4, 3));
  EXPECT_EQ(Apply(CONV180, 3, 4), std::make_pair(5, 6));
  EXPECT_EQ(Apply(CONV270, 3, 4), std::make_pair(6, 5));
}

TEST(Symmetry, EachMapIsItsOwnInverseWithItsFixedSquares) {
  struct Case {
    const char* name;
    Map map;
  } cases[] = {{"CONV90", CONV90}, {"CONV180", CONV180}, {"CONV270", CONV270}};
  for (const Case& c : cases) {
    int fixed = 0;
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y) {
        auto [x1, y1] = Apply(c.map, x, y);
        ASSERT_TRUE(x1 >= 1 && x1 <= 8 && y1 >= 1 && y1 <= 8) << c.name;
        EXPECT_EQ(Apply(c.map, x1, y1), std::make_pair(x, y)) << c.name;
        fixed += (x1 == x && y1 == y);
      }
    // The half-turn sends x to 9 - x, which no whole number satisfies as its own image, so no
    // square stays put.
    EXPECT_EQ(fixed, c.map == CONV270 ? 0 : 8) << c.name << ": a mirror keeps its 8 diagonal squares";
  }
  EXPECT_EQ(Apply(CONV90, 5, 5), std::make_pair(5, 5));
  EXPECT_EQ(Apply(CONV180, 1, 8), std::make_pair(1, 8));
  EXPECT_EQ(Apply(CONV180, 8, 1), std::make_pair(8, 1));
  EXPECT_EQ(Apply(CONV180, 1, 1), std::make_pair(8, 8));
}

// A single disc on (1,2) in play matches a stored disc on its image under exactly
// one comparison: the four images are four different squares.
TEST(Symmetry, EachComparisonUsesItsOwnMap) {
  struct Case {
    const char* name;
    int sx, sy;  // the stored disc
    Cmp holds;
  } cases[] = {{"EQ", 1, 2, EQ}, {"EQ90", 2, 1, EQ90}, {"EQ180", 7, 8, EQ180}, {"EQ270", 8, 7, EQ270}};
  const Cmp all[] = {EQ, EQ90, EQ180, EQ270};
  CAMPOTYPE inPlay;
  inPlay(1, 2) = WHITE;
  for (const Case& c : cases) {
    CAMPOTYPE stored;
    stored(c.sx, c.sy) = WHITE;
    for (Cmp cmp : all) EXPECT_EQ(cmp(inPlay, stored), cmp == c.holds) << c.name;
  }
}

TEST(Symmetry, OpeningMatchesItselfButNeverItsColourExchange) {
  CAMPOTYPE opening;
  INITCAMPO(opening);
  CAMPOTYPE exchanged = opening;
  for (BYTE& v : exchanged.b)
    if (v != EMPTY) v = static_cast<BYTE>(3 - v);
  for (Cmp cmp : {EQ, EQ90, EQ180, EQ270}) {
    EXPECT_TRUE(cmp(opening, opening));
    EXPECT_FALSE(cmp(opening, exchanged));
    EXPECT_FALSE(cmp(exchanged, opening));
  }
}

TEST(Symmetry, LastSquareDifferenceIsSeen) {
  CAMPOTYPE a, b;
  INITCAMPO(a);
  b = a;
  // Only the last square differs, so a comparison that stopped one short would call the boards
  // equal.
  b(8, 8) = BLACK;
  EXPECT_FALSE(EQ(a, b));
  // The same disc on (1,1) in play is the half-turn image of the stored one.
  CAMPOTYPE c = a;
  c(1, 1) = BLACK;
  EXPECT_TRUE(EQ270(c, b));
}

}  // namespace
}  // namespace takro
