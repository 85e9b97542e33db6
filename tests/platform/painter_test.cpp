// The screen painted as the VGA text mode shows it: 9 x 8 cells, the ninth column,
// the palette, blinking and the mouse pointer.
#include "platform/painter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/font8x8.h"

namespace {

using namespace plat;

struct Image {
  std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(TEXT_PIXEL_W * TEXT_PIXEL_H * 4, 0);
  std::uint32_t at(int x, int y) const {
    const std::uint8_t* p = &rgba[static_cast<std::size_t>(4 * (y * TEXT_PIXEL_W + x))];
    return static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
  }
  int alpha(int x, int y) const { return rgba[static_cast<std::size_t>(4 * (y * TEXT_PIXEL_W + x) + 3)]; }
};

Image Paint(const Screen& s, bool blinkOn = true, int pc = -1, int pr = -1) {
  Image img;
  PaintScreen(s, blinkOn, pc, pr, img.rgba.data());
  return img;
}

// The VGA text palette, brown as AA5500.
constexpr std::uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

TEST(Painter, EveryColourAsTheVgaShowsIt) {
  Screen s;
  for (int i = 0; i < 16; ++i) s.cells[3][i] = Cell{0xDB, static_cast<std::uint8_t>(i), 0, false};    // █ in colour i
  for (int i = 0; i < 8; ++i) s.cells[4][i] = Cell{' ', 15, static_cast<std::uint8_t>(i), false};     // blank on i
  Image img = Paint(s);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(img.at(i * 9 + 3, 3 * 8 + 5), kVga[i]) << "foreground " << i;
    EXPECT_EQ(TextPaletteRgb(i), kVga[i]) << i;
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(img.at(i * 9 + 3, 4 * 8 + 5), kVga[i]) << "background " << i;
  for (int y = 0; y < TEXT_PIXEL_H; y += 7)
    for (int x = 0; x < TEXT_PIXEL_W; x += 5) ASSERT_EQ(img.alpha(x, y), 255) << x << "," << y;
}

// Only the line-drawing bytes C0-DF repeat their eighth column in the ninth; every
// other byte has a blank ninth column, even where its eighth is set.
TEST(Painter, NinthColumnRepeatsTheEighthOnlyForLineDrawingBytes) {
  struct {
    std::uint8_t ch;
    bool repeats;
  } cases[] = {{'_', false}, {0xB1, false}, {0xB2, false}, {0xC0, true}, {0xC4, true},
               {0xCD, true}, {0xDB, true},  {0xDF, true},  {0xEC, false}};
  for (auto& c : cases) {
    Screen s;
    s.cells[10][20] = Cell{c.ch, 14, 1, false};  // yellow on blue
    Image img = Paint(s);
    int setInEighth = 0;
    for (int y = 0; y < 8; ++y) {
      bool eighth = (FONT8X8[c.ch][y] & 1) != 0;
      setInEighth += eighth;
      EXPECT_EQ(img.at(20 * 9 + 7, 10 * 8 + y), eighth ? kVga[14] : kVga[1]);
      EXPECT_EQ(img.at(20 * 9 + 8, 10 * 8 + y), c.repeats && eighth ? kVga[14] : kVga[1])
          << std::hex << int(c.ch) << " row " << y;
    }
    ASSERT_GT(setInEighth, 0) << std::hex << int(c.ch) << ": a glyph that cannot show the rule";
  }
}

// An upper-half glyph (») at the last cell of the screen, pixel by pixel.
TEST(Painter, GlyphPixelsInTheirCell) {
  const char* rows[8] = {".........", "##..##...", ".##..##..", "..##..##.",
                         ".##..##..", "##..##...", ".........", "........."};
  Screen s;
  s.cells[49][79] = Cell{0xAF, 15, 4, false};  // white on red
  s.cells[49][78] = Cell{0xDB, 2, 0, false};   // its neighbours keep their own pixels
  Image img = Paint(s);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 9; ++x)
      EXPECT_EQ(img.at(79 * 9 + x, 49 * 8 + y), rows[y][x] == '#' ? kVga[15] : kVga[4]) << x << "," << y;
  EXPECT_EQ(img.at(78 * 9 + 7, 49 * 8), kVga[2]);
  EXPECT_EQ(img.at(78 * 9 + 8, 49 * 8), kVga[2]);  // █ is a line-drawing byte
  EXPECT_EQ(img.at(78 * 9 + 4, 48 * 8 + 7), kVga[0]);
}

// In the off phase a blinking cell shows only its background; other cells are unchanged.
TEST(Painter, BlinkingCellsInBothPhases) {
  Screen s;
  s.cells[0][0] = Cell{0xDB, 14, 6, true};   // blinking yellow on brown
  s.cells[0][1] = Cell{0xDB, 12, 6, false};  // steady light red on brown
  for (bool on : {true, false}) {
    Image img = Paint(s, on);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(img.at(x, y), on ? kVga[14] : kVga[6]) << on << " " << x << "," << y;
        EXPECT_EQ(img.at(9 + x, y), kVga[12]) << on << " " << x << "," << y;
      }
  }
}

// The text-mode pointer inverts the low three bits of both colours of its one cell.
TEST(Painter, PointerInvertsItsCell) {
  Screen s;
  for (auto& row : s.cells)
    for (auto& c : row) c = Cell{0xDC, 14, 2, false};  // ▄ yellow on green
  Image none = Paint(s);
  Image img = Paint(s, true, 37, 21);
  EXPECT_EQ(img.at(37 * 9 + 2, 21 * 8 + 1), kVga[5]);  // top half: background 2 -> 5
  EXPECT_EQ(img.at(37 * 9 + 2, 21 * 8 + 6), kVga[9]);  // bottom half: foreground 14 -> 9
  EXPECT_EQ(img.at(37 * 9 + 8, 21 * 8 + 6), kVga[9]);
  for (auto [x, y] : {std::pair{36, 21}, {38, 21}, {37, 20}, {37, 22}}) {
    EXPECT_EQ(img.at(x * 9 + 2, y * 8 + 1), kVga[2]) << x << "," << y;
    EXPECT_EQ(img.at(x * 9 + 2, y * 8 + 6), kVga[14]) << x << "," << y;
  }
  EXPECT_EQ(none.rgba, Paint(s, true, -1, -1).rgba);
  EXPECT_EQ(none.at(37 * 9 + 2, 21 * 8 + 1), kVga[2]);
}

}  // namespace
