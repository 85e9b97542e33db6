#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comp/comp.h"
#include "platform/console.h"
#include "play/play.h"
#include "screen/screen.h"
#include "support/tempdir.h"

namespace takro {
namespace {

using testing::OnScreen;

class SaveGameTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    tb.keepShown = true;  // a message of a failed dialogue stands only until seen
    INITCAMPO(C);
    C(1, 8) = BLACK;  // byte 7
    C(8, 1) = WHITE;  // byte 56
    TOT = 6;
    G = WHITE;
    COMPUTER[1] = true;
    LIVELLO = {{3, 6}};
    ALGORITMO = {{2, 5}};
    SETUPG = BLACK;
  }
  // A valid record: the opening position, Black to move, two people at levels 1 and 7.
  static std::string Record() {
    std::string r(71, '\0');
    r[27] = r[36] = 2;
    r[28] = r[35] = 1;
    r[64] = 1;
    r[67] = 1;
    r[68] = 7;
    r[69] = 1;
    r[70] = 5;
    return r;
  }
  int QuestionsAsked(const std::string& q) {
    int n = 0;
    for (int y = 1; y <= 50; ++y) n += plat::RowText(y).find(q) != std::string::npos;
    return n;
  }
};

TEST_F(SaveGameTest, SavedGameHoldsBoardTurnAndSettingsAtTheirOffsets) {
  tb.keys("game\r");
  SAVEGAME();
  std::string f = Slurp("game.TKR");
  ASSERT_EQ(f.size(), 71u);
  EXPECT_EQ(f[7], 1);
  EXPECT_EQ(f[56], 2);
  EXPECT_EQ(f[27], 2);
  EXPECT_EQ(f[28], 1);
  EXPECT_EQ(f.substr(64), std::string("\x02\x01\x00\x03\x06\x02\x05", 7));
  EXPECT_TRUE(OnScreen("B l a c k"));  // the board is drawn again
}

TEST_F(SaveGameTest, NameWithADotIsRefusedAndAskedAgain) {
  tb.keys("game.tkr\r").keys("x.y\r").keys("game\r");
  SAVEGAME();
  EXPECT_FALSE(std::filesystem::exists("game.tkr.TKR"));
  EXPECT_FALSE(std::filesystem::exists("x.y.TKR"));
  EXPECT_TRUE(std::filesystem::exists("game.TKR"));
  EXPECT_TRUE(tb.scriptEmpty());
}

TEST_F(SaveGameTest, QuestionRepeatsOnTheScreen) {
  tb.keys("a.b\r").keys("a.b\r");
  EXPECT_THROW(SAVEGAME(), plat::ScriptExhausted);
  EXPECT_EQ(QuestionsAsked("Save Game: File name (.TKR is added)?  a.b"), 2);
  EXPECT_EQ(QuestionsAsked("Save Game: File name (.TKR is added)?"), 3);
}

TEST_F(SaveGameTest, FailedSaveSaysWhyAndKeepsTheOldFile) {
  Spit("game.TKR", Record());
  plat::SetWriteFaultHook([](std::string_view) { return std::optional<std::string>("disk full"); });
  tb.keys("game\r");
  SAVEGAME();
  EXPECT_TRUE(Seen("Could not save game.TKR: disk full"));
  EXPECT_EQ(Slurp("game.TKR"), Record());
}

TEST_F(SaveGameTest, LoadReadsNamePlusTKRAndRestartsTheRecord) {
  Spit("game.TKR", Record());
  MOSSEPARTITA = 9;
  tb.keys("game\r");
  LOADGAME();
  CAMPOTYPE opening;
  INITCAMPO(opening);
  EXPECT_EQ(C, opening);
  EXPECT_EQ(G, BLACK);
  EXPECT_EQ(TOT, 4);
  EXPECT_EQ(MOSSEPARTITA, 0);
  EXPECT_EQ(COMPUTER, COMPTYPE{});
  EXPECT_EQ(LIVELLO, (LIVTYPE{{1, 7}}));
  EXPECT_EQ(ALGORITMO, (LIVTYPE{{1, 5}}));
}

TEST_F(SaveGameTest, LoadedTurnIsPlayedByThePersonEvenWhenItIsTheComputers) {
  std::string r = Record();
  r[64] = 2;  // White to move, and White is the computer's
  r[66] = 1;
  Spit("game.TKR", r);
  COMPUTER = {};
  G = BLACK;
  tb.after(2).key('l').keys("game\r");
  ClickSquare(tb.after(2), 5, 3);  // (5,3)
  GIOCAHUMAN();
  EXPECT_EQ(G, WHITE);
  EXPECT_TRUE(COMPUTER[2]);
  EXPECT_EQ(C(5, 3), WHITE);
  EXPECT_EQ(C(5, 4), WHITE);
  EXPECT_EQ(MOSSE(5, 3).G, WHITE);
  EXPECT_EQ(TOT, 5);
}

// The game as the fixture set it up, to see that a refused load changed nothing.
struct Snapshot {
  CAMPOTYPE c = C;
  BYTE g = G, tot = TOT, mp = MOSSEPARTITA, setupg = SETUPG;
  COMPTYPE comp = COMPUTER;
  LIVTYPE liv = LIVELLO, alg = ALGORITMO;
  bool operator==(const Snapshot&) const = default;
};

TEST_F(SaveGameTest, MissingFileIsReportedInEachForm) {
  Spit("game.TKR", Record());
  const Snapshot before;
  tb.keys("game.tkr\r");
  LOADGAME();  // looks for game.tkr.TKR
  EXPECT_TRUE(Seen("File not found!"));
  tb.keys("nothing\r");
  setupform::LOADGAME();
  EXPECT_TRUE(Seen("FIle not found!"));
  EXPECT_TRUE(before == Snapshot{});
  EXPECT_FALSE(tb.speakerLog.empty());  // the error sound
}

// A dialogue that fails at the foot of the screen scrolls it (here an illegal
// try has left the cursor on row 49). Once its message has been seen the board
// is back where the mouse finds it: the screen is the one drawn for the
// position, and a click on a square as shown plays that square.
TEST_F(SaveGameTest, FailedDialogueLeavesTheBoardWhereTheMouseFindsIt) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a game that is not there", [&] { tb.after(2).key('l').keys("nothing\r"); }, "File not found!"},
      {"a file that is not a game",
       [&] {
         Spit("bad.TKR", "not a game");
         tb.after(2).key('l').keys("bad\r");
       },
       "Not a TAKRO game file!"},
      {"a save that fails",
       [&] {
         plat::SetWriteFaultHook([](std::string_view) { return std::optional<std::string>("disk full"); });
         tb.after(2).key('s').keys("game\r");
       },
       "Could not save game.TKR: disk full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ResetConsole();
    tb.shownScreens.clear();
    INITCAMPO(C);
    G = BLACK;
    COMPUTER = {};
    MOUSEPRES = true;
    DISEGNACAMPO(C, G);
    const CAMPOTYPE start = C;
    ClickSquare(tb.after(2), 3, 3);  // (3,3): illegal, the message on row 49
    c.arrange();
    ClickSquare(tb.after(1000), 4, 3);  // (4,3), once the message has had its second
    GIOCAHUMAN();
    plat::SetWriteFaultHook(nullptr);
    EXPECT_TRUE(Seen(c.message));
    EXPECT_EQ(C(4, 3), BLACK);
    EXPECT_EQ(TOT, 5);
    // The board on the screen, left of the side panel, against a fresh drawing.
    const plat::Screen shown = plat::CurrentScreen();
    plat::ClrScr();
    DISEGNACAMPO(start, BLACK);
    int differ = 0;
    for (int y = 1; y <= plat::ROWS; ++y)
      for (int x = 1; x <= 49; ++x) differ += shown.at(x, y).ch != plat::CellAt(x, y).ch;
    EXPECT_EQ(differ, 0);
  }
}

TEST_F(SaveGameTest, BadFilesAreRefusedWhole) {
  struct Case {
    const char* what;
    std::size_t size;
    int offset;
    char value;
  };
  const std::vector<Case> cases = {
      {"one byte short", 70, 0, 0},   {"board byte 3", 71, 40, 3},  {"side to move 0", 71, 64, 0},
      {"side to move 3", 71, 64, 3},  {"computer flag 2", 71, 66, 2}, {"level 0", 71, 67, 0},
      {"level 8", 71, 68, 8},         {"algorithm 0", 71, 69, 0},   {"algorithm 6", 71, 70, 6},
  };
  const Snapshot before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string r = Record();
    r[c.offset] = c.value;
    Spit("bad.TKR", r.substr(0, c.size));
    plat::ClrScr();
    tb.shownScreens.clear();
    tb.keys("bad\r");
    LOADGAME();
    EXPECT_TRUE(Seen("Not a TAKRO game file!"));
    plat::ClrScr();
    tb.shownScreens.clear();
    tb.keys("bad\r");
    setupform::LOADGAME();  // refused before any question about the file
    EXPECT_TRUE(Seen("Not a TAKRO game file!"));
    EXPECT_TRUE(before == Snapshot{});
    EXPECT_TRUE(tb.scriptEmpty());
  }
}

TEST_F(SaveGameTest, PositionFromTheEditorKeepsItsTurn) {
  tb.keys("pos\r").key('n');  // Black's turn? no
  setupform::SAVEGAME();
  EXPECT_EQ(Slurp("pos.TKR")[64], 2);
  EXPECT_EQ(SETUPG, WHITE);

  const CAMPOTYPE saved = C;
  C = {};
  COMPUTER = {};
  LIVELLO = {{1, 1}};
  // Load: keep the current players (no), then "White should move. Keep White's
  // Turn" answered no: Black moves (the same answer to Black's question gives White).
  tb.keys("pos\r").key('n').key('n');
  setupform::LOADGAME();
  EXPECT_EQ(C, saved);
  EXPECT_EQ(SETUPG, BLACK);
  EXPECT_EQ(TOT, 6);
  EXPECT_EQ(COMPUTER, COMPTYPE{});
  EXPECT_EQ(LIVELLO, (LIVTYPE{{1, 1}}));

  tb.keys("pos\r").key('\r').key('\r');  // settings too; keep White's turn
  setupform::LOADGAME();
  EXPECT_EQ(SETUPG, WHITE);
  EXPECT_TRUE(COMPUTER[1]);
  EXPECT_EQ(LIVELLO, (LIVTYPE{{3, 6}}));
  EXPECT_EQ(ALGORITMO, (LIVTYPE{{2, 5}}));
}

}  // namespace
}  // namespace takro
