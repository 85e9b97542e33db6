#include "platform/painter.h"

#include "platform/font8x8.h"

namespace plat {
namespace {

// The VGA's default text palette; colour 6 is brown, the one entry whose green is halved.
constexpr std::uint32_t kPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The line-drawing bytes: the VGA repeats their eighth column in the ninth, so
// that horizontal lines run on into the next cell.
bool ExtendsNinthColumn(std::uint8_t ch) { return ch >= 0xC0 && ch <= 0xDF; }

void Put(std::uint8_t* p, std::uint32_t rgb) {
  p[0] = static_cast<std::uint8_t>(rgb >> 16);
  p[1] = static_cast<std::uint8_t>(rgb >> 8);
  p[2] = static_cast<std::uint8_t>(rgb);
  p[3] = 255;
}

}  // namespace

std::uint32_t TextPaletteRgb(int colour) { return kPalette[colour & 15]; }

void PaintScreen(const Screen& s, bool blinkOn, int pointerCol, int pointerRow, std::uint8_t* rgba) {
  for (int row = 0; row < ROWS; ++row)
    for (int col = 0; col < COLS; ++col) {
      const Cell& c = s.cells[row][col];
      int fg = c.fg & 15, bg = c.bg & 7;
      // The mouse driver's text pointer: the cell's colours with their low three bits
      // inverted (brightness and blinking kept).
      if (col == pointerCol && row == pointerRow) {
        fg ^= 7;
        bg ^= 7;
      }
      bool showText = !c.blink || blinkOn;
      std::uint32_t fore = kPalette[fg], back = kPalette[bg];
      for (int y = 0; y < CELL_PIXEL_H; ++y) {
        unsigned bits = showText ? FONT8X8[c.ch][y] : 0;
        if (ExtendsNinthColumn(c.ch)) bits = (bits << 1) | (bits & 1);
        else bits <<= 1;
        std::uint8_t* p = rgba + 4 * ((row * CELL_PIXEL_H + y) * TEXT_PIXEL_W + col * CELL_PIXEL_W);
        for (int x = 0; x < CELL_PIXEL_W; ++x, p += 4) Put(p, (bits & (0x100u >> x)) ? fore : back);
      }
    }
}

}  // namespace plat
