/*
 * Paints the board in layers: the grid, then the discs of a position with the last move marked,
 * then the side panel through DISEGNADATI. Discs are placed by the shared geometry, which must
 * agree with the grid's fixed start at column 1, row 5. Colours stay in force from one write to
 * the next, and SEGNAMOSSA relies on that by setting none.
 */
#include <string>

#include "platform/console.h"
#include "screen/screen.h"

namespace takro {
namespace {

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// One 49-character line of the grid: left end, seven cell/line pairs, right end.
void GridLine(std::string_view left, std::string_view cell, std::string_view cross,
              std::string_view right) {
  std::string line(left);
  line += Repeat(cell, 5);
  for (int k = 0; k < 7; ++k) {
    line += cross;
    line += Repeat(cell, 5);
  }
  line += right;
  plat::WriteLn(line);
}

}  // namespace

void DISEGNASCACCHIERA() {
  plat::MouseHide();
  plat::TextColor(plat::YELLOW);
  plat::TextBackground(plat::GREEN);
  plat::GotoXY(1, 5);
  GridLine("╔", "═", "╤", "╗");
  // The top line is row 5 and each pass adds four rows and a grid line, so the bottom line lands
  // on row 45.
  for (int row = 1; row <= 8; ++row) {
    for (int i = 0; i < 4; ++i) GridLine("║", " ", "│", "║");
    if (row == 8)
      GridLine("╚", "═", "╧", "╝");
    else
      GridLine("╟", "─", "┼", "╢");
  }
  // The four marked crossings of the classic board: between rows 2/3 and 6/7,
  // columns 2/3 and 6/7.
  for (int y : {15, 35})
    for (int x : {13, 37}) {
      plat::GotoXY(x, y);
      plat::Write("█");
    }
  plat::MouseShow();
}

void DISEGNACAMPO(const CAMPOTYPE& C, BYTE G) {
  DISEGNASCACCHIERA();
  // The grid drawing has just shown the mouse again, so it is hidden once more for the discs.
  plat::MouseHide();
  plat::TextBackground(plat::GREEN);
  for (int X = 1; X <= 8; ++X)
    for (int Y = 1; Y <= 8; ++Y) {
      BYTE sq = C(X, Y);
      if (sq == EMPTY) continue;
      plat::TextColor(sq == BLACK ? plat::BLACK : plat::WHITE);
      static constexpr const char* kDisc[4] = {" ▄▄▄ ", "▐███▌", "▐███▌", " ▀▀▀ "};
      for (int r = 0; r < 4; ++r) {
        GotoCell(SquareCorner(X, Y).below(r));
        plat::Write(kDisc[r]);
      }
      if (X == ULTX && Y == ULTY) {
        // A red spot in the middle of the disc just played.
        plat::TextBackground(plat::RED);
        GotoCell(MiddleBottom(X, Y));
        // The lower half block keeps the disc's colour below and lets the red background show
        // above; the cell over it does the reverse, so the two red halves meet.
        plat::Write("▄");
        GotoCell(MiddleTop(X, Y));
        plat::Write("▀");
        plat::TextBackground(plat::GREEN);
      }
    }
  DISEGNADATI(C, G);
  plat::MouseShow();
}

// Swaps the half blocks of the last-move spot, so here the foreground colour fills the middle.
void SEGNAMOSSA(BYTE X, BYTE Y) {
  GotoCell(MiddleTop(X, Y));
  plat::Write("▄");
  GotoCell(MiddleBottom(X, Y));
  plat::Write("▀");
}

}  // namespace takro
