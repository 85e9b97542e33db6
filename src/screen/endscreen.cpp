/*
 * Draws the closing screen in two layers: a box of full-width rows, then coloured texts at fixed
 * places over its blank interior. The box has to come first, since its rows would wipe the texts.
 * Compile-time checks tie the wording to the layout, so a line too long for its place fails the
 * build instead of breaking the right edge.
 */
#include <string>
#include <string_view>

#include "platform/console.h"
#include "prompts/domanda.h"
#include "screen/screen.h"

namespace takro {
namespace {

constexpr std::string_view kHeading = "Thank you for playing TAKRO 1.0!";
constexpr std::string_view kNews[8] = {
    "- Seven levels of play and five ways of judging a",
    "  position, chosen for each computer side on its own.",
    "- An opening book, and a position library that grows",
    "  as the computer analyses new positions for you.",
    "- Exact endgame play, hints, take-back and rewind;",
    "  games and positions are saved and loaded by name.",
    "- Tournament play with a time budget per side, and",
    "  a table of results kept across runs for each level.",
};
// The second contact line is right-aligned under the first.
constexpr std::string_view kContact[2] = {
    "Questions, ideas and reports of bugs about TAKRO:",
    "    see the README file that comes with the game.",
};
constexpr std::string_view kCredits = "TAKRO 1.0  -  FAST! Othello (Reversi) Player";

constexpr int kInner = 54;  // columns 12 to 65
// Sizes are in bytes, which equal screen cells only while these texts stay plain ASCII.
static_assert(kHeading.size() == 32);
static_assert(kContact[0].size() == 49 && kContact[1].size() == 49);
static_assert(kCredits.size() <= kInner);
// News starts at column 13, one cell inside the box, so 53 characters reach column 65, its last
// inner column.
constexpr bool NewsFits() {
  for (auto line : kNews)
    if (line.size() > 53) return false;
  return true;
}
static_assert(NewsFits());

// Takes a string, not a char, because a box-drawing glyph is longer than one byte in UTF-8.
std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// One row of the box: 10 blanks, the left edge, 54 inner cells, the right edge.
void BoxRow(std::string_view left, std::string_view inner, std::string_view right) {
  plat::WriteLn(std::string(10, ' ') + std::string(left) + std::string(inner) + std::string(right));
}

void At(int x, int y, std::string_view s) {
  plat::GotoXY(x, y);
  plat::Write(s);
}

}  // namespace

void ENDSCREEN() {
  plat::TextColor(plat::LIGHTRED);
  plat::TextBackground(plat::BLACK);
  plat::ClrScr();
  plat::GotoXY(1, 13);
  const std::string empty(kInner, ' ');
  BoxRow("╔", Repeat("═", kInner), "╗");
  for (int y = 14; y <= 32; ++y) BoxRow("║", empty, "║");
  // The 44-character credits get 5 blanks in front, and resize adds the 5 behind. The size check
  // above keeps this unsigned subtraction from wrapping.
  std::size_t pad = (kInner - kCredits.size()) / 2;
  std::string credits = std::string(pad, ' ') + std::string(kCredits);
  credits.resize(kInner, ' ');
  BoxRow("║", credits, "║");
  BoxRow("║", empty, "║");
  BoxRow("╚", Repeat("═", kInner), "╝");

  plat::TextColor(plat::YELLOW);
  At(15, 16, kHeading);
  plat::TextColor(plat::LIGHTGREEN);
  for (int i = 0; i < 8; ++i) At(13, 18 + i, kNews[i]);
  plat::TextColor(plat::LIGHTCYAN);
  At(15, 28, kContact[0]);
  At(15, 29, kContact[1]);

  // Row 40 is clear of the box, which runs from row 13 to row 35.
  plat::GotoXY(1, 40);
  plat::TextColor(plat::LIGHTGRAY);
  PRESS();
}

}  // namespace takro
