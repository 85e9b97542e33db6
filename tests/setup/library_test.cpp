/*
 * Drives the two ways of building the opening library, ADDLIBRARY for the position in C and
 * AUTOLIBRARY for a walk over the moves to a typed depth. A test puts a board in C and the side to
 * move in SETUPG, queues the keys on tb, makes the call and then reads LIB, QUANTELIB and the
 * screen. The keys must be queued before the call, which reads them as it runs, and the script
 * must be empty afterwards. Entries are counted from 1, so the newest one stands at
 * LIB[QUANTELIB].
 */
#include <cstring>
#include <string>
#include <vector>

#include "book/book.h"
#include "comp/comp.h"
#include "funzs/funzs.h"
#include "platform/console.h"
#include "platform/files.h"
#include "setup/setup.h"
#include "setup_fixture.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::AfterBlack;
using testing::Board;
using testing::Opening;
using testing::PutLibrary;
using testing::SetupTest;

bool SameEntry(const LIBRERIATYPE& a, const LIBRERIATYPE& b) {
  return a.C == b.C && a.X == b.X && a.Y == b.Y && a.QPEDINE == b.QPEDINE;
}

class LibraryTest : public SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    LIVELLO[1] = LIVELLO[2] = 2;  // a quick engine: the choice itself is not what is tested
  }
  // ADDLIBRARY on B with G to move: keep the side, press a key, then answer the
  // offer and the save question.
  void Add(const CAMPOTYPE& B, BYTE G, bool store, bool save) {
    C = B;
    SETUPG = G;
    tb.key(plat::KEY_ENTER).key(' ');
    LateKey(store ? 'y' : 'n');
    // A declined entry brings no save question, so an answer queued for it would stay unread and
    // fail the check at the end.
    if (store) tb.key(save ? 'y' : 'n');
    ADDLIBRARY();
    EXPECT_TRUE(tb.scriptEmpty()) << "input left unread";
  }
  // AUTOLIBRARY: the answer to "Clear old library", the typed depth, then the rest.
  void Auto(bool clear, const std::string& levels, bool save = false) {
    // The text in levels brings its own Enter, so one string can type several answers, such as
    // "deep\r300\r0\r" with two refused ones before the 0.
    tb.key(clear ? 'y' : 'n').keys(levels).key(' ');
    LateKey(save ? 'y' : 'n');
    tb.key(' ');
    AUTOLIBRARY();
    EXPECT_TRUE(tb.scriptEmpty()) << "input left unread";
  }
  // Library entries that no position of 19 discs or fewer can match.
  static void FillWithDummies(int n) {
    // Three full rows and a half row make 3 * 8 + 4 = 28 discs. PutLibrary looks for no
    // duplicates, so the same board can fill n entries.
    const char* rows[8] = {"XXXXXXXX", "OOOOOOOO", "XXXXXXXX", "OOOO....",
                           "........", "........", "........", "........"};
    for (int i = 0; i < n; ++i) PutLibrary(Board(rows), 8, 8);
  }
};

TEST_F(LibraryTest, AddStoresTheOpeningAndKeepsTheMovePlayed) {
  Add(Opening(), BLACK, true, false);
  ASSERT_EQ(QUANTELIB, 1);
  const LIBRERIATYPE& e = LIB[1];
  EXPECT_EQ(e.C, Opening());
  EXPECT_EQ(e.QPEDINE, 4);
  ASSERT_TRUE(e.X >= 1 && e.X <= 8 && e.Y >= 1 && e.Y <= 8);
  EXPECT_TRUE(ISLEGALMOSSA(e.X, e.Y, BLACK, Opening())) << int(e.X) << "," << int(e.Y);
  // Which move the engine picks is left open, so the expected board comes from playing the stored
  // move again on a fresh opening.
  CAMPOTYPE played = Opening();
  METTIPEDINA(e.X, e.Y, BLACK, played);
  EXPECT_EQ(C, played);
  EXPECT_EQ(SETUPG, WHITE);
  EXPECT_EQ(GIOCATORE, BLACK);
  EXPECT_FALSE(plat::FileExists("TAKRO.LIB")) << "not saved without a Yes";
}

TEST_F(LibraryTest, AddDeclinedStillLeavesTheMovePlayed) {
  Add(Opening(), BLACK, false, false);
  EXPECT_EQ(QUANTELIB, 0);
  EXPECT_EQ(CONTATOT(C), 5);
  EXPECT_EQ(SETUPG, WHITE);
}

TEST_F(LibraryTest, AddAsksTheSideToMoveAndCanSwapIt) {
  C = Opening();
  SETUPG = WHITE;
  tb.key('n').key(' ');  // No: Black is to move after all
  LateKey('y');
  tb.key('n');
  ADDLIBRARY();
  EXPECT_TRUE(tb.everShown("White should move. Keep White's Turn? [Y/n] N"));
  ASSERT_EQ(QUANTELIB, 1);
  // From the opening Black and White have no move in common, so a move legal for Black shows that
  // the search ran for the swapped side.
  EXPECT_TRUE(ISLEGALMOSSA(LIB[1].X, LIB[1].Y, BLACK, Opening()));
  EXPECT_EQ(SETUPG, WHITE);  // Black moved, White is next
}

TEST_F(LibraryTest, KnownPositionsAreRefusedInEveryOrientation) {
  struct Case {
    BYTE x, y;  // Black's first move
    bool inOpeningTable;
  };
  const Case cases[] = {{3, 4, false}, {4, 3, false}, {5, 6, false}, {6, 5, false}, {6, 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.x) << "," << int(c.y) << (c.inOpeningTable ? " book" : ""));
    // SetUp runs once per test and not per case, so the tables are emptied here; otherwise the
    // last case would still find the library entry of the ones before it.
    LIB = {};
    AP = {};
    QUANTELIB = QUANTEAPERTURE = 0;
    if (c.inOpeningTable) {
      QUANTEAPERTURE = 1;
      AP[1].C = AfterBlack(3, 4);
      AP[1].X[1] = 3;
      AP[1].Y[1] = 5;
      AP[1].QRISP = 1;
      AP[1].QPEDINE = 5;
    } else {
      PutLibrary(AfterBlack(3, 4), 3, 5);
    }
    const CAMPOTYPE b = AfterBlack(c.x, c.y);
    C = b;
    SETUPG = WHITE;
    // A single key for the pause: the position is turned down before the question about the side
    // to move.
    tb.key(' ');
    ADDLIBRARY();
    EXPECT_TRUE(tb.scriptEmpty());
    EXPECT_EQ(Text(5, 21, 55), "Already existing Position! (No dups implemented by now)");
    EXPECT_EQ(plat::CellAt(5, 21).fg, plat::LIGHTRED);
    EXPECT_EQ(QUANTELIB, c.inOpeningTable ? 0 : 1);
    EXPECT_EQ(C, b);
    EXPECT_EQ(SETUPG, WHITE);
  }
}

TEST_F(LibraryTest, RefusalsChangeNothing) {
  // Row 3 gives Black moves; the fifth row sets the disc count.
  const char* r19[8] = {"XXXXXXXX", "OOOOOOOO", "........", "........", "XXX.....", "........", "........", "........"};
  const char* r20[8] = {"XXXXXXXX", "OOOOOOOO", "........", "........", "XXXX....", "........", "........", "........"};
  const char* noneAtAll[8] = {"XXXX....", "........", "........", "........", "........", "........", "........", "........"};
  struct Case {
    const char* name;
    CAMPOTYPE board;
    BYTE side;
    int prefill;
    std::string keys;  // up to the key pause
    int x, y;
    const char* message;
  };
  // The keys show the order of the checks: disc count and full table are refused at once, with one
  // pause, while a missing move is found after the Enter that answers the question about the side.
  const std::vector<Case> cases = {
      {"20 discs", Board(r20), BLACK, 0, " ", 5, 20, "Library accepted with less then 19 stones!"},
      {"table full", Opening(), BLACK, MAXLIB, " ", 10, 20, "Sorry - Library Table full."},
      {"neither side can move", Board(noneAtAll), BLACK, 0, "\r ", 5, 23, "No legal move for the side to move!"},
      {"the side to move cannot", Board(r19), WHITE, 0, "\r ", 5, 23, "No legal move for the side to move!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied per case, or the full table of the second case would refuse the two after it as
    // well.
    LIB = {};
    QUANTELIB = 0;
    FillWithDummies(c.prefill);
    C = c.board;
    SETUPG = c.side;
    tb.keys(c.keys);
    ADDLIBRARY();
    EXPECT_TRUE(tb.scriptEmpty());
    EXPECT_EQ(Text(c.x, c.y, static_cast<int>(std::strlen(c.message))), c.message);
    EXPECT_EQ(QUANTELIB, c.prefill);
    EXPECT_EQ(C, c.board);
    EXPECT_EQ(SETUPG, c.side);
  }
}

TEST_F(LibraryTest, NineteenDiscsAreAccepted) {
  const char* r19[8] = {"XXXXXXXX", "OOOOOOOO", "........", "........", "XXX.....", "........", "........", "........"};
  Add(Board(r19), BLACK, true, false);
  ASSERT_EQ(QUANTELIB, 1);
  EXPECT_EQ(LIB[1].QPEDINE, 19);
  EXPECT_EQ(LIB[1].C, Board(r19));
  EXPECT_TRUE(ISLEGALMOSSA(LIB[1].X, LIB[1].Y, BLACK, Board(r19)));
}

TEST_F(LibraryTest, SavedFileHasTheWholeTableAndLoadsBack) {
  FillWithDummies(3);
  Add(Opening(), BLACK, true, true);
  ASSERT_EQ(QUANTELIB, 4);
  std::vector<unsigned char> bytes(LIB_FILE_SIZE + 10);
  EXPECT_EQ(plat::ReadFileStart("TAKRO.LIB", bytes.data(), bytes.size()),
            std::optional<std::size_t>(LIB_FILE_SIZE));
  const LIBRERIETYPE saved = LIB;
  // With the table wiped, what is compared below can only have come from the file; INITLIB also
  // has to find the count of 4 again.
  LIB = {};
  QUANTELIB = 0;
  INITLIB();
  EXPECT_EQ(QUANTELIB, 4);
  // Goes on to MAXLIB and not QUANTELIB: the unused entries must come back as they were too.
  for (int w = 1; w <= MAXLIB; ++w) ASSERT_TRUE(SameEntry(LIB[w], saved[w])) << "entry " << w;
}

TEST_F(LibraryTest, FailedSaveIsShownAndTheTableKept) {
  plat::SetWriteFaultHook([](std::string_view) -> std::optional<std::string> { return "disk full"; });
  C = Opening();
  SETUPG = BLACK;
  tb.key(plat::KEY_ENTER).key(' ');
  LateKey('y');
  tb.key('y').key(' ');  // save, then the pause after the message
  ADDLIBRARY();
  EXPECT_TRUE(tb.scriptEmpty());
  EXPECT_TRUE(tb.everShown("Could not save TAKRO.LIB: disk full"));
  EXPECT_EQ(QUANTELIB, 1);
  EXPECT_EQ(LIB[1].C, Opening());
  EXPECT_FALSE(plat::FileExists("TAKRO.LIB"));
}

TEST_F(LibraryTest, AutoTwoLevelsFromTheOpening) {
  C = Opening();
  // Opening() puts TOT back to its old value, so the disc count that belongs to this board is set
  // by hand.
  TOT = 4;
  SETUPG = BLACK;
  Auto(true, "2\r");
  ASSERT_EQ(QUANTELIB, 2);
  EXPECT_EQ(LIB[1].C, Opening());
  EXPECT_EQ(LIB[1].QPEDINE, 4);
  EXPECT_TRUE(ISLEGALMOSSA(LIB[1].X, LIB[1].Y, BLACK, Opening()));
  EXPECT_EQ(LIB[2].C, AfterBlack(3, 4));  // the first of Black's moves in the walk's order
  EXPECT_EQ(LIB[2].QPEDINE, 5);
  EXPECT_TRUE(ISLEGALMOSSA(LIB[2].X, LIB[2].Y, WHITE, AfterBlack(3, 4)));
  // (4,3), (5,6) and (6,5) are the stored (3,4) turned: each is shown as known.
  EXPECT_EQ(tb.framesWith(5, 20, "Library!"), 3);
  EXPECT_EQ(tb.framesWith(5, 20, "Opening!"), 0);
  EXPECT_EQ(C, Opening()) << "the walk gives the board back";
  EXPECT_EQ(TOT, 4);
  EXPECT_EQ(SETUPG, BLACK);
}

TEST_F(LibraryTest, AutoSkipsBookPositionsButWalksOn) {
  QUANTEAPERTURE = 1;
  AP[1].C = AfterBlack(3, 4);
  AP[1].X[1] = 3;
  AP[1].Y[1] = 5;
  AP[1].QRISP = 1;
  AP[1].QPEDINE = 5;
  C = Opening();
  SETUPG = BLACK;
  Auto(true, "3\r");
  // Black's four first moves are all the book position in some orientation. Nothing with 5 discs
  // is stored, so the three turned ones are known from the book and not from the library.
  EXPECT_EQ(tb.framesWith(5, 20, "Opening!"), 4);
  ASSERT_GT(QUANTELIB, 1);
  for (int w = 1; w <= QUANTELIB; ++w) EXPECT_NE(LIB[w].QPEDINE, 5) << "entry " << w;
  EXPECT_EQ(LIB[2].QPEDINE, 6) << "the book's position is expanded all the same";
}

TEST_F(LibraryTest, AutoStopsWhenTheTableFills) {
  // One entry is left free and the opening takes it, so the second level finds no room.
  FillWithDummies(MAXLIB - 1);
  C = Opening();
  SETUPG = BLACK;
  Auto(false, "2\r");
  EXPECT_EQ(QUANTELIB, MAXLIB);
  EXPECT_EQ(LIB[MAXLIB].C, Opening());
  EXPECT_EQ(LIB[MAXLIB - 1].QPEDINE, 28) << "the old entries stay";
}

TEST_F(LibraryTest, AutoDepthIsCheckedAndZeroStoresNothing) {
  FillWithDummies(1);
  C = Opening();
  SETUPG = BLACK;
  // "deep" is no number and 300 is above 255; the depth is asked again after each, until the 0 is
  // taken.
  Auto(false, "deep\r300\r0\r");
  EXPECT_TRUE(tb.everShown("Please enter a number from 0 to 255"));
  EXPECT_TRUE(tb.everShown("Now TAKRO will calculate max 0 moves at level 2/2"));
  EXPECT_EQ(QUANTELIB, 1);
}

TEST_F(LibraryTest, AutoOneLevelAppendsAfterKeptEntries) {
  FillWithDummies(1);
  C = Opening();
  SETUPG = BLACK;
  Auto(false, "1\r", true);
  ASSERT_EQ(QUANTELIB, 2);
  EXPECT_EQ(LIB[2].C, Opening());
  EXPECT_TRUE(plat::FileExists("TAKRO.LIB"));
}

TEST_F(LibraryTest, AutoClearEmptiesTheOldTable) {
  FillWithDummies(5);
  C = Opening();
  SETUPG = BLACK;
  Auto(true, "1\r");
  ASSERT_EQ(QUANTELIB, 1);
  EXPECT_EQ(LIB[1].C, Opening());
  // Clearing blanks the entries beyond the new count as well, instead of just lowering QUANTELIB.
  EXPECT_EQ(LIB[2].QPEDINE, 0);
  EXPECT_EQ(LIB[2].C, CAMPOTYPE{});
}

TEST_F(LibraryTest, AutoWithoutAMoveIsRefusedBeforeClearing) {
  const char* rows[8] = {"XXXXXXXX", "OOOOOOOO", "........", "........", "........", "........", "........", "........"};
  FillWithDummies(2);
  C = Board(rows);
  SETUPG = WHITE;  // White has no move here
  // One key for the pause and none for "Clear old library": the refusal comes before that
  // question, so the two entries stay.
  tb.key(' ');
  AUTOLIBRARY();
  EXPECT_TRUE(tb.scriptEmpty());
  EXPECT_EQ(Text(5, 22, 35), "No legal move for the side to move!");
  EXPECT_EQ(QUANTELIB, 2);
}

TEST_F(LibraryTest, WalkStoresNoReplyForASideWithoutMoves) {
  // Black to move with one move, (1,3); after it White has no move at all.
  const char* rows[8] = {"X.......", "O.......", "........", "........", "........", "........", "........", "........"};
  C = Board(rows);
  SETUPG = BLACK;
  // Three levels are asked for, but Black's move turns over the one White disc, so White can no
  // longer enclose anything and just the first level is stored.
  Auto(true, "3\r");
  ASSERT_EQ(QUANTELIB, 1);
  EXPECT_EQ(LIB[1].C, Board(rows));
  EXPECT_EQ(LIB[1].X, 1);
  EXPECT_EQ(LIB[1].Y, 3);
}

}  // namespace
}  // namespace takro
