// The compiled-in screen font: every byte the screens write draws as its code page 437 shape.
#include "platform/font8x8.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using plat::FONT8X8;

bool Pixel(int ch, int x, int y) { return (FONT8X8[ch][y] >> (7 - x)) & 1; }

// Runs of set pixels along one edge of a glyph: 0 no line leaves the cell there,
// 1 a single line, 2 a double one.
int Runs(int ch, char edge) {
  int runs = 0;
  bool prev = false;
  for (int i = 0; i < 8; ++i) {
    bool on = edge == 'U' ? Pixel(ch, i, 0) : edge == 'D' ? Pixel(ch, i, 7) : edge == 'L' ? Pixel(ch, 0, i) : Pixel(ch, 7, i);
    if (on && !prev) ++runs;
    prev = on;
  }
  return runs;
}

// The edge pixels of a glyph as a bit mask, to check that lines meet their neighbours'.
unsigned Edge(int ch, char edge) {
  unsigned m = 0;
  for (int i = 0; i < 8; ++i) {
    bool on = edge == 'U' ? Pixel(ch, i, 0) : edge == 'D' ? Pixel(ch, i, 7) : edge == 'L' ? Pixel(ch, 0, i) : Pixel(ch, 7, i);
    m = m << 1 | on;
  }
  return m;
}

// The lines of every box-drawing byte, up, down, left, right: 0 none, 1 single, 2 double.
struct Box {
  int ch;
  const char* udlr;
};
constexpr Box kBoxes[] = {
    {0xB3, "1100"}, {0xB4, "1110"}, {0xB5, "1120"}, {0xB6, "2210"}, {0xB7, "0210"}, {0xB8, "0120"},
    {0xB9, "2220"}, {0xBA, "2200"}, {0xBB, "0220"}, {0xBC, "2020"}, {0xBD, "2010"}, {0xBE, "1020"},
    {0xBF, "0110"}, {0xC0, "1001"}, {0xC1, "1011"}, {0xC2, "0111"}, {0xC3, "1101"}, {0xC4, "0011"},
    {0xC5, "1111"}, {0xC6, "1102"}, {0xC7, "2201"}, {0xC8, "2002"}, {0xC9, "0202"}, {0xCA, "2022"},
    {0xCB, "0222"}, {0xCC, "2202"}, {0xCD, "0022"}, {0xCE, "2222"}, {0xCF, "1022"}, {0xD0, "2011"},
    {0xD1, "0122"}, {0xD2, "0211"}, {0xD3, "2001"}, {0xD4, "1002"}, {0xD5, "0102"}, {0xD6, "0201"},
    {0xD7, "2211"}, {0xD8, "1122"}, {0xD9, "1010"}, {0xDA, "0101"},
};

TEST(Font, BoxDrawingLinesLeaveTheCellWhereTheirShapeSaysAndMeetTheirNeighbours) {
  // The reference lines: single and double, vertical and horizontal.
  const unsigned v1 = Edge(0xB3, 'U'), v2 = Edge(0xBA, 'U'), h1 = Edge(0xC4, 'L'), h2 = Edge(0xCD, 'L');
  for (const Box& b : kBoxes) {
    const std::string edges = "UDLR";
    for (int i = 0; i < 4; ++i) {
      char e = edges[static_cast<std::size_t>(i)];
      int want = b.udlr[i] - '0';
      EXPECT_EQ(Runs(b.ch, e), want) << std::hex << b.ch << " edge " << e;
      if (want == 0) continue;
      unsigned line = (e == 'U' || e == 'D') ? (want == 1 ? v1 : v2) : (want == 1 ? h1 : h2);
      EXPECT_EQ(Edge(b.ch, e), line) << std::hex << b.ch << " edge " << e << " does not meet its neighbour";
    }
  }
  // A glyph's own opposite edges line up, so that a run of them makes one unbroken line.
  EXPECT_EQ(Edge(0xB3, 'U'), Edge(0xB3, 'D'));
  EXPECT_EQ(Edge(0xCD, 'L'), Edge(0xCD, 'R'));
}

TEST(Font, BlocksAndShades) {
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(FONT8X8[0xDB][y], 0xFF) << y;                     // █
    EXPECT_EQ(FONT8X8[0xDC][y], y >= 4 ? 0xFF : 0x00) << y;     // ▄ bottom half
    EXPECT_EQ(FONT8X8[0xDF][y], y < 4 ? 0xFF : 0x00) << y;      // ▀ top half
    EXPECT_EQ(FONT8X8[0xDD][y], 0xF0) << y;                     // ▌ left half
    EXPECT_EQ(FONT8X8[0xDE][y], 0x0F) << y;                     // ▐ right half
    EXPECT_EQ(FONT8X8[0x20][y], 0x00) << y;                     // blank
  }
  // ░ ▒ ▓: a quarter, a half and three quarters of the pixels.
  const int shades[3] = {0xB0, 0xB1, 0xB2};
  for (int i = 0; i < 3; ++i) {
    int n = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) n += Pixel(shades[i], x, y);
    EXPECT_EQ(n, 16 * (i + 1)) << std::hex << shades[i];
  }
}

// The symbols the screens write, and the three bytes where the console font's code
// page (865) is not 437: pinned row by row.
TEST(Font, SymbolsAndTheBytesWhereCodePage865Differs) {
  struct {
    int ch;
    std::array<std::uint8_t, 8> rows;
  } glyphs[] = {
      {0x9B, {0x18, 0x18, 0x7E, 0xC0, 0xC0, 0x7E, 0x18, 0x18}},  // ¢, not ø
      {0x9D, {0x66, 0x66, 0x3C, 0x7E, 0x18, 0x7E, 0x18, 0x18}},  // ¥, not Ø
      {0xAF, {0x00, 0xCC, 0x66, 0x33, 0x66, 0xCC, 0x00, 0x00}},  // », not ¤
      {0xFA, {0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00}},  // ·
      {0xFE, {0x00, 0x00, 0x3C, 0x3C, 0x3C, 0x3C, 0x00, 0x00}},  // ■
      {0xF0, {0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00}},  // ≡
      {0xF1, {0x18, 0x18, 0x7E, 0x18, 0x18, 0x00, 0x7E, 0x00}},  // ±
      {'A', {0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}},
  };
  for (auto& g : glyphs)
    for (int y = 0; y < 8; ++y) EXPECT_EQ(FONT8X8[g.ch][y], g.rows[static_cast<std::size_t>(y)]) << std::hex << g.ch << " row " << y;
}

}  // namespace
