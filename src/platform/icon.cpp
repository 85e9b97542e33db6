#include "platform/icon.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/painter.h"

namespace plat {
namespace {

constexpr std::uint8_t kLines = 14, kBoard = 2;  // yellow on green, as the board is drawn
constexpr std::uint8_t kBlack = 0, kWhite = 15;

// The rows of the two-by-two board, each 13 characters; discs are drawn over it.
constexpr std::string_view kFrame[ICON_ROWS] = {
    "╔═════╤═════╗", "║     │     ║", "║     │     ║", "║     │     ║", "║     │     ║", "╟─────┼─────╢",
    "║     │     ║", "║     │     ║", "║     │     ║", "║     │     ║", "╚═════╧═════╝",
};
// A disc fills its square's 5 x 4 cells as on the playing board.
constexpr std::string_view kDisc[4] = {" ▄▄▄ ", "▐███▌", "▐███▌", " ▀▀▀ "};

void PutText(Screen& s, int col, int row, std::string_view utf8, std::uint8_t fg) {
  const std::string bytes = Utf8ToCp437(utf8);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    s.cells[row][col + static_cast<int>(i)] = Cell{static_cast<std::uint8_t>(bytes[i]), fg, kBoard, false};
}

}  // namespace

Screen IconCells() {
  Screen s;
  for (int r = 0; r < ICON_ROWS; ++r) PutText(s, 0, r, kFrame[r], kLines);
  // The opening position's middle: white on the top left and bottom right.
  const struct {
    int col, row;
    std::uint8_t colour;
  } discs[] = {{1, 1, kWhite}, {7, 1, kBlack}, {1, 6, kBlack}, {7, 6, kWhite}};
  for (const auto& d : discs)
    for (int r = 0; r < 4; ++r) PutText(s, d.col, d.row + r, kDisc[r], d.colour);
  return s;
}

std::vector<std::uint8_t> IconRgba(int size) {
  constexpr int kW = ICON_COLS * CELL_PIXEL_W, kH = ICON_ROWS * CELL_PIXEL_H;
  std::vector<std::uint8_t> screen(static_cast<std::size_t>(TEXT_PIXEL_W) * TEXT_PIXEL_H * 4);
  PaintScreen(IconCells(), true, -1, -1, screen.data());
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size * 4);
  if (size <= 0) return out;
  // Each icon pixel covers kW/size x kH/size painted pixels; the painted pixels it
  // covers in part count by the part covered. Sums are kept in units of 1/size^2 of a
  // pixel, so that the arithmetic is exact.
  for (int oy = 0; oy < size; ++oy)
    for (int ox = 0; ox < size; ++ox) {
      const long x0 = static_cast<long>(ox) * kW, x1 = x0 + kW;  // in units of 1/size pixel
      const long y0 = static_cast<long>(oy) * kH, y1 = y0 + kH;
      long sum[3] = {0, 0, 0}, area = 0;
      for (long py = y0 / size; py * size < y1; ++py) {
        const long h = std::min(y1, (py + 1) * size) - std::max(y0, py * size);
        for (long px = x0 / size; px * size < x1; ++px) {
          const long w = std::min(x1, (px + 1) * size) - std::max(x0, px * size);
          const std::uint8_t* p = &screen[static_cast<std::size_t>(4 * (py * TEXT_PIXEL_W + px))];
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * w * h;
          area += w * h;
        }
      }
      std::uint8_t* q = &out[static_cast<std::size_t>(4 * (oy * size + ox))];
      for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + area / 2) / area);
      q[3] = 255;
    }
  return out;
}

}  // namespace plat
