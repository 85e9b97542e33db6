#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "setup/setup.h"
#include "setup_fixture.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::Opening;
using testing::SetupTest;

// A 0-based mouse cell inside square (X, Y) of the board.
int Col0(int X) { return MouseCellOf(X, 1).X; }
int Row0(int Y) { return MouseCellOf(1, Y).Y; }

class EditorTest : public SetupTest {
 protected:
  // Runs the editor on the scripted input, then Esc and the answer to the endgame question.
  void Edit(bool forceEndgame = false) {
    tb.key(plat::KEY_ESC).key(forceEndgame ? 'y' : 'n');
    SETUPPOSN();
    EXPECT_TRUE(tb.scriptEmpty()) << "input left unread";
  }
  // Clicks wait for one poll, or the editor would throw them away as stale on entry.
  void Click(int X, int Y, int button = 1) { tb.after(1).click(Col0(X), Row0(Y), button); }
};

TEST_F(EditorTest, EntryStateAndWhatIsHandedOn) {
  ENDGAME = true;
  TOTLIV = 1234;
  SETUPG = WHITE;
  C = {};
  Edit();
  EXPECT_EQ(C, Opening());
  EXPECT_TRUE(SETUPPING);
  EXPECT_EQ(SETUPG, BLACK);
  EXPECT_FALSE(ENDGAME);
  EXPECT_EQ(TOTLIV, 0);
  EXPECT_EQ(KEYCURR[1], 1);
  EXPECT_EQ(KEYCURR[2], 2);
  EXPECT_FALSE(FORCEENDGAME);
  EXPECT_EQ(Text(1, 49, 27), "Force EndGame Play? [y/N] N");
  EXPECT_EQ(plat::CellAt(1, 49).fg, plat::YELLOW);
  EXPECT_EQ(plat::CellAt(1, 49).bg, plat::RED);
  EXPECT_EQ(plat::CurrentTextColor(), plat::LIGHTGRAY);
  EXPECT_EQ(plat::CurrentBackground(), plat::BLACK);
}

TEST_F(EditorTest, ForceEndgameAnsweredYes) {
  Edit(true);
  EXPECT_TRUE(FORCEENDGAME);
  EXPECT_TRUE(SETUPPING);
}

TEST_F(EditorTest, LeftClicksCycleACell) {
  const BYTE want[] = {BLACK, WHITE, EMPTY};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    for (int i = 0; i < n; ++i) Click(3, 6);
    Edit();
    EXPECT_EQ(C(3, 6), want[n - 1]);
    CAMPOTYPE rest = C, open = Opening();
    rest(3, 6) = open(3, 6) = EMPTY;
    EXPECT_EQ(rest, open) << "only the clicked square changes";
  }
  Click(3, 6);
  Edit();
  EXPECT_EQ(Text(SquareCorner(3, 6).below(1), 5), "▐███▌") << "the new disc is drawn";
}

TEST_F(EditorTest, OtherButtonsAndGridLinesDoNothing) {
  Click(3, 6, 2);                          // right button
  // A square's last 1-based column (row) is, counted from 0, the grid line after it.
  tb.after(1).click(SquareFarCorner(3, 6).X, Row0(6));  // the line between columns 3 and 4
  tb.after(1).click(Col0(3), SquareFarCorner(3, 6).Y);  // the line below row 6
  tb.after(1).click(60, 20);               // the side panel
  Edit();
  EXPECT_EQ(C, Opening());
}

TEST_F(EditorTest, TurnKeySwapsTheSideToMove) {
  tb.keys("T");
  Edit();
  EXPECT_EQ(SETUPG, WHITE);
  tb.keys("tT");
  Edit();
  EXPECT_EQ(SETUPG, BLACK);
}

TEST_F(EditorTest, EnterStepsTheCursorSquareOnlyWithTheMouseOff) {
  MOUSEPRES = true;
  tb.key(plat::KEY_ENTER);
  Edit();
  EXPECT_EQ(C, Opening());
  MOUSEPRES = false;
  tb.key(plat::KEY_ENTER).key('6').key(plat::KEY_ENTER).key(plat::KEY_ENTER);
  Edit();
  EXPECT_EQ(C(1, 2), BLACK);
  EXPECT_EQ(C(2, 2), WHITE);
}

TEST_F(EditorTest, CursorMovesAndStopsAtTheEdges) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> scans;  // extended keys first
    std::string keys;
    int x, y;
  };
  const std::vector<Case> cases = {
      {"left at column 1 stays", {}, "4", 1, 2},
      {"up twice stops at row 1", {}, "88", 1, 1},
      {"right and down", {}, "62", 2, 3},
      {"arrow keys act as digits", {plat::SCAN_RIGHT, plat::SCAN_DOWN, plat::SCAN_DOWN, plat::SCAN_UP}, "", 2, 3},
      {"right edge", {}, "66666666666", 8, 2},
      {"bottom edge", {}, "2222222222", 1, 8},
      {"other extended keys do nothing", {plat::SCAN_HOME, plat::SCAN_F1}, "", 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto s : c.scans) tb.ext(s);
    tb.keys(c.keys);
    Edit();
    EXPECT_EQ(KEYCURR[1], c.x);
    EXPECT_EQ(KEYCURR[2], c.y);
    EXPECT_EQ(C, Opening());
  }
}

TEST_F(EditorTest, CursorMarkMovesWithTheCursor) {
  tb.keys("6");
  Edit();
  // Marks of square (2,2) at its upper-left and lower-right corners; (1,2) cleared.
  EXPECT_EQ(CellAt(SquareCorner(2, 2)).ch, 254);
  EXPECT_EQ(CellAt(SquareFarCorner(2, 2)).ch, 254);
  EXPECT_EQ(CellAt(SquareCorner(2, 2)).fg, plat::YELLOW);
  EXPECT_EQ(CellAt(SquareCorner(2, 2)).bg, plat::GREEN);
  EXPECT_EQ(CellAt(SquareCorner(1, 2)).ch, ' ');
  EXPECT_EQ(CellAt(SquareFarCorner(1, 2)).ch, ' ');
}

TEST_F(EditorTest, EmptyBoardIsHandedOnUnchanged) {
  Click(4, 4);  // White -> empty
  Click(5, 5);
  for (int i = 0; i < 2; ++i) {  // Black -> White -> empty
    Click(5, 4);
    Click(4, 5);
  }
  Edit();
  EXPECT_EQ(C, CAMPOTYPE{});
  EXPECT_TRUE(SETUPPING);
  EXPECT_EQ(SETUPG, BLACK);
}

TEST_F(EditorTest, SaveKeyWritesTheEditedPosition) {
  Click(1, 1);
  tb.keys("S").keys("pos\r").key('n');  // name, then No to "Black's turn"
  Edit();
  unsigned char rec[71] = {};
  ASSERT_EQ(plat::ReadFileStart("pos.TKR", rec, sizeof rec), std::optional<std::size_t>(71));
  EXPECT_EQ(rec[0], BLACK);   // square (1,1)
  EXPECT_EQ(rec[64], WHITE);  // White to move
  EXPECT_EQ(SETUPG, WHITE);
}

// A save or load that fails in the editor shows its message (the error sound
// starts with it on the screen) and leaves it there until a key or a click, or
// a second, whichever comes first. That key or click only ends the wait; then
// the editor goes on with the board drawn again.
TEST_F(EditorTest, FileMessagesStayUntilAKeyAClickOrASecond) {
  struct Dialogue {
    const char* what;
    std::function<void()> script;
    const char* message;
  };
  const std::vector<Dialogue> dialogues = {
      {"a position that is not there", [&] { tb.keys("L").keys("nothing\r"); }, "FIle not found!"},
      {"a file that is not a position",
       [&] {
         std::FILE* f = std::fopen("bad.TKR", "wb");
         std::fputs("not a game", f);
         std::fclose(f);
         tb.keys("L").keys("bad\r");
       },
       "Not a TAKRO game file!"},
      {"a save that fails",
       [&] {
         plat::SetWriteFaultHook([](std::string_view) { return std::optional<std::string>("disk full"); });
         tb.keys("S").keys("pos\r").key(plat::KEY_ENTER);  // Black's turn: yes
       },
       "Could not save pos.TKR: disk full"},
  };
  struct End {
    const char* how;
    std::function<void()> script;
    long atLeastMs, atMostMs;  // how long the message stood
  };
  const std::vector<End> ends = {
      {"a second", [] {}, 990, 1100},
      {"a key", [&] { tb.after(20).key('T'); }, 0, 300},        // T would give White the move
      {"a click", [&] { tb.after(20).click(Col0(1), Row0(1)); }, 0, 300},  // it would make (1,1) Black
  };
  for (const Dialogue& d : dialogues)
    for (const End& e : ends) {
      SCOPED_TRACE(std::string(d.what) + ", ended by " + e.how);
      plat::ResetConsole();
      tb.shown.clear();
      d.script();
      e.script();
      tb.after(2000).key(plat::KEY_ESC).key('n');  // long after the message's second
      long first = -1, last = -1;
      tb.onClockRead = [&](plat::ScriptedBackend& b) {
        bool on = false;
        for (int y = 1; y <= plat::ROWS; ++y) on |= plat::RowText(y).find(d.message) != std::string::npos;
        if (!on) return;
        if (first < 0) first = b.nowMs();
        last = b.nowMs();
      };
      SETUPPOSN();
      tb.onClockRead = nullptr;
      plat::SetWriteFaultHook(nullptr);
      EXPECT_TRUE(tb.scriptEmpty());
      EXPECT_TRUE(tb.everShown(d.message));
      EXPECT_GE(first, 0) << "the message never waited on the screen";
      EXPECT_GE(last - first, e.atLeastMs);
      EXPECT_LE(last - first, e.atMostMs);
      EXPECT_EQ(C, Opening()) << "the click only ended the wait";
      EXPECT_EQ(SETUPG, BLACK) << "the key only ended the wait";
      EXPECT_EQ(Text(1, 5, 1), "╔");  // the board drawn again in its place
    }
}

}  // namespace
}  // namespace takro
