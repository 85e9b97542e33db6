/*
 * Runs a person's turn, GIOCAHUMAN, and the browsing of recorded positions, DOREWIND, on scripted
 * input. A test queues clicks and keys, runs the turn, then checks the globals and the text and
 * colours on screen. Input meant for a turn is queued behind a delay, because a turn discards what
 * was already waiting when it began. A script that does not otherwise end the turn closes with
 * Esc, which also sets ENDPARTITA. The rewind tests add a short recorded match on top of the same
 * setup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "comp/comp.h"
#include "funzs/funzs.h"
#include "platform/console.h"
#include "play/play.h"
#include "support/tempdir.h"
#include "screen/screen.h"

namespace takro {
namespace {

using testing::OnScreen;
using Square = std::pair<int, int>;

// A click on square (X, Y), seen only once the turn has dropped old events.
void ClickSq(plat::ScriptedBackend& tb, int x, int y, int button = 1) {
  ClickSquare(tb.after(2), x, y, button);
}

class HumanTurnTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    INITCAMPO(C);
    G = BLACK;
    ENDPARTITA = false;
    KEYCURR[1] = KEYCURR[2] = 1;
    MOUSEPRES = true;
    LIVELLO = {{4, 4}};
    ALGORITMO = {{4, 4}};
    // The board is drawn before the turn because the tests read its cells, and cursor moves change
    // only parts of that picture.
    DISEGNACAMPO(C, G);
  }
  void Click(int x, int y) { ClickSq(tb, x, y); }
  void Esc() { tb.after(2).key(27); }
  void Turn() {
    // A turn closed by Esc leaves ENDPARTITA true, so it is cleared here to let one test run
    // several turns in a row.
    ENDPARTITA = false;
    GIOCAHUMAN();
  }
};

// Each case runs two turns on one board. The first makes the illegal try and stops with Esc,
// leaving the message on screen; the second plays a legal move, which must blank all 22 columns of
// it. Mouse and keyboard tries show the message in different colours.
TEST_F(HumanTurnTest, IllegalTryShowsItsLineUntilTheNextLegalMove) {
  struct Case {
    const char* how;
    std::function<void(plat::ScriptedBackend&)> tryIllegal, playLegal;
    int fg, bg;  // colours of the message
    Square played;
  };
  const std::vector<Case> cases = {
      {"mouse on an occupied square",
       [](plat::ScriptedBackend& tb) { C(3, 5) = BLACK; ClickSq(tb, 3, 5); },
       [](plat::ScriptedBackend& tb) { ClickSq(tb, 4, 3); }, plat::LIGHTCYAN, plat::BLACK, {4, 3}},
      {"Enter on the cursor square",
       [](plat::ScriptedBackend& tb) {
         KEYCURR[1] = 3;
         KEYCURR[2] = 5;
         tb.after(2).key(13);
       },
       [](plat::ScriptedBackend& tb) { tb.after(2).ext(plat::SCAN_UP).key(13); }, plat::YELLOW, plat::GREEN, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Run again for each case, since the case before has played a move on the board.
    SetUp();
    tb.speakerLog.clear();
    c.tryIllegal(tb);
    Esc();
    Turn();
    EXPECT_EQ(Text(54, 49, 22), " 3  5:   Illegal move!");
    EXPECT_EQ(plat::CellAt(54, 49).fg, c.fg);
    EXPECT_EQ(plat::CellAt(54, 49).bg, c.bg);
    EXPECT_FALSE(tb.speakerLog.empty());  // the error sound
    EXPECT_EQ(TOT, 4);

    const BYTE before = TOT;
    c.playLegal(tb);
    Turn();
    EXPECT_EQ(Text(54, 49, 22), std::string(22, ' '));
    EXPECT_FALSE(ENDPARTITA);
    EXPECT_EQ(C(c.played.first, c.played.second), BLACK);
    EXPECT_EQ(C(4, 4), BLACK);  // the enclosed White disc turned
    EXPECT_EQ(ULTX, c.played.first);
    EXPECT_EQ(ULTY, c.played.second);
    EXPECT_EQ(MOSSE(c.played.first, c.played.second).G, BLACK);
    EXPECT_EQ(MOSSE(c.played.first, c.played.second).N, 1);
    EXPECT_EQ(TOT, before + 1);
    EXPECT_EQ(G, BLACK);
  }
}

// The length of the wait is read from the screen instead of being assumed. Starting from 5 shows
// that the time is added and not stored over the old total: a display of 7 must leave 12. At least
// one second must pass, or the sum would prove nothing.
TEST_F(HumanTurnTest, ClockChargesTheSecondsItShows) {
  TEMPI[1] = 5;
  ClickSquare(tb.after(300), 4, 3);
  Turn();
  ASSERT_EQ(Text(61, 42, 10), "Your Time:");
  const int shown = std::stoi(Text(63, 44, 3));
  EXPECT_GE(shown, 1);
  EXPECT_EQ(Text(66, 44, 1), "\"");
  EXPECT_EQ(TEMPI[1], 5 + shown);
  EXPECT_EQ(TEMPI[2], 0);
}

TEST_F(HumanTurnTest, EscEndsTheGameWithoutAMove) {
  TEMPI[1] = 5;
  const CAMPOTYPE before = C;
  // The wait is as long as in the clock test, so time does pass, yet a turn left without a move
  // charges none of it.
  tb.after(300).key(27);
  Turn();
  EXPECT_TRUE(ENDPARTITA);
  EXPECT_TRUE(BREAKPARTITA);
  EXPECT_EQ(C, before);
  EXPECT_EQ(TEMPI[1], 5);
}

// Square (4, 3) is a legal move for Black, so the clicks aimed at it are refused for their button,
// timing or exact column and not for the square. No error line may appear either, unlike after a
// click on an occupied square.
TEST_F(HumanTurnTest, ClicksThatAreNotMovesAreIgnored) {
  struct Case {
    const char* what;
    std::function<void(plat::ScriptedBackend&)> input;
  };
  // A square's last 1-based column is, counted from 0, the grid line after it.
  const std::vector<Case> cases = {
      {"right button", [](plat::ScriptedBackend& tb) { ClickSq(tb, 4, 3, 2); }},
      {"made before the turn began", [](plat::ScriptedBackend& tb) { ClickSquare(tb, 4, 3); }},
      {"on a grid line", [](plat::ScriptedBackend& tb) { tb.after(2).click(SquareFarCorner(4, 3).X, MouseCellOf(4, 3).Y); }},
      {"right of the board", [](plat::ScriptedBackend& tb) { tb.after(2).click(SquareFarCorner(8, 3).X + 1, MouseCellOf(8, 3).Y); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.input(tb);
    Esc();
    Turn();
    EXPECT_EQ(TOT, 4);
    EXPECT_EQ(CONTATOT(C), 4);
    EXPECT_EQ(Text(54, 49, 22), std::string(22, ' '));
    EXPECT_TRUE(tb.scriptEmpty());
  }
}

// The digits 8, 2, 4 and 6 work like the arrows up, down, left and right. From (4, 4) the keys 2,
// 2, 4 and Down lead to row 6, column 3 and then row 7, so (3, 7). Nine steps right from column 1
// use seven to reach column 8, and the last two do nothing.
TEST_F(HumanTurnTest, CursorKeysMoveTheMarksAndStopAtTheEdges) {
  struct Case {
    Square from;
    std::vector<std::uint8_t> scans;  // extended keys, or digits when below 60
    Square to;
  };
  const std::vector<Case> cases = {
      {{1, 1}, {plat::SCAN_LEFT, plat::SCAN_UP}, {1, 1}},
      {{8, 8}, {plat::SCAN_RIGHT, plat::SCAN_DOWN, '6', '2'}, {8, 8}},
      {{1, 1}, std::vector<std::uint8_t>(9, plat::SCAN_RIGHT), {8, 1}},
      {{4, 4}, {'2', '2', '4', plat::SCAN_DOWN}, {3, 7}},
      {{5, 2}, {'8', '8', plat::SCAN_UP}, {5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.first << "," << c.from.second);
    KEYCURR[1] = c.from.first;
    KEYCURR[2] = c.from.second;
    DISEGNACAMPO(C, G);
    for (std::uint8_t k : c.scans)
      if (k < 60)
        tb.after(2).key(k);
      else
        tb.after(2).ext(k);
    Esc();
    Turn();
    EXPECT_EQ(KEYCURR[1], c.to.first);
    EXPECT_EQ(KEYCURR[2], c.to.second);
    // Only a cursor that ends elsewhere can show both effects: marks in two corners of the new
    // square and a blank corner on the old one.
    if (c.from != c.to) {
      EXPECT_EQ(CellAt(SquareCorner(c.to.first, c.to.second)).ch, 0xFE);
      EXPECT_EQ(CellAt(SquareFarCorner(c.to.first, c.to.second)).ch, 0xFE);
      EXPECT_EQ(CellAt(SquareFarCorner(c.to.first, c.to.second)).fg, plat::YELLOW);
      EXPECT_EQ(CellAt(SquareCorner(c.from.first, c.from.second)).ch, ' ');
    }
  }
}

// Black is to move in every case, so only a computer playing White counts as the opponent. The
// level rises by one and wraps from 7 to 1, and either case of the letter works. Black's own level
// stays at 4.
TEST_F(HumanTurnTest, LevelChangeAppliesToAComputerOpponentOnly) {
  struct Case {
    bool blackComputer, whiteComputer;
    BYTE whiteLevel;
    char key;
    BYTE expected;
  };
  const std::vector<Case> cases = {
      {false, true, 3, 'C', 4},
      {false, true, 7, 'c', 1},
      {false, false, 3, 'C', 3},  // two people: nothing
      {true, false, 3, 'C', 3},   // the computer's own colour is to move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.whiteLevel) << c.key);
    COMPUTER[1] = c.blackComputer;
    COMPUTER[2] = c.whiteComputer;
    LIVELLO[2] = c.whiteLevel;
    tb.after(2).key(c.key);
    Esc();
    Turn();
    EXPECT_EQ(LIVELLO[2], c.expected);
    EXPECT_EQ(LIVELLO[1], 4);
  }
  // The two figures are level and algorithm: level 1 after the wrap, and algorithm 4 from SetUp.
  EXPECT_TRUE(OnScreen("Computer (1.4) won:"));  // redrawn after 7 became 1
}

// Colours, levels and algorithms change hands together while the board stays as it is. When the
// computer receives the side to move, the person's turn is over without a move.
TEST_F(HumanTurnTest, SwapHandsTheMoveToTheComputer) {
  struct Case {
    bool blackComputer, whiteComputer;
    BYTE toMove;
    bool turnEnds;
  };
  const std::vector<Case> cases = {
      {false, true, BLACK, true},
      {true, false, WHITE, true},
      {false, false, BLACK, false},  // two people: the turn goes on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.toMove));
    COMPUTER[1] = c.blackComputer;
    COMPUTER[2] = c.whiteComputer;
    LIVELLO = {{2, 5}};
    ALGORITMO = {{1, 3}};
    G = c.toMove;
    const CAMPOTYPE before = C;
    tb.after(2).key('w');
    // With two people the swap leaves a person to move, so the turn needs Esc to finish. In the
    // other cases an added Esc would stay unread and fail the empty-script check.
    if (!c.turnEnds) Esc();
    Turn();
    EXPECT_TRUE(tb.scriptEmpty());
    EXPECT_EQ(ENDPARTITA, !c.turnEnds);
    EXPECT_EQ(COMPUTER[1], c.whiteComputer);
    EXPECT_EQ(COMPUTER[2], c.blackComputer);
    EXPECT_EQ(LIVELLO, (LIVTYPE{{5, 2}}));
    EXPECT_EQ(ALGORITMO, (LIVTYPE{{3, 1}}));
    // A move leaves G at the side that played it. After a swap that ends the turn G is the other
    // colour, as if that side had just moved, so toMove comes next.
    EXPECT_EQ(G, c.turnEnds ? 3 - c.toMove : c.toMove);
    EXPECT_EQ(C, before);
    EXPECT_EQ(TOT, 4);
  }
}

TEST_F(HumanTurnTest, LegalMoveMarks) {
  // On a cleared screen every cell that is not a mark must still be blank, so a stray mark on any
  // of the other 60 squares is caught.
  plat::ClrScr();
  MOSTRAMOSSE(BLACK);
  const std::set<Square> legal = {{3, 4}, {4, 3}, {5, 6}, {6, 5}};
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) {
      const bool mark = legal.count({x, y}) > 0;
      EXPECT_EQ(CellAt(MiddleTop(x, y)).ch, mark ? 0xDC : ' ') << x << "," << y;
      EXPECT_EQ(CellAt(MiddleBottom(x, y)).ch, mark ? 0xDF : ' ') << x << "," << y;
    }
  EXPECT_EQ(CellAt(MiddleTop(3, 4)).fg, plat::LIGHTGREEN);
  EXPECT_EQ(CellAt(MiddleTop(3, 4)).bg, plat::GREEN);
}

// A recorded match of three moves from the opening, the board after the third in C.
class RewindTest : public HumanTurnTest {
 protected:
  const std::vector<std::pair<Square, BYTE>> moves = {{{4, 3}, BLACK}, {{3, 3}, WHITE}, {{2, 3}, BLACK}};
  void SetUp() override {
    HumanTurnTest::SetUp();
    for (std::size_t i = 0; i < moves.size(); ++i) {
      auto [sq, who] = moves[i];
      ASSERT_TRUE(ISLEGALMOSSA(sq.first, sq.second, who, C));
      METTIPEDINA(sq.first, sq.second, who, C);
      const int n = static_cast<int>(i) + 1;
      // Entry n holds the board after move n, the side to move next and the square just played.
      // Entries count from 1, so entry 1 follows Black's (4, 3) and has White to move.
      REWIND.SIT[n] = C;
      REWIND.TURN[n] = static_cast<BYTE>(3 - who);
      REWIND.ULTX[n] = static_cast<BYTE>(sq.first);
      REWIND.ULTY[n] = static_cast<BYTE>(sq.second);
    }
    MOSSEPARTITA = 3;
    // Four opening discs and three moves make seven.
    TOT = 7;
    G = WHITE;
    ULTX = 2;
    ULTY = 3;
    // Set to true so that the tests can see DOREWIND clear it, whether an entry is accepted or
    // not.
    ENDGAME = true;
  }
};

// Browsing starts at the last entry, 3, and stops at both ends: LLLLELe goes down to 1 and stays
// there, jumps to 3, steps back to 2 and accepts it. Accepting cuts the match back to that entry
// and takes over its side to move. Esc returns to entry 3 whatever was on display.
TEST_F(RewindTest, BrowseAndAcceptOrLeave) {
  struct Case {
    const char* keys;  // L R H E: Left Right Home End; x Esc; e Enter
    BYTE entry;        // entry in play afterwards
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"LLe", 1, true}, {"HRe", 2, true}, {"LLLLELe", 2, true}, {"e", 3, true},
      {"LLx", 3, false}, {"HRRRRx", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SetUp();
    // The keys need no delay here, because DOREWIND is called directly and not from within a turn
    // that first drops old events.
    for (const char* k = c.keys; *k; ++k) switch (*k) {
        case 'L': tb.ext(plat::SCAN_LEFT); break;
        case 'R': tb.ext(plat::SCAN_RIGHT); break;
        case 'H': tb.ext(plat::SCAN_HOME); break;
        case 'E': tb.ext(plat::SCAN_END); break;
        case 'x': tb.key(27); break;
        default: tb.key(13); break;
      }
    DOREWIND();
    const int n = c.entry;
    EXPECT_TRUE(tb.scriptEmpty());
    EXPECT_FALSE(REWINDING);
    EXPECT_FALSE(ENDGAME);
    EXPECT_EQ(MOSSEPARTITA, n);
    EXPECT_EQ(C, REWIND.SIT[n]);
    EXPECT_EQ(TOT, CONTATOT(C));
    EXPECT_EQ(ULTX, REWIND.ULTX[n]);
    EXPECT_EQ(ULTY, REWIND.ULTY[n]);
    EXPECT_EQ(G, c.accepted ? REWIND.TURN[n] : WHITE);
    EXPECT_EQ(GIOCATORE, c.accepted ? REWIND.TURN[n] : 0);
    EXPECT_EQ(Text(kHelpLines, 14), "ESC = End Game");  // back to the game's help lines
    GIOCATORE = 0;
  }
}

// The match length and not the content of REWIND decides what can be shown. With a length of 0
// neither browsing nor Enter may bring back the old entries, and Enter must leave GIOCATORE at 0.
TEST_F(RewindTest, NothingRecordedChangesNothing) {
  for (const char* keys : {"HLREe", "Hx"}) {
    SCOPED_TRACE(keys);
    SetUp();
    MOSSEPARTITA = 0;  // entries 1..3 are from an earlier match
    INITCAMPO(C);
    const CAMPOTYPE before = C;
    for (const char* k = keys; *k; ++k) switch (*k) {
        case 'L': tb.ext(plat::SCAN_LEFT); break;
        case 'R': tb.ext(plat::SCAN_RIGHT); break;
        case 'H': tb.ext(plat::SCAN_HOME); break;
        case 'E': tb.ext(plat::SCAN_END); break;
        case 'x': tb.key(27); break;
        default: tb.key(13); break;
      }
    DOREWIND();
    EXPECT_EQ(C, before);
    EXPECT_EQ(G, WHITE);
    EXPECT_EQ(MOSSEPARTITA, 0);
    EXPECT_EQ(ULTX, 2);
    EXPECT_EQ(GIOCATORE, 0);
    EXPECT_FALSE(REWINDING);
  }
}

TEST_F(RewindTest, AcceptedEntryWhoseSideCannotMove) {
  // After Black's move here White has none: accepting the entry ends the turn
  // at once, as after a move of Black's, so that the game loop announces
  // White's pass (and records the position again, not twice).
  const char* rows[8] = {"OOXOOO.X", "OOOOOOOO", "OXOXO.OO", "XOXOOXXX",
                         "XXOXOXXX", "XOXO.OXO", "OOXOXXOO", "XXOXXXXX"};
  REWIND.SIT[1] = testing::Board(rows);
  METTIPEDINA(5, 6, BLACK, REWIND.SIT[1]);
  ASSERT_FALSE(CISONOMOSSE(WHITE, REWIND.SIT[1]));
  REWIND.TURN[1] = WHITE;
  MOSSEPARTITA = 1;
  G = BLACK;
  // The r key opens the rewind from within the turn, and Enter accepts entry 1, the one shown
  // first.
  tb.after(2).key('r').key(13);
  Turn();
  EXPECT_TRUE(tb.scriptEmpty());
  EXPECT_EQ(G, BLACK);
  EXPECT_EQ(C, REWIND.SIT[1]);
  EXPECT_EQ(TEMPC, C);
  // The count drops from 1 to 0 so that recording the same position again fills entry 1 anew.
  EXPECT_EQ(MOSSEPARTITA, 0);
  EXPECT_FALSE(ENDPARTITA);
  EXPECT_EQ(TOT, CONTATOT(C));
}

}  // namespace
}  // namespace takro
