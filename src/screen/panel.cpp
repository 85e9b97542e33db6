/*
 * Paints the side panel, the key help and the match line from the board passed in and from global
 * state such as the clocks, levels and modes. DISEGNADATI drives it: the two boxes go first
 * because they blank their interiors, and the panel's contents are then written on top. Colours
 * stay in force after a helper returns, so the next part sets its own and the end restores the
 * normal ones.
 */
#include <string>

#include "platform/console.h"
#include "screen/screen.h"

namespace takro {
namespace {

void At(int x, int y, std::string_view s) {
  plat::GotoXY(x, y);
  plat::Write(s);
}
void At(CELL c, std::string_view s) { At(c.X, c.Y, s); }

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string Dashes(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "─";
  return s;
}

BYTE Count(const CAMPOTYPE& C, BYTE colour) {
  BYTE n = 0;
  for (BYTE sq : C.b)
    if (sq == colour) ++n;
  return n;
}

// A box 27 columns wide from column 52, rows top..bottom, with the dotted
// inner corners one row inside.
void Box(int top, int bottom, int colour) {
  plat::TextColor(colour);
  plat::TextBackground(plat::BLACK);
  At(52, top, "┌" + Dashes(25) + "┐");
  for (int y = top + 1; y < bottom; ++y) At(52, y, "│" + Blanks(25) + "│");
  At(52, bottom, "└" + Dashes(25) + "┘");
  plat::TextColor(plat::LIGHTGRAY);
  At(53, top + 1, "·" + Blanks(23) + "·");
  At(53, bottom - 1, "·" + Blanks(23) + "·");
}

// Three rows on brown: blanks, the spaced name with the disc count, blanks.
void CountBox(int top, int colour, std::string_view label, BYTE n) {
  plat::TextColor(colour);
  plat::TextBackground(plat::BROWN);
  At(55, top, Blanks(21));
  // The label is 16 characters; with two digits and three blanks it fills the 21 columns of the
  // rows above and below.
  At(55, top + 1, label);
  plat::TextColor(plat::YELLOW);
  plat::WriteInt(n, 2);
  plat::Write(Blanks(3));
  At(55, top + 2, Blanks(21));
}

// One player's clock: a 7 x 3 brown block with the seconds in its middle row.
void Clock(CELL at, int colour, WORD seconds) {
  plat::TextBackground(plat::BROWN);
  for (int r = 0; r < 3; ++r) At(at.below(r), Blanks(7));
  plat::TextColor(colour);
  // Starts one column in: four digits, the seconds mark and a blank take the block's other six
  // columns.
  plat::GotoXY(at.X + 1, at.Y + 1);
  plat::WriteInt(seconds, 4);
  plat::Write("\" ");
}

void LastValue() {
  plat::TextBackground(plat::BLACK);
  plat::TextColor(plat::LIGHTMAGENTA);
  At(kValueLabel, "Last VALUE:");
  plat::TextColor(plat::LIGHTCYAN);
  GotoCell(kLastValue);
  // 32000 is a marker and not a score: a text takes the number's place, and LIBRERIA and ISOPENING
  // choose which.
  if (ULTIMOVALORE == 32000) {
    if (!LIBRERIA)
      plat::Write("    < ? >    ");
    else
      plat::Write(ISOPENING ? " - Opening -" : " - Library -");
    return;
  }
  // The value is stored from the side that did not move; the panel shows the mover's.
  auto shown = static_cast<INTEGER>(-static_cast<int>(ULTIMOVALORE));
  plat::Write(Blanks(5));
  // A stored value of -6 is shown as 6.
  plat::WriteInt(shown, 3);
  plat::Write(Blanks(7));
}

void HelpLines(BYTE G) {
  static constexpr const char* kSetup[3] = {
      "   Use mouse to put pieces  -  ESC = End Setup   ",
      "  S = Save Posn  -  L = Load Posn  -  T = Turn   ",
      "     A = Add to Library  -  U = Auto Library     "};
  static constexpr const char* kRewind[3] = {
      "                  >> REWIND <<                   ",
      "           Use Left, Right, Home and End         ",
      "          ESC to return,  ENTER to accept        "};
  static constexpr const char* kThinking[3] = {
      "               ESC = Stop Thought                ",
      "                                                 ",
      "                                                 "};
  static constexpr const char* kHuman[3] = {
      "ESC = End Game  -  H = Hint  -  B = Back One Move",
      " R = Rewind  -  S = Save Game  -  L = Load Game  ",
      "   C = Change Computer Level - W = sWap Parts    "};
  // The first true case wins, so setup hides rewind and rewind hides thinking. G is checked before
  // it indexes COMPUTER; other values fall through to the person's keys.
  const char* const* lines = SETUPPING                           ? kSetup
                             : REWINDING                         ? kRewind
                             : (G >= 1 && G <= 2 && COMPUTER[G]) ? kThinking
                                                                 : kHuman;
  plat::TextColor(plat::LIGHTRED);
  plat::TextBackground(plat::BLACK);
  // Each line is 49 characters, blank ones included, so a set fully covers the one shown before
  // it.
  for (int i = 0; i < 3; ++i) At(kHelpLines.below(i), lines[i]);
}

// Wins at a computer level as the results table holds them; a level outside
// the table has none.
WORD Results(BYTE level, int who) {
  if (level < 1 || level > MAXLIV) return 0;
  return SITUAZIONE[level][who];
}

void MatchLine(BYTE G) {
  plat::TextColor(plat::LIGHTRED);
  plat::TextBackground(plat::BLACK);
  GotoCell(kMatchLine);
  // One computer against a person: the totals come from the table for that computer's level, entry
  // 1 for the computer and 2 for the person. Level 3 with ALGORITMO 2 begins "Computer (3.2)".
  if (COMPUTER[1] != COMPUTER[2]) {
    int side = COMPUTER[1] ? 1 : 2;
    BYTE lev = LIVELLO[side];
    plat::Write("Computer (");
    plat::WriteInt(lev);
    plat::Write(".");
    plat::WriteInt(ALGORITMO[side]);
    plat::Write(") won: ");
    plat::WriteInt(Results(lev, 1), 2);
    plat::Write(".      You won: ");
    plat::WriteInt(Results(lev, 2), 2);
    plat::Write(".  ");
  } else if (COMPUTER[1]) {
    // Two computers: the score comes from VINTE, not the table, and "(E)" marks the side to move
    // while ENDGAME is set. With two people neither branch runs and nothing is written.
    plat::Write("Level ");
    plat::WriteInt(LIVELLO[1]);
    plat::Write(".");
    plat::WriteInt(ALGORITMO[1]);
    if (ENDGAME && G == 1) plat::Write("(E)");
    plat::Write("    vs    Level ");
    plat::WriteInt(LIVELLO[2]);
    plat::Write(".");
    plat::WriteInt(ALGORITMO[2]);
    if (ENDGAME && G == 2) plat::Write("(E)");
    plat::Write("   ");
    plat::WriteInt(VINTE[1]);
    plat::Write(" - ");
    plat::WriteInt(VINTE[2]);
  }
}

void KeyboardCursor() {
  int X = KEYCURR[1], Y = KEYCURR[2];
  if (X < 1 || X > 8 || Y < 1 || Y > 8) return;
  plat::TextColor(plat::YELLOW);
  plat::TextBackground(plat::GREEN);
  // Opposite corners frame the square: for X 3, Y 5 they are cells (14, 26) and (18, 29).
  At(SquareCorner(X, Y), "■");
  At(SquareFarCorner(X, Y), "■");
}

}  // namespace

void DISEGNADATI(const CAMPOTYPE& C, BYTE G) {
  plat::MouseHide();
  Box(3, 7, plat::LIGHTBLUE);
  plat::TextColor(plat::LIGHTRED);
  At(61, 5, "T A K R O");
  Box(9, 47, plat::LIGHTCYAN);

  CountBox(12, plat::BLACK, "   B l a c k :  ", Count(C, BLACK));
  CountBox(15, plat::WHITE, "   W h i t e :  ", Count(C, WHITE));

  plat::TextColor(G == 1 ? plat::BLACK : plat::WHITE);
  plat::TextBackground(plat::RED);
  // A red block of 9 by 5 cells, rows 20 to 24, whose middle three rows hold the disc in the
  // mover's colour.
  At(61, 20, Blanks(9));
  for (int y = 21; y <= 23; ++y) At(61, y, " ███████ ");
  At(61, 24, Blanks(9));
  plat::TextColor(plat::CYAN);
  plat::TextBackground(plat::BLACK);
  At(kSideName, G == 2 ? "White" : "Black");
  At(56, 23, "'s");
  At(72, 22, "Turn");

  Clock(kBlackClock, plat::BLACK, TEMPI[1]);
  Clock(kWhiteClock, plat::WHITE, TEMPI[2]);

  LastValue();
  HelpLines(G);
  MatchLine(G);
  if (!MOUSEPRES) KeyboardCursor();
  if (ENDGAME) {
    plat::TextColor(plat::YELLOW);
    plat::TextBackground(plat::BLACK);
    // Lies on the box's lower dotted row, between the dots at columns 53 and 77, so it has to
    // follow Box.
    At(kEndGameMark, "- EndGame Play -");
  }
  NORMALCOLOR();
  plat::MouseShow();
}

}  // namespace takro
