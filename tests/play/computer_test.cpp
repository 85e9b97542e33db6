/*
 * Runs single computer turns through GIOCACOMPUTER and checks how each move was chosen: at random,
 * from the book, by the search or by the endgame solver. A test fills the program's global state
 * (board, side to move, book tables, levels, times), calls the turn, then reads the result back
 * from the same globals. LIBRERIA, ENDGAME and ULTIMOVALORE tell which way the move was found, and
 * ULTX and ULTY where it went. Because those globals outlive a turn, loops over cases set again
 * what the turn before may have changed. The last test calls MODIFICALIVELLO directly, without
 * playing a move.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "book/book.h"
#include "comp/comp.h"
#include "funzs/funzs.h"
#include "play/play.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::Board;
using testing::GameTest;

class ComputerTurnTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    INITLATO();
    INITORDMOSSE();
    AP = {};
    LIB = {};
    // The counts are cleared together with the tables: the helpers below increment first, so the
    // next entry lands at index 1.
    QUANTEAPERTURE = QUANTELIB = 0;
    ALGORITMO = {};
    ALGORITMO[1] = ALGORITMO[2] = 4;
    LIVELLO[1] = LIVELLO[2] = 2;
    PRIMAMOSSASENZALIBRERIA = 0;
  }
  // The board becomes b with G to move, as the game loop hands it over.
  static void Position(const CAMPOTYPE& b, BYTE g) {
    // Board and disc count are set together so that they agree. ENDGAME, LIBRERIA and TEMPI are
    // left as they were, so a test that depends on them sets them itself.
    C = b;
    TOT = CONTATOT(b);
    G = g;
  }
};

// The opening after Black's (3,4), which turned (4,4): five discs, White to move. Squares are
// given as column, then row, both from 1.
CAMPOTYPE AfterBlack34() {
  const char* rows[8] = {"........", "........", "........", "..XXX...",
                         "...XO...", "........", "........", "........"};
  return Board(rows);
}

void AddLibrary(const CAMPOTYPE& b, BYTE x, BYTE y) {
  LIBRERIATYPE& e = LIB[++QUANTELIB];
  e.C = b;
  e.X = x;
  e.Y = y;
  e.QPEDINE = CONTATOT(b);
}

void AddOpening(const CAMPOTYPE& b, BYTE x, BYTE y) {
  APERTURATYPE& e = AP[++QUANTEAPERTURE];
  e.C = b;
  e.X[1] = x;
  e.Y[1] = y;
  e.QRISP = 1;
  e.QPEDINE = CONTATOT(b);
}

// All Black but for one White disc on (4,4) that Black takes from (3,4), with
// `empties` empty squares in all: the far ones at the end of the board, where
// nobody can move. Black's only move ends the game, so any search is short.
CAMPOTYPE OneMoveLeft(int empties) {
  CAMPOTYPE b;
  b.b.fill(BLACK);
  b(4, 4) = WHITE;
  b(3, 4) = EMPTY;
  // (3,4) is already one of the empty squares, so one fewer is cleared here: for 7, entries 63
  // down to 58.
  for (int i = 0; i < empties - 1; ++i) b.b[63 - i] = EMPTY;
  return b;
}

TEST_F(ComputerTurnTest, OpeningPositionGetsARandomFirstMoveWithoutSearchOrBook) {
  COMPUTER[1] = COMPUTER[2] = true;
  CAMPOTYPE opening;
  INITCAMPO(opening);
  AddLibrary(opening, 3, 4);  // a probe would always answer (3,4)
  std::map<std::pair<int, int>, int> seen;
  std::map<int, int> charged;
  for (int i = 0; i < 400; ++i) {
    Position(opening, BLACK);
    // Cleared on every round, so that TEMPI[1] holds the charge of this one move. The 1234 below
    // is a marker that a search or a book move would overwrite.
    TEMPI = {};
    ULTIMOVALORE = 1234;
    LIBRERIA = false;
    GIOCACOMPUTER();
    ASSERT_EQ(ULTIMOVALORE, 1234) << "no search";
    ASSERT_FALSE(LIBRERIA) << "no book";
    ASSERT_EQ(TOT, 5);
    ASSERT_EQ(CONTATOT(C), 5);
    ASSERT_EQ(C(ULTX, ULTY), BLACK);
    EXPECT_EQ(MOSSE(ULTX, ULTY).G, BLACK);
    EXPECT_EQ(MOSSE(ULTX, ULTY).N, 1);
    ++seen[{ULTX, ULTY}];
    ++charged[TEMPI[1]];
  }
  using Sq = std::pair<int, int>;
  // With four equally likely moves, 400 rounds give 100 each with a standard deviation of about
  // 8.7, so a margin of 35 is about four deviations and chance rarely breaks it.
  for (Sq sq : {Sq{3, 4}, Sq{4, 3}, Sq{5, 6}, Sq{6, 5}})
    EXPECT_NEAR(seen[sq], 100, 35) << sq.first << "," << sq.second;
  EXPECT_EQ(seen.size(), 4u);
  // The size is checked before charged[0] and charged[1] are read, because reading a missing key
  // of a map inserts it and would make the count 2 by itself.
  EXPECT_EQ(charged.size(), 2u) << "a move that took no time is charged 0 or 1 second";
  EXPECT_GT(charged[0], 0);
  EXPECT_GT(charged[1], 0);
  EXPECT_EQ(GIOCATORE, BLACK);
}

TEST_F(ComputerTurnTest, FourDiscsWithWhiteToMoveAskTheBook) {
  // None of Black's first moves is legal for White: the turn goes on to the book.
  COMPUTER[2] = true;
  CAMPOTYPE opening;
  INITCAMPO(opening);
  // (5,3) is legal for White here: it encloses Black's (5,4) against White's (5,5).
  AddLibrary(opening, 5, 3);
  Position(opening, WHITE);
  GIOCACOMPUTER();
  EXPECT_TRUE(LIBRERIA);
  EXPECT_EQ(ULTIMOVALORE, 32000);
  EXPECT_EQ(std::make_pair(int(ULTX), int(ULTY)), std::make_pair(5, 3));
  EXPECT_EQ(C(5, 3), WHITE);
}

// For each level the cases stand on both sides of the limit. The largest number of empty squares
// that starts the solver fits 7 + level / 2 in whole numbers: 7 at level 1, 8 at levels 2 and 3,
// 10 at level 7.
TEST_F(ComputerTurnTest, SolverStartsAtTheLevelsThreshold) {
  struct Case {
    int level, empties;
    bool solver;
  } cases[] = {{1, 7, true}, {1, 8, false}, {2, 8, true}, {2, 9, false}, {3, 8, true}, {3, 9, false},
               {4, 9, true}, {4, 10, false}, {5, 9, true}, {5, 10, false}, {6, 10, true}, {6, 11, false},
               {7, 10, true}, {7, 11, false}};
  COMPUTER[1] = true;
  for (const Case& c : cases) {
    Position(OneMoveLeft(c.empties), BLACK);
    LIVELLO[1] = static_cast<BYTE>(c.level);
    // The solver stays on once chosen, so without this a case that expects false would inherit
    // true from the one before it.
    ENDGAME = false;
    GIOCACOMPUTER();
    EXPECT_EQ(ENDGAME, c.solver) << "level " << c.level << ", " << c.empties << " empty squares";
    EXPECT_EQ(std::make_pair(int(ULTX), int(ULTY)), std::make_pair(3, 4));
    EXPECT_EQ(CONTA(WHITE, C), 0);
    EXPECT_EQ(TOT, 64 - c.empties + 1);
  }
}

TEST_F(ComputerTurnTest, SolverOnceChosenOrForcedStaysOn) {
  struct Case {
    const char* name;
    bool endgameBefore, forced;
  } cases[] = {{"already on", true, false}, {"forced from the editor", false, true}};
  COMPUTER[1] = true;
  LIVELLO[1] = 7;
  for (const Case& c : cases) {
    // With 20 empty squares, level 7 is far above its limit of 10, so only the two flags can bring
    // the solver in.
    Position(OneMoveLeft(20), BLACK);
    ENDGAME = c.endgameBefore;
    FORCEENDGAME = c.forced;
    GIOCACOMPUTER();
    EXPECT_TRUE(ENDGAME) << c.name;
    EXPECT_FALSE(LIBRERIA) << c.name;
    EXPECT_EQ(C(3, 4), BLACK) << c.name;
  }
}

TEST_F(ComputerTurnTest, BookMovesAreNotCountedNorAdjusted) {
  // White is the computer against a person, in tournament play with time to spare.
  COMPUTER[2] = true;
  TOURNAMENT = true;
  TOTTIME = 840;
  MINTOURLEV = 1;
  MAXTOURLEV = 7;
  for (bool inLibrary : {true, false}) {
    LIB = {};
    QUANTELIB = 0;
    if (inLibrary) AddLibrary(AfterBlack34(), 3, 5);
    Position(AfterBlack34(), WHITE);
    LIVELLO[2] = 2;
    TOTLIV = 0;
    TOTMOSSE = 0;
    TEMPI = {};
    PRIMAMOSSASENZALIBRERIA = 0;
    GIOCACOMPUTER();
    EXPECT_EQ(TOT, 6);
    EXPECT_EQ(C(ULTX, ULTY), WHITE);
    EXPECT_EQ(LIBRERIA, inLibrary);
    if (inLibrary) {
      EXPECT_EQ(ULTIMOVALORE, 32000);
      EXPECT_FALSE(ISOPENING);
      EXPECT_EQ(std::make_pair(int(ULTX), int(ULTY)), std::make_pair(3, 5));
      EXPECT_EQ(TOTLIV, 0);
      EXPECT_EQ(TOTMOSSE, 0);
      EXPECT_EQ(LIVELLO[2], 2);
      // One more than the 6 discs now on the board.
      EXPECT_EQ(PRIMAMOSSASENZALIBRERIA, 7);
    } else {
      EXPECT_NE(ULTIMOVALORE, 32000);
      // TOTLIV started at 0, so after one searched move it equals that move's value.
      EXPECT_EQ(TOTLIV, ULTIMOVALORE);
      EXPECT_EQ(TOTMOSSE, 1);
      EXPECT_EQ(LIVELLO[2], 3) << "searched in no time: one level up";
      EXPECT_EQ(PRIMAMOSSASENZALIBRERIA, 0);
    }
  }
}

// Each entry matches the board, so the book does find a reply, but White cannot play it. (6,6),
// for example, encloses (5,5) for Black and nothing for White.
TEST_F(ComputerTurnTest, ReplyThatIsNoMoveForTheSideIsSearchedInstead) {
  struct Case {
    const char* name;
    bool opening;
    BYTE x, y;
  } cases[] = {
      {"occupied square", false, 4, 4},
      {"empty square that encloses nothing", false, 1, 1},
      {"Black's move, White to move", false, 6, 6},
      {"off the board", false, 0, 9},
      {"column 9", false, 9, 3},
      {"opening reply on an occupied square", true, 5, 5},
  };
  COMPUTER[2] = true;
  for (const Case& c : cases) {
    AP = {};
    LIB = {};
    QUANTEAPERTURE = QUANTELIB = 0;
    if (c.opening)
      AddOpening(AfterBlack34(), c.x, c.y);
    else
      AddLibrary(AfterBlack34(), c.x, c.y);
    Position(AfterBlack34(), WHITE);
    TOTMOSSE = 0;
    // The turn changes C, so the legality of the chosen move has to be tested on this copy.
    const CAMPOTYPE before = C;
    GIOCACOMPUTER();
    EXPECT_FALSE(LIBRERIA) << c.name;
    EXPECT_NE(ULTIMOVALORE, 32000) << c.name;
    EXPECT_EQ(TOTMOSSE, 1) << c.name;
    EXPECT_EQ(before(ULTX, ULTY), EMPTY) << c.name;
    EXPECT_TRUE(ISLEGALMOSSA(ULTX, ULTY, WHITE, before)) << c.name;
    EXPECT_EQ(CONTATOT(C), 6) << c.name;
    EXPECT_EQ(TOT, 6) << c.name;
  }
}

// A projection equal to the time left already lowers the level: 45 - 25 leaves 20 and gives 3,
// while 46 - 25 leaves 21 and gives 5. With the budget overspent, 840 - 900 is -60, which must
// stay negative for the level to drop. With no disc since the book there is nothing to divide by,
// and the level is kept. A level of 1 is not raised to the tournament minimum, and a range of 0 to
// 0 still leaves level 1.
TEST_F(ComputerTurnTest, TournamentLevelFollowsTheProjectedTime) {
  struct Case {
    const char* name;
    int tottime, used, tot, sinceBook, level, minL, maxL, expect;
  } cases[] = {
      // 20 discs since the book: 35 s a disc, 24 to go: 884 >= 140.
      {"projection reaches the time left", 840, 700, 40, 20, 6, 1, 7, 5},
      {"plenty of time", 840, 100, 40, 20, 5, 1, 7, 6},
      {"projection exactly the time left", 45, 25, 45, 20, 4, 1, 7, 3},
      {"one second more than the projection", 46, 25, 45, 20, 4, 1, 7, 5},
      {"up stops at the highest level", 840, 100, 40, 20, 6, 5, 6, 6},
      {"down stops at the lowest level", 840, 700, 40, 20, 5, 5, 6, 5},
      {"level 1 stays 1", 840, 700, 40, 20, 1, 5, 6, 1},
      {"no move since the book", 840, 700, 40, 40, 5, 1, 7, 5},
      // Two discs below the book's count after a take-back: the time per disc is 0.
      {"behind the book, budget spent", 840, 900, 30, 32, 5, 1, 7, 4},
      // 3000 s a disc times 43: a product beyond 16 bits.
      {"large projection", 60000, 3000, 21, 20, 5, 1, 7, 4},
      {"no tournament range keeps a level to search", 840, 700, 40, 20, 2, 0, 0, 1},
  };
  for (const Case& c : cases) {
    TOTTIME = static_cast<WORD>(c.tottime);
    TEMPI[1] = static_cast<WORD>(c.used);
    TOT = static_cast<BYTE>(c.tot);
    PRIMAMOSSASENZALIBRERIA = static_cast<BYTE>(c.sinceBook);
    LIVELLO[1] = static_cast<BYTE>(c.level);
    MINTOURLEV = static_cast<BYTE>(c.minL);
    MAXTOURLEV = static_cast<BYTE>(c.maxL);
    MODIFICALIVELLO(1);
    EXPECT_EQ(LIVELLO[1], c.expect) << c.name;
  }
}

}  // namespace
}  // namespace takro
