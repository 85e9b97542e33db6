/*
 * Paints the title screen from top to bottom and then waits for a key. The green panel is placed
 * only once, at row 5; from there each WriteLn carries on to the next row, so the number and order
 * of the lines are the layout, down to the closing bar on row 23. The texts below the panel have
 * positions of their own.
 */
#include <string>

#include "platform/console.h"
#include "prompts/domanda.h"
#include "screen/screen.h"

namespace takro {
namespace {

// The name in block letters, 12 rows; '#' becomes a full block. Each row is
// padded to 79 characters after the 8 leading blanks.
constexpr const char* kLetters[12] = {
    "############    ######    ###     ###   #########       ########  ",
    "############   ########   ###    ###    ##########     ########## ",
    "    ####      ###    ###  ###   ###     ###     ###   ###      ###",
    "    ####     ###      ### ###  ###      ###     ###   ###      ###",
    "    ####     ###      ### ### ###       ###     ###   ###      ###",
    "    ####     ############ ######        ##########    ###      ###",
    "    ####     ############ ######        #########     ###      ###",
    "    ####     ###      ### ### ###       ###  ###      ###      ###",
    "    ####     ###      ### ###  ###      ###   ###     ###      ###",
    "    ####     ###      ### ###   ###     ###    ###    ###      ###",
    "    ####     ###      ### ###    ###    ###     ###    ########## ",
    "    ####     ###      ### ###     ###   ###      ###    ########  ",
};

// Pads with blanks, or cuts, to exactly 79 bytes, so that the green background fills the row. It
// counts bytes, so it suits only one-byte characters.
void Line79(std::string_view s) {
  std::string line(s);
  line.resize(79, ' ');
  plat::WriteLn(line);
}

}  // namespace

void SCHERMATA() {
  plat::TextBackground(plat::BLACK);
  plat::ClrScr();
  plat::TextBackground(plat::GREEN);
  plat::GotoXY(2, 5);
  plat::WriteLn(std::string(77, ' '));  // row 5 runs from column 2 to 78
  plat::TextColor(plat::BLACK);
  Line79(std::string(24, ' ') + "-  Zandrovics Presents...  -");
  plat::TextColor(plat::LIGHTGREEN);
  Line79("");
  Line79("");
  for (const char* row : kLetters) {
    // The full block takes several bytes, so the padding is counted from the pattern and not from
    // the built line: a 66-character row gets 79 - 8 - 66 = 5 blanks. A pattern may not exceed 71
    // characters, or the unsigned count wraps.
    std::string line(8, ' ');
    for (const char* p = row; *p; ++p) line += (*p == '#') ? "█" : " ";
    // 8 blanks + pattern, then blanks up to the 79th column.
    line.append(79 - 8 - std::char_traits<char>::length(row), ' ');
    plat::WriteLn(line);
  }
  Line79("");
  Line79("");
  plat::TextBackground(plat::BLACK);
  plat::Write(" ");
  plat::TextBackground(plat::GREEN);
  plat::WriteLn(std::string(77, ' '));

  plat::TextColor(plat::LIGHTRED);
  plat::TextBackground(plat::BLACK);
  plat::GotoXY(24, 27);
  plat::WriteLn("FAST! Othello (Reversi) Player!");
  plat::TextColor(plat::WHITE);
  plat::GotoXY(14, 32);
  plat::WriteLn("-  1.0  -");
  NORMALCOLOR();
  plat::GotoXY(1, 45);
  plat::WriteLn("Please press a key");
  ASPETTATASTO();
}

}  // namespace takro
