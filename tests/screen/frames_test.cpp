/*
 * Checks the loading banner, the title screen and the closing screen. The banner is read from the
 * plain output, while the other two are drawn on the console and then wait for a key. Their tests
 * therefore queue input in tb before the call and inspect the cells after it, when the picture is
 * still there.
 */
#include <gtest/gtest.h>

#include <string>

#include "funzs/funzs.h"
#include "platform/console.h"
#include "screen/screen.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::GameTest;

class FramesTest : public GameTest {};

TEST_F(FramesTest, LoadingBannerGoesToPlainOutput) {
  plat::ResetConsole(false);
  LOADING();
  EXPECT_EQ(tb.plain, "Loading...\n\n" + std::string(26, ' ') + "...TAKRO is coming...!\n");
}

TEST_F(FramesTest, TitleScreenLayout) {
  tb.key('x');
  SCHERMATA();
  // The green band: rows 5 to 23, columns 1 to 79, first and last rows from 2 to 78.
  for (int y = 1; y <= 50; ++y)
    for (int x = 1; x <= 80; ++x) {
      // The first and last rows are one column shorter at each end, which cuts off the four
      // corners: (1,5) is black and (2,5) green.
      bool band = y >= 5 && y <= 23 && x <= 79 && !((y == 5 || y == 23) && (x == 1 || x == 79));
      ASSERT_EQ(plat::CellAt(x, y).bg, band ? plat::GREEN : plat::BLACK) << x << "," << y;
    }
  // 24 blanks, 28 characters and 27 blanks fill the 79 columns, so the text starts in column 25,
  // where the next check reads its colour.
  EXPECT_EQ(Text(1, 6, 79), std::string(24, ' ') + "-  Zandrovics Presents...  -" + std::string(27, ' '));
  EXPECT_EQ(plat::CellAt(25, 6).fg, plat::BLACK);
  for (int y : {7, 8, 21, 22}) EXPECT_EQ(Text(1, y, 79), std::string(79, ' ')) << y;
  for (int y = 9; y <= 20; ++y) {
    std::string row = Text(1, y, 79);
    EXPECT_EQ(row.substr(0, 8), std::string(8, ' ')) << y;
    bool block = false;
    for (int x = 9; x <= 79; ++x) {
      const plat::Cell& c = plat::CellAt(x, y);
      // 0xDB is the full block of code page 437. The shapes of the letters are not pinned: a row
      // passes with only blanks and light green blocks, as long as it has at least one block.
      ASSERT_TRUE(c.ch == ' ' || c.ch == 0xDB) << x << "," << y;
      if (c.ch == 0xDB) {
        block = true;
        EXPECT_EQ(c.fg, plat::LIGHTGREEN);
      }
    }
    EXPECT_TRUE(block) << "row " << y << " of the letters is empty";
  }
  EXPECT_EQ(Text(24, 27, 31), "FAST! Othello (Reversi) Player!");
  EXPECT_EQ(plat::CellAt(24, 27).fg, plat::LIGHTRED);
  EXPECT_EQ(Text(14, 32, 9), "-  1.0  -");
  EXPECT_EQ(plat::CellAt(14, 32).fg, plat::WHITE);
  EXPECT_EQ(Text(1, 45, 18), "Please press a key");
  EXPECT_EQ(plat::CellAt(1, 45).fg, plat::LIGHTGRAY);
  EXPECT_EQ(plat::WhereY(), 46);
}

// One key is taken, an extended key whole: an arrow pressed at "Please press a
// key" leaves nothing (its scan code 77 would read as M on the options screen).
TEST_F(FramesTest, TitleAndClosingScreensTakeOneKey) {
  for (void (*screen)() : {&SCHERMATA, &ENDSCREEN}) {
    for (std::uint8_t scan : {plat::SCAN_DOWN, plat::SCAN_RIGHT}) {
      // The 'q' is a sentinel. If the screen took only the first half of the arrow key, ReadKey
      // would return the rest of it, and if it took too much, the 'q' would be gone.
      tb.ext(scan).key('q');
      screen();
      EXPECT_EQ(plat::ReadKey(), 'q');
    }
    tb.key(' ').key('q');
    screen();
    EXPECT_EQ(plat::ReadKey(), 'q');
  }
}

TEST_F(FramesTest, ClosingScreenStaysInItsBox) {
  tb.key(' ');
  ENDSCREEN();
  // The edge character takes several bytes in UTF-8, so the fill constructor of std::string can't
  // repeat it and a loop appends it 54 times. With the two corners that makes 56 cells, columns 11
  // to 66.
  EXPECT_EQ(Text(11, 13, 56), "╔" + [] {
    std::string s;
    for (int i = 0; i < 54; ++i) s += "═";
    return s;
  }() + "╗");
  EXPECT_EQ(Text(11, 35, 1), "╚");
  EXPECT_EQ(Text(66, 35, 1), "╝");
  for (int y = 14; y <= 34; ++y) {
    EXPECT_EQ(Text(11, y, 1), "║") << y;
    EXPECT_EQ(Text(66, y, 1), "║") << y;
  }
  // Every written cell is in the box or in the prompt below it.
  for (int y = 1; y <= 50; ++y)
    for (int x = 1; x <= 80; ++x) {
      bool box = x >= 11 && x <= 66 && y >= 13 && y <= 35;
      // The prompt has 19 characters from column 53, so it ends in column 71.
      bool prompt = y == 41 && x >= 53 && x <= 71;
      if (!box && !prompt) {
        ASSERT_EQ(plat::CellAt(x, y).ch, ' ') << x << "," << y;
      }
    }
  EXPECT_EQ(Text(53, 41, 19), "--- Press a key ---");
  EXPECT_EQ(plat::CellAt(53, 41).fg, plat::LIGHTGRAY);
  EXPECT_EQ(plat::CellAt(11, 13).fg, plat::LIGHTRED);
  // Texts at their places and colours.
  EXPECT_NE(Text(15, 16, 1), " ");
  EXPECT_NE(Text(46, 16, 1), " ");
  EXPECT_EQ(plat::CellAt(15, 16).fg, plat::YELLOW);
  for (int y = 18; y <= 25; ++y) EXPECT_EQ(plat::CellAt(13, y).fg, plat::LIGHTGREEN) << y;
  EXPECT_NE(Text(13, 18, 1), " ");
  EXPECT_NE(Text(15, 28, 1), " ");
  EXPECT_NE(Text(63, 29, 1), " ");
  EXPECT_EQ(plat::CellAt(63, 29).fg, plat::LIGHTCYAN);
  // Compares the 54 cells between the side edges, columns 12 to 65. Any text passes, because only
  // its presence is checked and not its wording.
  EXPECT_NE(Text(12, 33, 54), std::string(54, ' '));
}

}  // namespace
}  // namespace takro
