// The icon: the middle of the opening board as the playing screen draws it, and its
// pixels at every size the desktop asks for.
#include "platform/icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/painter.h"
#include "screen/screen.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::Board;
using testing::GameTest;

class IconTest : public GameTest {};

// Every disc of the icon is the disc the board shows on that square of the opening
// position, glyphs and colours alike, and the lines between them are the board's.
TEST_F(IconTest, TheOpeningBoardsMiddleAsThePlayingScreenDrawsIt) {
  const char* const rows[8] = {"........", "........", "........", "...OX...",
                               "...XO...", "........", "........", "........"};
  DISEGNACAMPO(Board(rows), BLACK);
  const plat::Screen icon = plat::IconCells();
  // The icon's (0, 0) is the board's grid crossing above and left of square (4, 4).
  const CELL origin = SquareCorner(4, 4).below(-1).right(-1);
  for (int r = 0; r < plat::ICON_ROWS; ++r)
    for (int c = 0; c < plat::ICON_COLS; ++c) {
      const plat::Cell& mine = icon.cells[r][c];
      const plat::Cell& board = plat::CellAt(origin.X + c, origin.Y + r);
      const bool frame = r == 0 || r == plat::ICON_ROWS - 1 || c == 0 || c == plat::ICON_COLS - 1;
      if (frame) {
        // The outer frame is the board's own double line, in its colours.
        EXPECT_EQ(mine.fg, board.fg) << c << "," << r;
        EXPECT_EQ(mine.bg, board.bg) << c << "," << r;
      } else {
        EXPECT_EQ(mine, board) << c << "," << r;
      }
    }
  EXPECT_EQ(icon.cells[0][0].ch, plat::CellAt(1, 5).ch);  // the board's top-left corner
}

std::uint32_t Pixel(const std::vector<std::uint8_t>& rgba, int size, int x, int y) {
  const std::uint8_t* p = &rgba[static_cast<std::size_t>(4 * (y * size + x))];
  return static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
}

// At every size: opaque, a white disc top left and bottom right, black ones on the
// other two squares, the board's green around them; and the picture's mean colour is
// the painted cells' mean colour, however far it is scaled.
TEST(IconPixels, EverySizeShowsTheSameBoard) {
  std::vector<std::uint8_t> painted(plat::TEXT_PIXEL_W * plat::TEXT_PIXEL_H * 4);
  plat::PaintScreen(plat::IconCells(), true, -1, -1, painted.data());
  const int pw = plat::ICON_COLS * plat::CELL_PIXEL_W, ph = plat::ICON_ROWS * plat::CELL_PIXEL_H;
  double paintedMean[3] = {0, 0, 0};
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x)
      for (int c = 0; c < 3; ++c) paintedMean[c] += painted[static_cast<std::size_t>(4 * (y * plat::TEXT_PIXEL_W + x) + c)];
  for (double& m : paintedMean) m /= pw * ph;

  for (int size : {16, 24, 32, 48, 64, 117, 128, 256}) {
    const std::vector<std::uint8_t> icon = plat::IconRgba(size);
    ASSERT_EQ(icon.size(), static_cast<std::size_t>(size) * size * 4);
    double mean[3] = {0, 0, 0};
    for (int i = 0; i < size * size; ++i) {
      EXPECT_EQ(icon[static_cast<std::size_t>(4 * i + 3)], 255) << size;
      for (int c = 0; c < 3; ++c) mean[c] += icon[static_cast<std::size_t>(4 * i + c)];
    }
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(mean[c] / (size * size), paintedMean[c], 1.0) << size;
    // The middle of each square: a disc of its colour.
    const int q1 = size * 7 / 26 - (size >= 32 ? 0 : 1), q3 = size - 1 - q1;
    EXPECT_EQ(Pixel(icon, size, q1, q1), 0xFFFFFFu) << size;
    EXPECT_EQ(Pixel(icon, size, q3, q1), 0x000000u) << size;
    EXPECT_EQ(Pixel(icon, size, q1, q3), 0x000000u) << size;
    EXPECT_EQ(Pixel(icon, size, q3, q3), 0xFFFFFFu) << size;
  }
}

}  // namespace
}  // namespace takro
