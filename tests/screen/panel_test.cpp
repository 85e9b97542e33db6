/*
 * Checks the side panel, the help lines under the board and the match line above it, all drawn by
 * a single call of DISEGNADATI. The position and the side to move are passed as arguments; the
 * clocks, last value, levels and modes come from globals that a test sets before the call. The
 * globals kept per side use index 1 for Black and 2 for White. Tests whose cases differ in mode or
 * text length reset the console before each one, so that text from an earlier case can't affect
 * the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "screen/screen.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::Board;
using testing::GameTest;

class PanelTest : public GameTest {
 protected:
  // Black 3, White 12 on an otherwise empty board.
  CAMPOTYPE Sample() {
    // Three X and 6 + 6 O give one count with a single digit and one with two, so the padding of
    // both is covered.
    const char* rows[8] = {"XOOOOOO.", "X.......", "X.......", "OOOOOO..",
                           "........", "........", "........", "........"};
    return Board(rows);
  }
};

TEST_F(PanelTest, BoxesAndTitle) {
  DISEGNADATI(Sample(), BLACK);
  // Both boxes span columns 52 to 78, which leaves 25 cells inside, 53 to 77. The title box takes
  // rows 3 to 7 and the data box rows 9 to 47.
  EXPECT_EQ(Text(52, 3, 3), "┌──");
  EXPECT_EQ(Text(77, 7, 2), "─┘");
  EXPECT_EQ(Text(52, 5, 1), "│");
  EXPECT_EQ(Text(78, 5, 1), "│");
  EXPECT_EQ(plat::CellAt(52, 3).fg, plat::LIGHTBLUE);
  EXPECT_EQ(Text(53, 4, 25), "·                       ·");
  EXPECT_EQ(Text(53, 6, 25), "·                       ·");
  EXPECT_EQ(plat::CellAt(77, 6).fg, plat::LIGHTGRAY);
  EXPECT_EQ(Text(53, 5, 25), "        T A K R O        ");
  EXPECT_EQ(plat::CellAt(61, 5).fg, plat::LIGHTRED);
  EXPECT_EQ(Text(52, 9, 1), "┌");
  EXPECT_EQ(Text(78, 9, 1), "┐");
  EXPECT_EQ(Text(52, 47, 1), "└");
  EXPECT_EQ(Text(78, 47, 1), "┘");
  for (int y = 10; y <= 46; ++y) {
    ASSERT_EQ(Text(52, y, 1), "│") << y;
    ASSERT_EQ(Text(78, y, 1), "│") << y;
    ASSERT_EQ(plat::CellAt(78, y).fg, plat::LIGHTCYAN) << y;
  }
  EXPECT_EQ(Text(53, 10, 25), "·                       ·");
  EXPECT_EQ(Text(53, 46, 1), "·");
  EXPECT_EQ(Text(79, 9, 2), "  ");
}

TEST_F(PanelTest, CountsOfTheBoardGiven) {
  DISEGNADATI(Sample(), BLACK);
  // The counts are right-aligned with their last digit in column 72, so the 12 of White takes
  // columns 71 and 72, whose colour is checked below.
  EXPECT_EQ(Text(55, 13, 21), "   B l a c k :   3   ");
  EXPECT_EQ(Text(55, 16, 21), "   W h i t e :  12   ");
  EXPECT_EQ(plat::CellAt(58, 13).fg, plat::BLACK);
  EXPECT_EQ(plat::CellAt(58, 16).fg, plat::WHITE);
  EXPECT_EQ(plat::CellAt(71, 16).fg, plat::YELLOW);
  EXPECT_EQ(plat::CellAt(72, 16).fg, plat::YELLOW);
  for (int y = 12; y <= 17; ++y) {
    EXPECT_EQ(plat::CellAt(55, y).bg, plat::BROWN) << y;
    EXPECT_EQ(plat::CellAt(75, y).bg, plat::BROWN) << y;
    // Column 76 is the first one past the 21 cells that start at 55, so the brown must have
    // stopped.
    EXPECT_EQ(plat::CellAt(76, y).bg, plat::BLACK) << y;
  }
  EXPECT_EQ(Text(55, 12, 21), std::string(21, ' '));
  EXPECT_EQ(Text(55, 17, 21), std::string(21, ' '));
}

TEST_F(PanelTest, SideToMove) {
  struct Case {
    BYTE g;
    int colour;
    const char* name;
  };
  for (const Case& c : {Case{BLACK, plat::BLACK, "Black"}, Case{WHITE, plat::WHITE, "White"}}) {
    DISEGNADATI(Sample(), c.g);
    EXPECT_EQ(Text(61, 20, 9), "         ");
    // The block in the colour of the side is 7 by 3 cells with a red border one cell wide, columns
    // 61 to 69 and rows 20 to 24. There is no reset between the two sides, so the second drawing
    // has to cover the first; both names have five letters and leave nothing behind.
    for (int y = 21; y <= 23; ++y) EXPECT_EQ(Text(61, y, 9), " ███████ ");
    EXPECT_EQ(Text(61, 24, 9), "         ");
    EXPECT_EQ(plat::CellAt(64, 22).fg, c.colour);
    EXPECT_EQ(plat::CellAt(64, 22).bg, plat::RED);
    EXPECT_EQ(plat::CellAt(69, 24).bg, plat::RED);
    EXPECT_EQ(Text(kSideName, 5), c.name);
    EXPECT_EQ(Text(56, 23, 2), "'s");
    EXPECT_EQ(Text(72, 22, 4), "Turn");
    EXPECT_EQ(CellAt(kSideName).fg, plat::CYAN);
  }
}

TEST_F(PanelTest, Clocks) {
  TEMPI[1] = 7;
  TEMPI[2] = 1234;
  DISEGNADATI(Sample(), BLACK);
  // The seconds are right-aligned in 5 cells, followed by the mark and a blank. The 7 thus lands
  // in column 62 and the last digit of 1234 in column 70, and the two 7-cell boxes leave column 65
  // free between them.
  EXPECT_EQ(Text(58, 27, 7), "    7\" ");
  EXPECT_EQ(Text(66, 27, 7), " 1234\" ");
  EXPECT_EQ(plat::CellAt(62, 27).fg, plat::BLACK);
  EXPECT_EQ(plat::CellAt(70, 27).fg, plat::WHITE);
  for (int y = 26; y <= 28; ++y)
    for (int x : {58, 64, 66, 72}) EXPECT_EQ(plat::CellAt(x, y).bg, plat::BROWN) << x << "," << y;
  EXPECT_EQ(plat::CellAt(65, 27).bg, plat::BLACK);
}

TEST_F(PanelTest, LastValueField) {
  struct Case {
    INTEGER value;
    bool library, opening;
    const char* shown;
  };
  // 32000 is shown as words: LIBRERIA chooses between the library texts and the question mark, and
  // ISOPENING counts only when LIBRERIA is set. Other values are shown with the sign reversed, so
  // -15 appears as 15 and 1234 as -1234. Only the positive 32000 is special; -32000 appears as the
  // number 32000.
  const Case cases[] = {
      {32000, true, true, " - Opening -"},
      {32000, true, false, " - Library -"},
      {32000, false, true, "    < ? >    "},
      {-15, false, false, "      15       "},
      {0, false, false, "       0       "},
      {1234, false, false, "     -1234       "},
      {-32000, false, false, "     32000       "},
  };
  for (const Case& c : cases) {
    plat::ResetConsole();
    ULTIMOVALORE = c.value;
    LIBRERIA = c.library;
    ISOPENING = c.opening;
    DISEGNADATI(Sample(), BLACK);
    std::string want = c.shown;
    EXPECT_EQ(Text(kLastValue, static_cast<int>(want.size())), want) << c.value;
    // The width of the field varies with the value: 0 takes 15 cells and -1234 takes 17, ending in
    // column 59 + 17 - 1 = 75. Checking the last cell shows that the trailing blanks are written
    // in the same colour.
    EXPECT_EQ(plat::CellAt(59 + static_cast<int>(want.size()) - 1, 33).fg, plat::LIGHTCYAN);
    EXPECT_EQ(Text(kValueLabel, 11), "Last VALUE:");
    EXPECT_EQ(CellAt(kValueLabel).fg, plat::LIGHTMAGENTA);
  }
}

TEST_F(PanelTest, HelpLinesForEachMode) {
  struct Case {
    bool setup, rewind, computerToMove;
    const char* lines[3];
  };
  // Must stay alive as long as the cases, which keep the pointer from its c_str().
  const std::string blank(49, ' ');
  // Each case switches off one more flag, which pins the precedence: setup wins over rewind,
  // rewind over the computer's move, and the keys for a human player come last.
  const Case cases[] = {
      {true, true, true,
       {"   Use mouse to put pieces  -  ESC = End Setup   ",
        "  S = Save Posn  -  L = Load Posn  -  T = Turn   ",
        "     A = Add to Library  -  U = Auto Library     "}},
      {false, true, true,
       {"                  >> REWIND <<                   ",
        "           Use Left, Right, Home and End         ",
        "          ESC to return,  ENTER to accept        "}},
      {false, false, true, {"               ESC = Stop Thought                ", blank.c_str(), blank.c_str()}},
      {false, false, false,
       {"ESC = End Game  -  H = Hint  -  B = Back One Move",
        " R = Rewind  -  S = Save Game  -  L = Load Game  ",
        "   C = Change Computer Level - W = sWap Parts    "}},
  };
  for (const Case& c : cases) {
    plat::ResetConsole();
    SETUPPING = c.setup;
    REWINDING = c.rewind;
    // White to move; the computer plays Black in the human case, so only the
    // side to move decides.
    COMPUTER[1] = !c.computerToMove;
    COMPUTER[2] = c.computerToMove;
    DISEGNADATI(Sample(), WHITE);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Text(1, 47 + i, 49), c.lines[i]) << c.setup << c.rewind << c.computerToMove;
      // This holds for the blank lines too, so they have to be written and not skipped; that is
      // what clears the help text of the previous mode.
      EXPECT_EQ(plat::CellAt(1, 47 + i).fg, plat::LIGHTRED);
    }
  }
}

TEST_F(PanelTest, MatchLineByWhoPlays) {
  LIVELLO[1] = 3;
  LIVELLO[2] = 5;
  ALGORITMO[1] = 2;
  ALGORITMO[2] = 4;
  // The index is the level of the computer, and the pair holds the computer's wins and then the
  // human's: level 3 has 7 and 12. VINTE instead counts the wins of Black and White when the
  // computer plays both sides.
  SITUAZIONE[3] = {{7, 12}};
  SITUAZIONE[5] = {{0, 9}};
  VINTE[1] = 2;
  VINTE[2] = 11;
  struct Case {
    bool black, white, endgame;
    BYTE g;
    const char* line;
  };
  // Levels are printed as LIVELLO.ALGORITMO, so Black is 3.2 and White 5.4. The (E) appears only
  // when the computer plays both sides, and it follows the side to move. With one computer player
  // ENDGAME changes nothing, and with none the line stays empty.
  const Case cases[] = {
      {true, false, false, BLACK, "Computer (3.2) won:  7.      You won: 12.  "},
      {false, true, true, BLACK, "Computer (5.4) won:  0.      You won:  9.  "},
      {true, true, false, BLACK, "Level 3.2    vs    Level 5.4   2 - 11"},
      {true, true, true, BLACK, "Level 3.2(E)    vs    Level 5.4   2 - 11"},
      {true, true, true, WHITE, "Level 3.2    vs    Level 5.4(E)   2 - 11"},
      {false, false, true, BLACK, ""},
  };
  for (const Case& c : cases) {
    plat::ResetConsole();
    COMPUTER[1] = c.black;
    COMPUTER[2] = c.white;
    ENDGAME = c.endgame;
    DISEGNADATI(Sample(), c.g);
    std::string want = c.line;
    // Reads one cell more than the text to show that nothing follows it. For the empty line this
    // is the only cell checked.
    EXPECT_EQ(Text(1, 3, static_cast<int>(want.size()) + 1), want + " ") << want;
    if (!want.empty()) {
      EXPECT_EQ(plat::CellAt(1, 3).fg, plat::LIGHTRED);
    }
  }
}

TEST_F(PanelTest, EndgameNotice) {
  for (bool endgame : {false, true}) {
    plat::ResetConsole();
    ENDGAME = endgame;
    DISEGNADATI(Sample(), BLACK);
    // The mark fills 16 cells, columns 58 to 73, in the last row inside the data box; without
    // ENDGAME they must all be blank.
    EXPECT_EQ(Text(kEndGameMark, 16), endgame ? "- EndGame Play -" : "                ");
    if (endgame) {
      EXPECT_EQ(CellAt(kEndGameMark).fg, plat::YELLOW);
    }
  }
  // The panel is drawn in many colours, so it must end by restoring light grey on black for the
  // text that follows.
  EXPECT_EQ(plat::CurrentTextColor(), plat::LIGHTGRAY);
  EXPECT_EQ(plat::CurrentBackground(), plat::BLACK);
}

}  // namespace
}  // namespace takro
