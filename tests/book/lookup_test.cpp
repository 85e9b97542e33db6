/*
 * Checks ISINLIB, which looks for the board in play in the opening table AP and the library LIB
 * and hands back a reply square. A test fills the tables through AddOpening or AddLibrary, sets
 * TOT, calls ISINLIB and compares the returned table, the square and in places ISOPENING. TOT,
 * ISOPENING, the tables and their counts are shared globals, so tests that run several cases clear
 * the tables they fill before each one.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "book/book.h"
#include "book_helpers.h"
#include "comp/comp.h"
#include "funzs/funzs.h"

namespace takro {
namespace {

using testing::AddLibrary;
using testing::AddOpening;
using testing::AfterBlack34;
using testing::Board;
using testing::BookTest;

using LookupTest = BookTest;

// The opening board after each of Black's four first moves.
CAMPOTYPE AfterFirstMove(int x, int y) {
  CAMPOTYPE b;
  INITCAMPO(b);
  METTIPEDINA(static_cast<BYTE>(x), static_cast<BYTE>(y), BLACK, b);
  return b;
}

struct Orientation {
  int mx, my;  // Black's first move in play
  int rx, ry;  // the stored reply (3,5) turned onto that board
};
// Swapping x and y takes the move (3,4) to (4,3) and the reply (3,5) to (5,3); taking both from 9
// gives (6,5) and (6,4); doing both gives (5,6) and (4,6).
constexpr Orientation kOrientations[] = {{3, 4, 3, 5}, {4, 3, 5, 3}, {5, 6, 4, 6}, {6, 5, 6, 4}};

TEST_F(LookupTest, StoredReplyIsTurnedIntoEachOrientationInBothTables) {
  for (LIBTYPE table : {_OPEN, _LIB}) {
    AP = {};
    LIB = {};
    QUANTEAPERTURE = QUANTELIB = 0;
    if (table == _OPEN)
      AddOpening(AfterBlack34(), {{3, 5}});
    else
      AddLibrary(AfterBlack34(), 3, 5);
    for (const Orientation& o : kOrientations) {
      CAMPOTYPE b = AfterFirstMove(o.mx, o.my);
      TOT = CONTATOT(b);
      BYTE X = 0, Y = 0;
      // The flag starts as the opposite of the expected value, so a lookup that left it untouched
      // would fail the check below.
      ISOPENING = table != _OPEN;
      EXPECT_EQ(ISINLIB(b, X, Y), table) << o.mx << "," << o.my;
      EXPECT_EQ(std::make_pair(int(X), int(Y)), std::make_pair(o.rx, o.ry)) << o.mx << "," << o.my;
      EXPECT_EQ(ISOPENING, table == _OPEN);
      EXPECT_TRUE(ISLEGALMOSSA(X, Y, WHITE, b)) << "the turned reply fits the board in play";
    }
  }
}

TEST_F(LookupTest, OpeningTableWinsOverTheLibrary) {
  // The two replies differ, so the square shows which table answered.
  AddLibrary(AfterBlack34(), 5, 3);
  AddOpening(AfterBlack34(), {{3, 5}});
  TOT = 5;
  BYTE X = 0, Y = 0;
  EXPECT_EQ(ISINLIB(AfterBlack34(), X, Y), _OPEN);
  EXPECT_EQ(std::make_pair(int(X), int(Y)), std::make_pair(3, 5));
  EXPECT_TRUE(ISOPENING);
}

TEST_F(LookupTest, LowestIndexAndIdentityWin) {
  // The opening position looks the same under every map: the reply must come back as stored.
  CAMPOTYPE opening;
  INITCAMPO(opening);
  AddLibrary(opening, 3, 4);
  AddLibrary(opening, 6, 5);
  TOT = 4;
  BYTE X = 0, Y = 0;
  EXPECT_EQ(ISINLIB(opening, X, Y), _LIB);
  EXPECT_EQ(std::make_pair(int(X), int(Y)), std::make_pair(3, 4));
}

TEST_F(LookupTest, MissesLeaveTheSquareAlone) {
  CAMPOTYPE exchanged = AfterBlack34();
  // 3 - v swaps the colours 1 and 2; empty squares stay as they are.
  for (BYTE& v : exchanged.b)
    if (v != EMPTY) v = static_cast<BYTE>(3 - v);
  struct Case {
    const char* name;
    CAMPOTYPE board;
    int tot;
    bool tablesFilled;
  } cases[] = {
      {"both tables empty", AfterBlack34(), 5, false},
      {"colours exchanged", exchanged, 5, true},
      {"TOT one too many", AfterBlack34(), 6, true},
      {"TOT one too few", AfterBlack34(), 4, true},
  };
  for (const Case& c : cases) {
    AP = {};
    LIB = {};
    QUANTEAPERTURE = QUANTELIB = 0;
    if (c.tablesFilled) {
      AddOpening(AfterBlack34(), {{3, 5}});
      AddLibrary(AfterBlack34(), 3, 5);
    }
    TOT = static_cast<BYTE>(c.tot);
    // A miss must keep the square (7,8) but clear the flag, so both are given values that show it.
    BYTE X = 7, Y = 8;
    ISOPENING = true;
    EXPECT_EQ(ISINLIB(c.board, X, Y), _NOTHING) << c.name;
    EXPECT_EQ(std::make_pair(int(X), int(Y)), std::make_pair(7, 8)) << c.name;
    EXPECT_FALSE(ISOPENING) << c.name;
  }
}

TEST_F(LookupTest, EntryWithoutUsableReplyCountNeverMatches) {
  for (int qrisp : {0, 6, 255}) {
    AP = {};
    QUANTEAPERTURE = 0;
    AddOpening(AfterBlack34(), {{3, 5}, {5, 3}, {4, 6}, {6, 4}, {3, 5}});
    // Five reply slots are filled, so only the count, outside 1 to 5, makes the entry unusable.
    AP[1].QRISP = static_cast<BYTE>(qrisp);
    TOT = 5;
    BYTE X = 0, Y = 0;
    EXPECT_EQ(ISINLIB(AfterBlack34(), X, Y), _NOTHING) << "QRISP " << qrisp;
  }
}

TEST_F(LookupTest, ThreeRepliesAreDrawnEvenly) {
  CAMPOTYPE opening;
  INITCAMPO(opening);
  AddOpening(opening, {{3, 4}, {4, 3}, {5, 6}});
  TOT = 4;
  std::map<std::pair<int, int>, int> seen;
  constexpr int draws = 3000;
  for (int i = 0; i < draws; ++i) {
    BYTE X = 0, Y = 0;
    ASSERT_EQ(ISINLIB(opening, X, Y), _OPEN);
    ++seen[{X, Y}];
  }
  ASSERT_EQ(seen.size(), 3u);
  for (auto [sq, n] : seen) {
    EXPECT_TRUE(sq == std::make_pair(3, 4) || sq == std::make_pair(4, 3) || sq == std::make_pair(5, 6));
    // Each square is expected 1000 times with a standard deviation of about 26, so a margin of 100
    // leaves room for nearly four of them.
    EXPECT_NEAR(n, draws / 3, 100) << sq.first << "," << sq.second;
  }
}

}  // namespace
}  // namespace takro
