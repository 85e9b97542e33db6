/*
 * Runs the options screen, CHIEDIDATI, from typed keys and checks the drawn form, the settings the
 * keys change, the numbers it asks for and the ways out by Enter, Tab and Esc. Most tests call
 * Run, which adds the Enter that leaves the screen and checks that no key is left over. A prompt
 * that should not open would eat that Enter and so be noticed. The settings live in globals:
 * INITOPT gives them their defaults, and Now takes a copy to compare with after the keys.
 */
#include <functional>
#include <string>
#include <vector>

#include "comp/comp.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "setup/setup.h"
#include "setup_fixture.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::SetupTest;

// Every setting the options screen can change, to see that a key changed only its own.
struct Settings {
  COMPTYPE computer;
  LIVTYPE livello, algoritmo;
  BOOLEAN tournament, endcomplete, suono, showmosse, showpunt, jumpon, mousepres;
  WORD tottime, limite, randominfluence, npartite;
  BYTE mintourlev, maxtourlev;
  bool operator==(const Settings&) const = default;
};
Settings Now() {
  // Filled by position: the order must follow the members of Settings. Many neighbours share a
  // type, so two swapped names would still compile, and a case would then edit the wrong setting.
  return {COMPUTER, LIVELLO, ALGORITMO, TOURNAMENT, ENDCOMPLETE, SUONO, SHOWMOSSE, SHOWPUNT,
          JUMPON, MOUSEPRES, TOTTIME, LIMITE, RANDOMINFLUENCE, NPARTITE, MINTOURLEV, MAXTOURLEV};
}

class OptionsTest : public SetupTest {
 protected:
  // Types the keys on the options screen, then Enter to leave it.
  void Run(const std::string& keys) {
    tb.keys(keys).key(plat::KEY_ENTER);
    CHIEDIDATI();
    EXPECT_TRUE(tb.scriptEmpty()) << "keys left unread";
  }
  static const std::string kBlank55;
};
// 55 blanks reach from column 16 to column 70, the stretch of a row that the hidden settings leave
// empty.
const std::string OptionsTest::kBlank55(55, ' ');

TEST_F(OptionsTest, DefaultFormRowByRow) {
  Run("");
  struct Piece {
    int x, y;
    const char* text;
    int fg, bg;
  };
  const Piece pieces[] = {
      {1, 1, "        ", plat::LIGHTGRAY, plat::GREEN},
      {1, 20, "       ", plat::LIGHTGRAY, plat::GREEN},
      {74, 20, "       ", plat::LIGHTGRAY, plat::GREEN},
      {1, 49, "        ", plat::LIGHTGRAY, plat::GREEN},
      {8, 5, "╔══", plat::BROWN, plat::BLACK},
      {72, 5, "═╗", plat::BROWN, plat::BLACK},
      {8, 30, "║", plat::BROWN, plat::BLACK},
      {73, 30, "║", plat::BROWN, plat::BLACK},
      {8, 45, "╚═", plat::BROWN, plat::BLACK},
      {73, 45, "╝", plat::BROWN, plat::BLACK},
      {28, 7, "* TAKRO   -   Options *", plat::LIGHTRED, plat::BLACK},
      {16, 12, "  [ 1 ]  ", plat::LIGHTGREEN, plat::BLACK},
      {25, 12, " Player 1 (Black)    ", plat::YELLOW, plat::BLACK},
      {46, 12, "- Human -              ", plat::LIGHTMAGENTA, plat::BLACK},
      {16, 14, "[ 2/W/S ]", plat::LIGHTGREEN, plat::BLACK},
      {25, 14, " Player 2 (White)    ", plat::YELLOW, plat::BLACK},
      {46, 14, "Computer Liv 4, Algo 4", plat::LIGHTMAGENTA, plat::BLACK},
      {16, 16, "  [ T ]    Tournament Play    ", plat::LIGHTGREEN, plat::BLACK},
      {46, 16, "Off                     ", plat::LIGHTMAGENTA, plat::BLACK},
      {16, 18, "  [ L ]    Move Time Limit    ", plat::LIGHTGREEN, plat::BLACK},
      {46, 18, "Off     ", plat::LIGHTMAGENTA, plat::BLACK},
      {16, 20, "  [ N ]        Clock Noise    Off", plat::LIGHTGREEN, plat::BLACK},
      {16, 22, "  [ H ]         Show Moves    Off", plat::LIGHTGREEN, plat::BLACK},
      {46, 24, "On - Approx (fast)  ", plat::LIGHTMAGENTA, plat::BLACK},
      {24, 26, "             Mouse    ", plat::YELLOW, plat::BLACK},
      {46, 26, "On            ", plat::LIGHTMAGENTA, plat::BLACK},
      {46, 28, "± 7   ", plat::LIGHTMAGENTA, plat::BLACK},
      {24, 30, "      EndGame Play    ", plat::YELLOW, plat::BLACK},
      {46, 30, "Perfect (slow)  ", plat::LIGHTMAGENTA, plat::BLACK},
      {16, 32, kBlank55.c_str(), plat::LIGHTGRAY, plat::BLACK},
      {16, 37, " [ RET ]", plat::YELLOW, plat::BLACK},
      {24, 37, "          * Start Game *", plat::WHITE, plat::BLACK},
      {16, 39, " [ TAB ]", plat::YELLOW, plat::BLACK},
      {24, 39, "        * Setup Position *", plat::WHITE, plat::BLACK},
      {16, 42, " [ ESC ]", plat::YELLOW, plat::BLACK},
      {24, 42, "             * Halt *", plat::WHITE, plat::BLACK},
  };
  for (const auto& p : pieces) {
    const std::string want = p.text;
    // Counted in screen cells, not in bytes: "╔══" is nine bytes in UTF-8 but three characters in
    // code page 437, and Text reads cells.
    const int n = static_cast<int>(plat::Utf8ToCp437(want).size());
    EXPECT_EQ(Text(p.x, p.y, n), want) << "at (" << p.x << "," << p.y << ")";
    EXPECT_EQ(plat::CellAt(p.x, p.y).fg, p.fg) << "colour at (" << p.x << "," << p.y << ")";
    EXPECT_EQ(plat::CellAt(p.x, p.y).bg, p.bg) << "background at (" << p.x << "," << p.y << ")";
  }
  EXPECT_EQ(plat::CellAt(24, 16).fg, plat::YELLOW);  // the label after the key field
  EXPECT_EQ(Text(1, 50, 80), std::string(80, ' '));   // the band stops at row 49
}

TEST_F(OptionsTest, EntryClearsWhatTheLastRunLeft) {
  SETUPPING = REWINDING = FORCEENDGAME = true;
  VINTE = {{3, 4}};
  GIRATE = {{100, 200}};
  Run("");
  EXPECT_FALSE(SETUPPING);
  EXPECT_FALSE(REWINDING);
  EXPECT_FALSE(FORCEENDGAME);
  EXPECT_EQ(VINTE, (PerSide<BYTE>{}));
  EXPECT_EQ(GIRATE, (PerSide<WORD>{}));
}

// One case of the key table: keys from the defaults, then what must hold.
struct KeyCase {
  const char* name;
  std::string keys;
  std::function<void(Settings&)> change;  // what the keys change in the defaults
  int row;                                // a row to read from column 46 (0: none)
  // Compared over its own length, so a case may give just the start, such as "Computer Liv 6";
  // trailing blanks check that a longer older text is gone.
  std::string value;
};

TEST_F(OptionsTest, KeyTable) {
  const std::string both = "1";  // Black becomes the computer too
  // Both sides start at level 4 and algorithm 4. Four W's step through 5, 6 and 7 to 1, two S's
  // through 5 to 1, and "QA" gives Black 5 and 5.
  const std::vector<KeyCase> cases = {
      {"level steps and wraps 7 to 1", "WWWW", [](Settings& s) { s.livello[2] = 1; }, 14,
       "Computer Liv 1, Algo 4"},
      {"lower case works", "ww", [](Settings& s) { s.livello[2] = 6; }, 14, "Computer Liv 6"},
      {"algorithm wraps 5 to 1", "SS", [](Settings& s) { s.algoritmo[2] = 1; }, 14,
       "Computer Liv 4, Algo 1"},
      {"Q and A ignored while Black is a person", "QAqa", [](Settings&) {}, 12, "- Human -"},
      {"Black as the computer", "1QA",
       [](Settings& s) {
         s.computer[1] = true;
         s.livello[1] = 5;
         s.algoritmo[1] = 5;
       },
       12, "Computer Liv 5, Algo 5"},
      {"two persons: T R E P are dead", "2TREP", [](Settings& s) { s.computer[2] = false; }, 14,
       "- Human -              "},
      {"two persons: J still steps", "2J",
       [](Settings& s) {
         s.computer[2] = false;
         // J walks three states kept in two flags. It turns jumpon off first, then jumpon on again
         // with showpunt off, and the third press puts both back on.
         s.jumpon = false;
       },
       0, ""},
      {"J: on, complete", "J", [](Settings& s) { s.jumpon = false; }, 24, "On - Complete (slow)"},
      {"J: off", "JJ", [](Settings& s) { s.showpunt = false; }, 24, "Off (fast)          "},
      {"J: back to on, approx", "JJJ", [](Settings&) {}, 24, "On - Approx (fast)  "},
      {"clock noise", "N", [](Settings& s) { s.suono = true; }, 20, "On "},
      {"show moves", "h", [](Settings& s) { s.showmosse = true; }, 22, "On "},
      {"mouse off", "M", [](Settings& s) { s.mousepres = false; }, 26, "Off (keyboard)"},
      {"endgame just to win", "E", [](Settings& s) { s.endcomplete = false; }, 30,
       "Just win! (fast)"},
      {"tournament on asks three numbers", "T14\r5\r6\r",
       [](Settings& s) {
         s.tournament = true;
         // The time is typed in minutes and kept in seconds: 14 * 60 = 840.
         s.tottime = 840;
         s.mintourlev = 5;
         s.maxtourlev = 6;
       },
       16, "On   (14 min, 5..6 Lev)  "},
      {"number of matches with two computers", both + "P12\r",
       [](Settings& s) {
         s.computer[1] = true;
         s.npartite = 12;
       },
       32, "12"},
      {"P ignored with one computer", "P", [](Settings&) {}, 0, ""},
      {"dead keys and extended keys only redraw", "xZ!7",
       [](Settings&) {}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    INITOPT();
    // Copied after INITOPT and before the keys, so want is the defaults plus the case's own edit;
    // another setting touched by a key makes the comparison fail.
    Settings want = Now();
    c.change(want);
    Run(c.keys);
    EXPECT_EQ(Now(), want);
    if (c.row != 0) {
      EXPECT_EQ(Text(46, c.row, static_cast<int>(c.value.size())), c.value);
    }
  }
}

TEST_F(OptionsTest, ExtendedKeysAreReadWhole) {
  // The scan codes of these keys are the letters H, M and P: read alone they would toggle.
  tb.ext(plat::SCAN_UP).ext(plat::SCAN_RIGHT).ext(plat::SCAN_DOWN);
  const Settings before = Now();
  Run("");
  EXPECT_EQ(Now(), before);
}

TEST_F(OptionsTest, TwoPersonsHideTheComputerRows) {
  Run("2");
  for (int row : {16, 18, 24, 28, 30, 32}) EXPECT_EQ(Text(16, row, 55), kBlank55) << "row " << row;
  for (int row : {12, 14, 20, 22, 26}) EXPECT_NE(Text(16, row, 9), std::string(9, ' ')) << "row " << row;
}

TEST_F(OptionsTest, RandomInfluenceCycle) {
  const int want[] = {4, 7, 12, 20, 50, 0, 4};
  RANDOMINFLUENCE = 0;
  for (int v : want) {
    Run("R");
    EXPECT_EQ(RANDOMINFLUENCE, v);
    // The blanks at the end check that the longer text is gone: "0   " covers the four cells of "±
    // 50".
    const std::string shown = (v != 0 ? "± " : "") + std::to_string(v) + "   ";
    EXPECT_EQ(Text(46, 28, static_cast<int>(plat::Utf8ToCp437(shown).size())), shown);
  }
  RANDOMINFLUENCE = 5;  // not a step of the cycle: left alone
  Run("R");
  EXPECT_EQ(RANDOMINFLUENCE, 5);
}

TEST_F(OptionsTest, TournamentOffAsksNothingAndKeepsTheNumbers) {
  INITTORNEO();
  Run("T");  // a prompt would take the Enter that leaves the screen
  EXPECT_FALSE(TOURNAMENT);
  EXPECT_EQ(TOTTIME, 840);
  EXPECT_EQ(MINTOURLEV, 5);
  EXPECT_EQ(MAXTOURLEV, 6);
  EXPECT_EQ(Text(46, 16, 3), "Off");
}

TEST_F(OptionsTest, TypedNumbersAreChecked) {
  struct Case {
    const char* keys;  // after the key that asks
    // A function, because the setting has to be read after the run; long takes the flags, bytes
    // and words alike.
    std::function<long()> field;
    long want;
    const char* why;  // shown for a moment when refused, else ""
  };
  // A number followed by other text counts, as 30 does here, while an empty answer or a minus sign
  // does not. The tournament time ends at 1092 minutes because it is kept in seconds: 1092 * 60 =
  // 65520 fits in a WORD, 1093 * 60 = 65580 is above 65535. The lowest maximum level is the
  // minimum just typed, so 4 is refused after 5.
  const std::vector<Case> cases = {
      {"L30 seconds\r", [] { return LIMITE; }, 30, ""},
      {"L0\r", [] { return LIMITE; }, 0, ""},
      {"L65535\r", [] { return LIMITE; }, 65535, ""},
      {"Labc\r", [] { return LIMITE; }, 9, "Please enter a number from 0 to 65535"},
      {"L\r", [] { return LIMITE; }, 9, "Please enter a number from 0 to 65535"},
      {"L65536\r", [] { return LIMITE; }, 9, "Please enter a number from 0 to 65535"},
      {"L-1\r", [] { return LIMITE; }, 9, "Please enter a number from 0 to 65535"},
      {"1P255\r", [] { return NPARTITE; }, 255, ""},
      {"1P0\r", [] { return NPARTITE; }, 1, "Please enter a number from 1 to 255"},
      {"1P256\r", [] { return NPARTITE; }, 1, "Please enter a number from 1 to 255"},
      {"T1092\r1\r7\r", [] { return TOTTIME; }, 65520, ""},
      {"T1093\r", [] { return TOURNAMENT; }, 0, "Please enter a number from 1 to 1092"},
      {"Tnone\r", [] { return TOURNAMENT; }, 0, "Please enter a number from 1 to 1092"},
      {"T14\r8\r", [] { return TOURNAMENT; }, 0, "Please enter a number from 1 to 7"},
      {"T14\r0\r", [] { return MINTOURLEV; }, 0, "Please enter a number from 1 to 7"},
      {"T14\r5\r4\r", [] { return MAXTOURLEV; }, 0, "Please enter a number from 5 to 7"},
      {"T14\r5\r5\r", [] { return MAXTOURLEV; }, 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    INITOPT();
    // None of the cases types 9, so finding it afterwards means that the refused number was not
    // stored.
    LIMITE = 9;
    TOTTIME = MINTOURLEV = MAXTOURLEV = 0;
    // Frames of earlier cases hold the same messages and would make everShown true for a message
    // that did not come this time.
    tb.shown.clear();
    Run(c.keys);  // a refusal asks nothing more: the Enter that leaves is not eaten
    EXPECT_EQ(c.field(), c.want);
    if (*c.why) {
      EXPECT_TRUE(tb.everShown(c.why));
      // With "T14\r8\r" the time is already accepted when the level is refused, and still 0 stays:
      // the three numbers are taken over together or not at all.
      EXPECT_EQ(TOTTIME, 0) << "a refused tournament keeps the old numbers";
      EXPECT_EQ(MINTOURLEV, 0);
    }
  }
}

TEST_F(OptionsTest, RefusedTextOnTheBottomRowDoesNotScrollTheForm) {
  // The max level is typed on row 49; a long answer must not wrap onto row 50 and beyond.
  Run("T14\r5\r" + std::string(200, '9') + "\r");
  EXPECT_FALSE(TOURNAMENT);
  EXPECT_EQ(Text(1, 50, 80), std::string(80, ' ')) << "nothing typed past the end of row 49";
  // A scroll would leave the frame's bottom line inside the frame, where the form
  // draws only the side lines.
  for (int y = 6; y <= 44; ++y) EXPECT_EQ(Text(9, y, 64).find("═"), std::string::npos) << "row " << y;
}

TEST_F(OptionsTest, TabEditsThenStartsFromTheEditedPosition) {
  tb.key(plat::KEY_TAB);
  // In the editor: one click on (3,3) makes it Black, then Esc and No to the endgame question.
  ClickSquare(tb.after(1), 3, 3);
  tb.key(plat::KEY_ESC).key('n');
  // Called without Run: leaving the editor also leaves the options screen, so an added Enter would
  // stay unread.
  CHIEDIDATI();
  EXPECT_TRUE(tb.scriptEmpty());
  EXPECT_TRUE(SETUPPING);
  EXPECT_FALSE(FORCEENDGAME);
  EXPECT_EQ(SETUPG, BLACK);
  CAMPOTYPE want = testing::Opening();
  want(3, 3) = BLACK;
  EXPECT_EQ(C, want);
}

TEST_F(OptionsTest, EscSavesTheResultsAndEndsTheProgram) {
  LM = static_cast<WORD>(plat::LastMode());
  // Two different bytes show the byte order in the file, low byte first: 02, then 01. Word [4][1]
  // follows the two words of each of rows 1 to 3, so it starts at byte 3 * 2 * 2 = 12.
  SITUAZIONE[4][1] = 0x0102;
  // 99 stands for a hook that was not called for this file. At the save the space for the closing
  // screen must still be queued, which makes 1.
  std::size_t keysLeftAtSave = 99;
  plat::SetWriteFaultHook([&](std::string_view name) -> std::optional<std::string> {
    if (name == "TAKRO.REC") keysLeftAtSave = tb.scriptLeft();
    return std::nullopt;
  });
  tb.key(plat::KEY_ESC).key(' ');  // the space closes the closing screen
  int code = -1;
  // The program's end arrives here as an exception with the exit code; code stays -1 if CHIEDIDATI
  // simply returns.
  try {
    CHIEDIDATI();
  } catch (const plat::ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(keysLeftAtSave, 1u) << "results saved before the closing screen";
  EXPECT_TRUE(tb.scriptEmpty()) << "the closing screen waited for its key";
  unsigned char rec[28] = {};
  ASSERT_EQ(plat::ReadFileStart("TAKRO.REC", rec, sizeof rec), std::optional<std::size_t>(28));
  EXPECT_EQ(rec[12], 0x02);
  EXPECT_EQ(rec[13], 0x01);
  EXPECT_FALSE(plat::ScreenActive()) << "the start-up text mode is back";
  EXPECT_EQ(plat::CurrentTextColor(), plat::LIGHTGRAY);
}

}  // namespace
}  // namespace takro
