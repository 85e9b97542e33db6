/*
 * Shows the options form and turns single keys into changes of the global settings. CHIEDIDATI
 * loops over drawing the whole form, reading one key and changing a setting, so the cases need no
 * drawing of their own. Since the screen is not cleared between rounds, a row has to cover its old
 * text or be wiped by HIDEROW when it does not apply. Numbers are typed on rows 47 to 49, which
 * the green band covers on the next round. Enter and Tab return to the caller; Esc ends the
 * program.
 */
#include <string>

#include "funzs/funzs.h"
#include "platform/console.h"
#include "play/play.h"
#include "screen/screen.h"
#include "setup/asknumber.h"
#include "setup/setup.h"

namespace takro {
namespace {

constexpr int ROWCOL = 16;    // every option row starts here
constexpr int ROWWIDTH = 55;  // what a hidden row wipes

BOOLEAN ANYCOMPUTER() { return COMPUTER[1] || COMPUTER[2]; }
BOOLEAN BOTHCOMPUTER() { return COMPUTER[1] && COMPUTER[2]; }

void BAND(int y, int x, int n) {
  plat::GotoXY(x, y);
  plat::Write(std::string(static_cast<std::size_t>(n), ' '));
}

// The green band around the frame; it also wipes a prompt left on rows 47 to 49.
void DRAWBAND() {
  plat::TextBackground(plat::GREEN);
  for (int y = 1; y <= 4; ++y) BAND(y, 1, 80);
  // Beside the frame only columns 1 to 7 and 74 to 80 are painted, so the form in columns 8 to 73
  // is left alone.
  for (int y = 5; y <= 45; ++y) {
    BAND(y, 1, 7);
    BAND(y, 74, 7);
  }
  for (int y = 46; y <= 49; ++y) BAND(y, 1, 80);
}

void DRAWFRAME() {
  std::string bar;
  // The 64 bars fill columns 9 to 72, between the corners at 8 and 73. They are added one at a
  // time because the character takes several bytes.
  for (int i = 0; i < 64; ++i) bar += "═";
  plat::TextBackground(plat::BLACK);
  plat::TextColor(plat::BROWN);
  plat::GotoXY(8, 5);
  plat::Write("╔" + bar + "╗");
  for (int y = 6; y <= 44; ++y) {
    plat::GotoXY(8, y);
    plat::Write("║");
    plat::GotoXY(73, y);
    plat::Write("║");
  }
  plat::GotoXY(8, 45);
  plat::Write("╚" + bar + "╝");
  plat::TextColor(plat::LIGHTRED);
  plat::GotoXY(28, 7);
  plat::Write("* TAKRO   -   Options *");
}

// Key field and label of an option row; the value follows at column 46.
void ROWHEAD(int y, const char* key, const char* label) {
  plat::TextBackground(plat::BLACK);
  plat::GotoXY(ROWCOL, y);
  plat::TextColor(plat::LIGHTGREEN);
  plat::Write(key);
  plat::TextColor(plat::YELLOW);
  plat::Write(label);
  plat::TextColor(plat::LIGHTMAGENTA);
}

// A value, padded with blanks to the widest it can be, so that a shorter value
// never leaves the end of a longer one behind.
void VALUE(const std::string& s, std::size_t width) {
  // The width is compared with a count of bytes, so this suits one-byte text only; a longer text
  // is written whole, never cut.
  plat::Write(s);
  if (s.size() < width) plat::Write(std::string(width - s.size(), ' '));
}

void HIDEROW(int y) {
  plat::TextColor(plat::LIGHTGRAY);
  plat::TextBackground(plat::BLACK);
  BAND(y, ROWCOL, ROWWIDTH);
}

void PLAYERROW(int y, BYTE g) {
  if (g == BLACK)
    ROWHEAD(y, COMPUTER[g] ? "[ 1/Q/A ]" : "  [ 1 ]  ", " Player 1 (Black)    ");
  else
    ROWHEAD(y, COMPUTER[g] ? "[ 2/W/S ]" : "  [ 2 ]  ", " Player 2 (White)    ");
  if (COMPUTER[g])
    plat::Write("Computer Liv " + std::to_string(LIVELLO[g]) + ", Algo " + std::to_string(ALGORITMO[g]));
  else
    plat::Write("- Human -              ");
}

// The value takes 27 columns either way: On is written first in its own colour, then 25 for the
// rest. With 840 seconds and levels 5 to 6 the text has 23 characters and gets 2 blanks.
void TOURNAMENTROW() {
  ROWHEAD(16, "  [ T ] ", "   Tournament Play    ");
  if (TOURNAMENT) {
    plat::Write("On");
    plat::TextColor(plat::LIGHTCYAN);
    VALUE("   (" + std::to_string(TOTTIME / 60) + " min, " + std::to_string(MINTOURLEV) + ".." +
              std::to_string(MAXTOURLEV) + " Lev)  ",
          25);
  } else {
    VALUE("Off                     ", 27);
  }
}

void DRAWFORM() {
  DRAWBAND();
  DRAWFRAME();
  PLAYERROW(12, BLACK);
  PLAYERROW(14, WHITE);
  if (ANYCOMPUTER()) {
    TOURNAMENTROW();
    ROWHEAD(18, "  [ L ] ", "   Move Time Limit    ");
    VALUE(LIMITE == 0 ? std::string("Off     ") : std::to_string(LIMITE) + "  ", 8);
  } else {
    HIDEROW(16);
    HIDEROW(18);
  }
  ROWHEAD(20, "  [ N ] ", "       Clock Noise    ");
  plat::Write(SUONO ? "On " : "Off");
  ROWHEAD(22, "  [ H ] ", "        Show Moves    ");
  plat::Write(SHOWMOSSE ? "On " : "Off");
  if (ANYCOMPUTER()) {
    ROWHEAD(24, "  [ J ] ", "  Show Comp Scores    ");
    if (SHOWPUNT)
      plat::Write(JUMPON ? "On - Approx (fast)  " : "On - Complete (slow)");
    else
      plat::Write("Off (fast)          ");
  } else {
    HIDEROW(24);
  }
  ROWHEAD(26, "  [ M ] ", "             Mouse    ");
  plat::Write(MOUSEPRES ? "On            " : "Off (keyboard)");
  if (ANYCOMPUTER()) {
    ROWHEAD(28, "  [ R ] ", "  Random Influence    ");
    // The cycle goes from ± 50, four columns wide, back to 0, and the three blanks after the 0
    // cover what is left.
    plat::Write((RANDOMINFLUENCE != 0 ? "± " : "") + std::to_string(RANDOMINFLUENCE) + "   ");
    ROWHEAD(30, "  [ E ] ", "      EndGame Play    ");
    plat::Write(ENDCOMPLETE ? "Perfect (slow)  " : "Just win! (fast)");
  } else {
    HIDEROW(28);
    HIDEROW(30);
  }
  if (BOTHCOMPUTER()) {
    ROWHEAD(32, "  [ P ] ", " Number of Matches    ");
    VALUE(std::to_string(NPARTITE), 3);
  } else {
    HIDEROW(32);
  }
  const struct {
    int y;
    const char* key;
    const char* text;
  } actions[] = {{37, " [ RET ]", "          * Start Game *"},
                 {39, " [ TAB ]", "        * Setup Position *"},
                 {42, " [ ESC ]", "             * Halt *"}};
  plat::TextBackground(plat::BLACK);
  for (const auto& a : actions) {
    plat::GotoXY(ROWCOL, a.y);
    plat::TextColor(plat::YELLOW);
    plat::Write(a.key);
    plat::TextColor(plat::WHITE);
    plat::Write(a.text);
  }
}

BYTE NEXTLEVEL(BYTE l) { return l >= MAXLIV ? 1 : static_cast<BYTE>(l + 1); }
BYTE NEXTALGO(BYTE a) { return a >= MAXALG ? 1 : static_cast<BYTE>(a + 1); }

// Finds the present value in the table and takes its successor; after 50, at index 5, (5 + 1) % 6
// leads back to 0. A value that is not in the table stays as it is, so a preset has to use one of
// these steps.
void NEXTRANDOM() {
  static constexpr WORD steps[] = {0, 4, 7, 12, 20, 50};
  constexpr int n = sizeof(steps) / sizeof(steps[0]);
  for (int i = 0; i < n; ++i)
    if (RANDOMINFLUENCE == steps[i]) {
      RANDOMINFLUENCE = steps[(i + 1) % n];
      return;
    }
}

// Tournament play goes on only with a whole, consistent set of numbers: the
// first refused entry keeps all three old numbers and leaves it off.
void ASKTOURNAMENT() {
  // The && chain stops at the first refusal, and nothing is stored until all three numbers are in.
  // The accepted minimum level is the lower bound for the maximum.
  long minutes = 0, lo = 0, hi = 0;
  // 1092 minutes is the most that still fits the seconds counter.
  if (ASKNUMBER(12, 47, "Please insert total time in minutes: -> ", 1, 1092, minutes) &&
      ASKNUMBER(12, 48, "Please insert min level: -> ", 1, MAXLIV, lo) &&
      ASKNUMBER(12, 49, "Please insert max level: -> ", lo, MAXLIV, hi)) {
    // At most 1092 * 60 = 65520; one more minute would give 65580, past 65535.
    TOTTIME = static_cast<WORD>(minutes * 60);
    MINTOURLEV = static_cast<BYTE>(lo);
    MAXTOURLEV = static_cast<BYTE>(hi);
  } else {
    TOURNAMENT = false;
  }
}

// The closing order when the user halts from the options screen.
[[noreturn]] void HALTPROGRAM() {
  SAVERECS();
  ENDSCREEN();
  plat::MouseDone();
  plat::TextMode(LM);
  NORMALCOLOR();
  plat::ClrScr();
  plat::Halt(0);
}

}  // namespace

void CHIEDIDATI() {
  // The mouse pointer stays hidden while the form is up; both ways back to the caller show it
  // again.
  plat::MouseHide();
  SETUPPING = false;
  REWINDING = false;
  FORCEENDGAME = false;
  VINTE = {};
  GIRATE = {};
  NORMALCOLOR();
  plat::ClrScr();
  for (;;) {
    DRAWFORM();
    std::uint8_t k = plat::ReadKey();
    if (k == 0) {  // an extended key has no meaning here: read it whole and redraw
      plat::ReadKey();
      continue;
    }
    // Small letters are folded so that the cases list capitals only.
    if (k >= 'a' && k <= 'z') k = static_cast<std::uint8_t>(k - 'a' + 'A');
    long v = 0;
    switch (k) {
      case '1': COMPUTER[1] = !COMPUTER[1]; break;
      case '2': COMPUTER[2] = !COMPUTER[2]; break;
      case 'Q': if (COMPUTER[1]) LIVELLO[1] = NEXTLEVEL(LIVELLO[1]); break;
      case 'W': if (COMPUTER[2]) LIVELLO[2] = NEXTLEVEL(LIVELLO[2]); break;
      case 'A': if (COMPUTER[1]) ALGORITMO[1] = NEXTALGO(ALGORITMO[1]); break;
      case 'S': if (COMPUTER[2]) ALGORITMO[2] = NEXTALGO(ALGORITMO[2]); break;
      case 'T':
        if (ANYCOMPUTER()) {
          TOURNAMENT = !TOURNAMENT;
          // The flag is already on at this point; a refused number makes ASKTOURNAMENT switch it
          // off again.
          if (TOURNAMENT) ASKTOURNAMENT();
        }
        break;
      case 'L':
        if (ASKNUMBER(12, 48, "Please insert new Time Limit: (0 = Off) -> ", 0, 65535, v))
          LIMITE = static_cast<WORD>(v);
        break;
      case 'N': SUONO = !SUONO; break;
      case 'H': SHOWMOSSE = !SHOWMOSSE; break;
      case 'J':
        // On-Approx -> On-Complete -> Off -> On-Approx
        if (SHOWPUNT) {
          // Turning JUMPON back on while switching the scores off makes the next press start at
          // Approx again.
          JUMPON = !JUMPON;
          if (JUMPON) SHOWPUNT = false;
        } else {
          SHOWPUNT = true;
        }
        break;
      case 'M': MOUSEPRES = !MOUSEPRES; break;
      case 'R': if (ANYCOMPUTER()) NEXTRANDOM(); break;
      case 'E': if (ANYCOMPUTER()) ENDCOMPLETE = !ENDCOMPLETE; break;
      case 'P':
        // Without two computer players the && keeps the prompt from appearing; a refusal leaves
        // NPARTITE alone.
        if (BOTHCOMPUTER() && ASKNUMBER(12, 48, "Please insert number of matches: -> ", 1, 255, v))
          NPARTITE = static_cast<WORD>(v);
        break;
      case plat::KEY_ENTER:
        plat::MouseShow();
        return;
      case plat::KEY_TAB:
        // Leaving the editor also leaves this form, without another round of options.
        SETUPPOSN();
        plat::MouseShow();
        return;
      case plat::KEY_ESC:
        HALTPROGRAM();
      default:
        break;
    }
  }
}

}  // namespace takro
