/*
 * Checks how the board is drawn on the text console and how mouse cells are turned back into
 * squares. Drawing, Text and CellAt count columns and rows from 1 while the mouse counts from 0,
 * so a test adds 1 where it compares the two. A square is 5 columns by 4 rows with one grid line
 * between neighbours, so squares repeat every 6 columns and 5 rows. The drawing tests set globals
 * such as ULTX, KEYCURR and MOUSEPRES before they call a drawing routine, then read the console
 * cells back.
 */
#include <gtest/gtest.h>

#include "platform/console.h"
#include "screen/screen.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::Board;
using testing::GameTest;

class BoardScreenTest : public GameTest {};

// A plain TEST is enough, since the two conversions depend only on the byte they are given.
TEST(ScreenToSquare, ColumnsAndRows) {
  struct Case {
    int cell;  // 0-based, as the mouse reports it
    int col;
    int row;
  };
  // Square X covers the 0-based columns 6X-5 to 6X-1 and square Y the rows 5Y to 5Y+3; 0 stands
  // for a grid line or a cell off the board. Cell 6 is therefore the line between columns 1 and 2
  // but lies in row 1, and cell 43 is both the first column and the last row of square 8.
  const Case cases[] = {
      {0, 0, 0},   {1, 1, 0},   {4, 1, 0},  {5, 1, 1},  {6, 0, 1},  {7, 2, 1},  {8, 2, 1},
      {9, 2, 0},   {10, 2, 2},  {11, 2, 2}, {12, 0, 2}, {13, 3, 2}, {14, 3, 0}, {40, 7, 8},
      {43, 8, 8},  {44, 8, 0},  {45, 8, 0}, {47, 8, 0}, {48, 0, 0}, {49, 0, 0}, {79, 0, 0},
      {255, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SCREENXTOX(static_cast<BYTE>(c.cell)), c.col) << "column " << c.cell;
    EXPECT_EQ(SCREENYTOY(static_cast<BYTE>(c.cell)), c.row) << "row " << c.cell;
  }
}

// A click anywhere inside the drawn square (X, Y) must give back (X, Y), and a
// click on a drawn grid line must give nothing.
TEST_F(BoardScreenTest, ClickGeometryMatchesTheDrawnGrid) {
  DISEGNASCACCHIERA();
  for (int y0 = 0; y0 < 50; ++y0)
    for (int x0 = 0; x0 < 80; ++x0) {
      int X = SCREENXTOX(static_cast<BYTE>(x0)), Y = SCREENYTOY(static_cast<BYTE>(y0));
      // The frame takes columns 1 to 49 and rows 5 to 45 counted from 1. x0 + 1 can't be less than
      // 1, so the column needs no lower bound.
      bool inside = x0 + 1 <= 49 && y0 + 1 >= 5 && y0 + 1 <= 45;
      const plat::Cell& cell = plat::CellAt(x0 + 1, y0 + 1);
      if (X != 0 && Y != 0) {
        ASSERT_TRUE(inside) << x0 << "," << y0;
        // The grid is drawn here without discs, so a cell that maps to a square must be blank. A
        // line character would mean that the drawing and the mouse geometry have drifted apart.
        EXPECT_EQ(cell.ch, ' ') << x0 << "," << y0;
        EXPECT_GE(x0 + 1, SquareCorner(X, Y).X);
        EXPECT_LE(x0 + 1, SquareFarCorner(X, Y).X);
        EXPECT_GE(y0 + 1, SquareCorner(X, Y).Y);
        EXPECT_LE(y0 + 1, SquareFarCorner(X, Y).Y);
      } else if (inside) {
        EXPECT_NE(cell.ch, ' ') << "grid line expected at " << x0 << "," << y0;
      }
    }
}

// The places every drawer and test takes from the one geometry, pinned to the
// numbers of the board and the panel.
TEST_F(BoardScreenTest, GeometryOfTheSquaresAndThePanel) {
  struct Place {
    const char* what;
    CELL got, want;
  };
  // Corners follow 6X-4 and 5Y+1, so (8,8) gives (44,41), and the far corner lies 4 columns and 3
  // rows further on, at (48,44). The score field is one row below the corner. The middle cells are
  // 2 columns in and 1 or 2 rows down: (4,5) has its corner at (20,26), which gives (22,27) and
  // (22,28).
  const Place places[] = {
      {"corner of (1,1)", SquareCorner(1, 1), {2, 6}},
      {"far corner of (1,1)", SquareFarCorner(1, 1), {6, 9}},
      {"corner of (8,8)", SquareCorner(8, 8), {44, 41}},
      {"far corner of (8,8)", SquareFarCorner(8, 8), {48, 44}},
      {"score field of (3,2)", ScoreFieldOf(3, 2), {14, 12}},
      {"middle of (4,5), upper", MiddleTop(4, 5), {22, 27}},
      {"middle of (4,5), lower", MiddleBottom(4, 5), {22, 28}},
      {"Time Progress:", kTimeLabel, {59, 41}},
      {"seconds", kTimeSeconds, {63, 43}},
      {"Thought Progress:", kThoughtLabel, {57, 36}},
      {"percent", kThoughtPercent, {63, 38}},
      {"value label", kValueLabel, {60, 31}},
      {"best value", kBestValue, {60, 33}},
      {"last value", kLastValue, {59, 33}},
      {"side to move", kSideName, {55, 22}},
      {"Black's clock", kBlackClock, {58, 26}},
      {"White's clock", kWhiteClock, {66, 26}},
      {"help lines", kHelpLines, {1, 47}},
      {"match line", kMatchLine, {1, 3}},
      {"endgame mark", kEndGameMark, {58, 46}},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.got.X, p.want.X) << p.what;
    EXPECT_EQ(p.got.Y, p.want.Y) << p.what;
  }
  // A click in the middle of every square finds that square; the mouse may
  // report cells no byte holds, and they find none.
  for (int X = 1; X <= 8; ++X)
    for (int Y = 1; Y <= 8; ++Y) {
      const CELL m = MouseCellOf(X, Y);
      const SQUARE s = SquareUnderMouse(m.X, m.Y);
      EXPECT_EQ(s.X, X);
      EXPECT_EQ(s.Y, Y);
    }
  // (15, 16) lies in square (3, 3); 256 more would wrap onto it in a byte.
  struct Off {
    int col0, row0, X, Y;
  };
  // Each case has one bad coordinate, and only that one becomes 0: column -1 with row 16 gives X =
  // 0 but still Y = 3. A hit on a square therefore needs both X and Y to be nonzero.
  for (const Off& o : {Off{-1, 16, 0, 3}, Off{256 + 15, 16, 0, 3}, Off{15, -4, 3, 0}, Off{15, 256 + 16, 3, 0}}) {
    const SQUARE s = SquareUnderMouse(o.col0, o.row0);
    EXPECT_EQ(s.X, o.X) << o.col0 << "," << o.row0;
    EXPECT_EQ(s.Y, o.Y) << o.col0 << "," << o.row0;
  }
}

TEST_F(BoardScreenTest, GridLinesCornersAndMarkedCrossings) {
  DISEGNASCACCHIERA();
  // The last argument of Text counts cells, not bytes, so a box character counts as one although
  // it takes several bytes in the string.
  EXPECT_EQ(Text(1, 5, 13), "╔═════╤═════╤");
  EXPECT_EQ(Text(37, 5, 13), "╤═════╤═════╗");
  EXPECT_EQ(Text(1, 6, 8), "║     │ ");
  EXPECT_EQ(Text(43, 9, 7), "│     ║");
  EXPECT_EQ(Text(1, 10, 8), "╟─────┼─");
  EXPECT_EQ(Text(43, 40, 7), "┼─────╢");
  EXPECT_EQ(Text(1, 45, 8), "╚═════╧═");
  EXPECT_EQ(Text(43, 45, 7), "╧═════╝");
  EXPECT_EQ(Text(1, 46, 1), " ");
  EXPECT_EQ(Text(50, 5, 1), " ");
  // Full blocks only where the lines around the four star points cross.
  for (int y : {10, 15, 20, 30, 35, 40})
    for (int x : {7, 13, 19, 31, 37, 43}) {
      // Columns 13 and 37 are the lines after squares 2 and 6 (6 * 2 + 1 and 6 * 6 + 1); rows 15
      // and 35 are the matching lines downwards (5 * 2 + 5 and 5 * 6 + 5).
      bool star = (y == 15 || y == 35) && (x == 13 || x == 37);
      EXPECT_EQ(Text(x, y, 1), star ? "█" : "┼") << x << "," << y;
    }
  // ASSERT stops at the first wrong cell; EXPECT could report all 49 * 41 = 2009 of them.
  for (int y = 5; y <= 45; ++y)
    for (int x = 1; x <= 49; ++x) {
      ASSERT_EQ(plat::CellAt(x, y).fg, plat::YELLOW) << x << "," << y;
      ASSERT_EQ(plat::CellAt(x, y).bg, plat::GREEN) << x << "," << y;
    }
}

TEST_F(BoardScreenTest, DiscsAndLastMoveMark) {
  const char* rows[8] = {"X.......", "........", "........", "...OX...",
                         "...XO...", "........", "........", ".......O"};
  // Names the White disc at (8,8) as the last move; the other discs listed below must stay
  // unmarked.
  ULTX = 8;
  ULTY = 8;
  DISEGNACAMPO(Board(rows), BLACK);
  struct Disc {
    int X, Y, colour;
    bool last;
  };
  for (const Disc& d : {Disc{1, 1, plat::BLACK, false}, Disc{4, 4, plat::WHITE, false},
                        Disc{5, 4, plat::BLACK, false}, Disc{8, 8, plat::WHITE, true}}) {
    const int x = SquareCorner(d.X, d.Y).X, y = SquareCorner(d.X, d.Y).Y;
    if (d.last) {
      EXPECT_EQ(Text(x, y + 1, 5), "▐█▀█▌");
      EXPECT_EQ(Text(x, y + 2, 5), "▐█▄█▌");
    } else {
      EXPECT_EQ(Text(x, y + 1, 5), "▐███▌");
      EXPECT_EQ(Text(x, y + 2, 5), "▐███▌");
    }
    EXPECT_EQ(Text(x, y, 5), " ▄▄▄ ");
    EXPECT_EQ(Text(x, y + 3, 5), " ▀▀▀ ");
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 5; ++c) {
        const plat::Cell& cell = plat::CellAt(x + c, y + r);
        // The spot is built from two half blocks. The upper cell has the disc colour in its top
        // half and red below, the lower cell the reverse. So the foreground is the disc colour in
        // all 20 cells, and only the background of these two turns red.
        bool spot = d.last && c == 2 && (r == 1 || r == 2);
        EXPECT_EQ(cell.fg, d.colour) << d.X << "," << d.Y;
        EXPECT_EQ(cell.bg, spot ? plat::RED : plat::GREEN) << d.X << "," << d.Y << " " << c << r;
      }
  }
  // An empty square stays blank.
  EXPECT_EQ(Text(SquareCorner(2, 2), 5), "     ");
  // The drawer must put the text colours back, or the next text written would come out in the
  // colours of the board.
  EXPECT_EQ(plat::CurrentTextColor(), plat::LIGHTGRAY);
  EXPECT_EQ(plat::CurrentBackground(), plat::BLACK);
}

TEST_F(BoardScreenTest, LastMoveOnAnEmptySquareIsNotMarked) {
  const char* rows[8] = {"........", "........", "........", "...OX...",
                         "...XO...", "........", "........", "........"};
  // Square (3,3) is empty in this position, so ULTX and ULTY alone must not turn any cell red.
  ULTX = 3;
  ULTY = 3;
  DISEGNACAMPO(Board(rows), BLACK);
  for (int y = 5; y <= 45; ++y)
    for (int x = 1; x <= 49; ++x) ASSERT_NE(plat::CellAt(x, y).bg, plat::RED) << x << "," << y;
}

TEST_F(BoardScreenTest, KeyboardCursorOnlyWithoutMouse) {
  const char* rows[8] = {"........", "........", "..X.....", "...OX...",
                         "...XO...", "........", "........", "........"};
  KEYCURR[1] = 3;
  KEYCURR[2] = 3;
  // The order matters: the console is not reset in between, so the pass with the mouse must also
  // wipe the marks left at (14,16) and (18,19) by the pass without it.
  for (bool mouse : {false, true}) {
    MOUSEPRES = mouse;
    DISEGNACAMPO(Board(rows), WHITE);
    const char* corner = mouse ? " " : "■";
    EXPECT_EQ(Text(14, 16, 1), corner);
    EXPECT_EQ(Text(18, 19, 1), corner);
    if (!mouse) {
      EXPECT_EQ(plat::CellAt(14, 16).fg, plat::YELLOW);
      EXPECT_EQ(plat::CellAt(18, 19).bg, plat::GREEN);
    }
    EXPECT_EQ(Text(15, 16, 3), "▄▄▄");  // the disc under the cursor stays
  }
}

}  // namespace
}  // namespace takro
