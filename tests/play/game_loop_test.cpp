#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "comp/comp.h"
#include "funzs/funzs.h"
#include "platform/console.h"
#include "play/play.h"
#include "support/tempdir.h"

namespace takro {
namespace {

using testing::Board;
using testing::OnScreen;

// Black plays (5,6), White must pass, Black plays (7,1), White's (6,3) ends it.
const char* const PASSGAME[8] = {"OOXOOO.X", "OOOOOOOO", "OXOXO.OO", "XOXOOXXX",
                                 "XXOXOXXX", "XOXO.OXO", "OOXOXXOO", "XXOXXXXX"};
// White's only move (8,7) ends the game.
const char* const WHITEENDS[8] = {"OOXOXOXO", "OOOXOXXX", "OOXXXXOO", "OXXXXXXO",
                                  "OXXXOOOO", "OXXOXOXX", ".OOXXXX.", "OXXXXXXO"};
// Black's only move (2,6) ends the game, 33 to 30.
const char* const BLACKWINS[8] = {"X.OOOOOO", "OXOXXOXO", "OXXOOXXX", "OOOXOXXO",
                                  "OOXOOOXX", "X.OOXXOO", "XXXOXXOO", "OXXOOOXX"};

class GameLoopTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    Reset();
  }
  // A fresh game in the same directory, for each case of a table.
  void Reset() {
    ResetSharedState();
    plat::ResetConsole();
    tb.speakerLog.clear();
    NPARTITE = 1;
    MOUSEPRES = true;
    KEYCURR[1] = KEYCURR[2] = 1;
    LIVELLO = {{4, 4}};
    ALGORITMO = {{4, 4}};
  }
  void SetUpPosition(const char* const rows[8], BYTE first) {
    C = Board(rows);
    SETUPPING = true;
    SETUPG = first;
  }
  // A click on square (X, Y) for the next human turn.
  void Click(int x, int y) { ClickSquare(tb.after(3), x, y); }
  int TonesAt(double hz) const {
    return static_cast<int>(std::count_if(tb.speakerLog.begin(), tb.speakerLog.end(), [&](const auto& op) {
      return op.kind == plat::SpeakerOp::Tone && op.value == hz;
    }));
  }
};

TEST_F(GameLoopTest, PassIsAnnouncedAndBothMovesAreRecordedButNotTheLast) {
  SetUpPosition(PASSGAME, BLACK);
  CAMPOTYPE after1 = C;
  METTIPEDINA(5, 6, BLACK, after1);
  CAMPOTYPE after2 = after1;
  METTIPEDINA(7, 1, BLACK, after2);
  CAMPOTYPE after3 = after2;
  METTIPEDINA(6, 3, WHITE, after3);

  SHOWMOSSE = true;
  bool jumpShown = false, whiteMarked = false, markAfterPass = false;
  tb.onClockRead = [&](plat::ScriptedBackend&) {
    const bool jump = Text(20, 24, 11) == " Turn Jump " && plat::CellAt(20, 24).bg == plat::RED;
    jumpShown |= jump;
    // The legal-move dot of a square: (6,3) for White, (7,1) for Black after the pass.
    whiteMarked |= Text(kSideName, 5) == "White" && CellAt(MiddleTop(6, 3)).ch == 0xDC;
    markAfterPass |= jump && CellAt(MiddleTop(7, 1)).ch == 0xDC;
  };
  Click(5, 6);
  Click(7, 1);
  Click(6, 3);
  tb.after(3).key('n');
  GIOCA();
  tb.onClockRead = nullptr;

  EXPECT_TRUE(jumpShown);
  EXPECT_TRUE(whiteMarked);
  EXPECT_FALSE(markAfterPass);
  EXPECT_TRUE(tb.scriptEmpty());
  EXPECT_EQ(C, after3);
  EXPECT_EQ(TOT, 64);
  ASSERT_EQ(MOSSEPARTITA, 2);
  EXPECT_EQ(REWIND.SIT[1], after1);
  EXPECT_EQ(REWIND.SIT[2], after2);
  EXPECT_EQ(REWIND.TURN[1], WHITE);
  EXPECT_EQ(REWIND.TURN[2], WHITE);
  EXPECT_EQ(REWIND.ULTX[2], 7);
  EXPECT_EQ(REWIND.ULTY[2], 1);
  EXPECT_EQ(MOSSE(7, 1).G, BLACK);
  EXPECT_EQ(MOSSE(7, 1).N, 59);
  EXPECT_EQ(MOSSE(6, 3).G, WHITE);
  EXPECT_EQ(MOSSE(6, 3).N, 60);
  EXPECT_EQ(OLDC[1], after1);  // the board before Black's last move
  EXPECT_TRUE(OnScreen("Do you want to print the match? [y/N] N"));
  EXPECT_FALSE(SETUPPING);
}

TEST_F(GameLoopTest, FullRecordKeepsItsFirst61Entries) {
  // Swaps with the computer can make a match longer than its 60 moves: here the
  // record is already full when Black moves.
  CAMPOTYPE marker;
  marker.b.fill(WHITE);
  tb.onClockRead = [&](plat::ScriptedBackend&) {
    if (MOSSEPARTITA == 0 && TOT == 4) {
      MOSSEPARTITA = 61;
      REWIND.SIT[61] = marker;
    }
  };
  Click(4, 3);
  tb.after(3).key(27);
  GIOCA();
  tb.onClockRead = nullptr;
  EXPECT_EQ(TOT, 5);
  EXPECT_EQ(MOSSEPARTITA, 61);
  EXPECT_EQ(REWIND.SIT[61], marker);
}

TEST_F(GameLoopTest, SetUpPositionIsForTheFirstMatchOnly) {
  NPARTITE = 2;
  SetUpPosition(WHITEENDS, WHITE);
  std::vector<std::string> toMove;
  tb.onClockRead = [&](plat::ScriptedBackend&) {
    std::string who = Text(kSideName, 5);
    if (toMove.empty() || toMove.back() != who) toMove.push_back(who);
  };
  Click(8, 7);          // first match: White moves and ends it
  tb.after(3).key(27);  // second match: Black breaks it off at once
  GIOCA();
  tb.onClockRead = nullptr;

  EXPECT_EQ(toMove, (std::vector<std::string>{"White", "Black"}));
  EXPECT_EQ(MOSSE(8, 7).G, WHITE);
  CAMPOTYPE opening;
  INITCAMPO(opening);
  EXPECT_EQ(C, opening);
  EXPECT_EQ(G, BLACK);
  EXPECT_EQ(WW, 2);
  EXPECT_TRUE(tb.scriptEmpty());  // no print offer after a run of two
}

TEST_F(GameLoopTest, HumanWinAgainstTheComputer) {
  struct Case {
    WORD matches;
    bool tuneAndOffer;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.matches);
    Reset();
    NPARTITE = c.matches;
    COMPUTER[2] = true;
    SetUpPosition(BLACKWINS, BLACK);
    Click(2, 6);
    if (c.tuneAndOffer)
      tb.after(3).key('y').keys("match.txt\r");
    else
      tb.after(3).key(27);  // the second match, broken off: not counted
    GIOCA();
    EXPECT_TRUE(tb.scriptEmpty());
    EXPECT_EQ(TonesAt(2000) >= 2, c.tuneAndOffer);  // the win tune starts its sweeps there
    EXPECT_EQ(std::filesystem::exists("match.txt"), c.tuneAndOffer);
    EXPECT_EQ(SITUAZIONE[4][2], 1);
    EXPECT_EQ(SITUAZIONE[4][1], 0);
    if (c.tuneAndOffer) {
      EXPECT_NE(Slurp("match.txt").find("Black : 33  -  White : 30:"), std::string::npos);
      std::filesystem::remove("match.txt");
    }
  }
}

TEST_F(GameLoopTest, EscBreaksTheMatchOff) {
  COMPUTER[2] = true;
  SetUpPosition(BLACKWINS, BLACK);
  tb.after(3).key(27);
  GIOCA();  // no print offer: the script holds no answer for one
  EXPECT_TRUE(BREAKPARTITA);
  EXPECT_EQ(SITUAZIONE, RECTYPE{});
  EXPECT_FALSE(OnScreen("Do you want to print"));
  EXPECT_EQ(TonesAt(2000), 0);
}

// An edited position in which neither side can move is over before any turn:
// no one is left waiting for a move, and the result counts.
TEST_F(GameLoopTest, SetUpPositionWithNoMoveForEitherSideEndsAtOnce) {
  const char* const rows[8] = {"XXXXXXXX", "XXXXXXXX", "XXXX....", "........",
                               "........", "........", "........", "........"};
  COMPUTER[2] = true;
  SetUpPosition(rows, BLACK);
  const CAMPOTYPE start = C;
  tb.key('n');  // the print offer
  GIOCA();
  EXPECT_EQ(C, start);
  EXPECT_EQ(MOSSEPARTITA, 0);
  EXPECT_EQ(SITUAZIONE[4][2], 1) << "Black, the person, has every disc";
  EXPECT_TRUE(tb.scriptEmpty());
}

TEST_F(GameLoopTest, TakeBack) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> moves;  // Black, White, Black ... from the opening
    std::size_t keep;                        // moves left on the board after B
    BYTE toMove;
  };
  const std::vector<Case> cases = {
      {"before White's first move", {{4, 3}}, 0, WHITE},
      {"after several moves", {{4, 3}, {3, 3}, {3, 4}, {5, 3}}, 2, BLACK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    CAMPOTYPE expected;
    INITCAMPO(expected);
    INITCAMPO(C);
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      const BYTE who = i % 2 == 0 ? BLACK : WHITE;
      ASSERT_TRUE(ISLEGALMOSSA(c.moves[i].first, c.moves[i].second, who, C));
      METTIPEDINA(c.moves[i].first, c.moves[i].second, who, C);
      if (i < c.keep) expected = C;
      Click(c.moves[i].first, c.moves[i].second);
    }
    tb.after(3).key('b');
    tb.after(3).key(27);
    GIOCA();
    EXPECT_TRUE(tb.scriptEmpty());
    EXPECT_EQ(C, expected);
    EXPECT_EQ(TOT, CONTATOT(C));
    EXPECT_EQ(MOSSEPARTITA, c.keep);
    EXPECT_EQ(G, c.toMove);
    // The taken-back moves stay in the move diagram.
    EXPECT_EQ(MOSSE(c.moves.back().first, c.moves.back().second).N, c.moves.size());
  }
}

TEST_F(GameLoopTest, MatchCounterIsAByte) {
  NPARTITE = 256;
  GIOCA();  // plays none: the script is empty and nothing waits for input
  EXPECT_EQ(plat::RowText(5).find("╔"), std::string::npos);

  NPARTITE = 257;
  tb.after(3).key(27);
  GIOCA();
  EXPECT_TRUE(tb.scriptEmpty());
  EXPECT_EQ(WW, 1);
}

TEST_F(GameLoopTest, EndOfMatchTestReadsOneWaitingKey) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> keys;  // 0 starts an extended key
    bool ends;
  };
  const std::vector<Case> cases = {
      {"Esc", {27}, true},
      {"another key", {'x'}, false},
      {"an extended key, read whole", {0, 27}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    INITCAMPO(C);
    ENDPARTITA = BREAKPARTITA = false;
    for (auto k : c.keys) tb.key(k);
    CONTROLLAENDPARTITA();
    EXPECT_EQ(ENDPARTITA, c.ends);
    EXPECT_EQ(BREAKPARTITA, c.ends);
    EXPECT_FALSE(plat::KeyPressed());
  }
  const char* full[8] = {"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
                         "OOOOOOOO", "OOOOOOOO", "OOOOOOOO", "OOOOOOOO"};
  C = Board(full);
  ENDPARTITA = BREAKPARTITA = false;
  CONTROLLAENDPARTITA();
  EXPECT_TRUE(ENDPARTITA);
  EXPECT_FALSE(BREAKPARTITA);
}

TEST_F(GameLoopTest, StatisticsByPairing) {
  struct Case {
    const char* what;
    bool c1, c2;
    int n1, n2;  // discs of Black and White
    int comp3, human3, comp5, human5, vinte1, vinte2;
  };
  const std::vector<Case> cases = {
      {"computer Black wins", true, false, 40, 24, 1, 0, 0, 0, 0, 0},
      {"computer Black loses", true, false, 24, 40, 0, 1, 0, 0, 0, 0},
      {"computer White wins", false, true, 24, 40, 0, 0, 1, 0, 0, 0},
      {"computer White loses", false, true, 40, 24, 0, 0, 0, 1, 0, 0},
      {"draw against the computer", false, true, 32, 32, 0, 0, 0, 0, 0, 0},
      {"computers, Black wins", true, true, 40, 24, 0, 0, 0, 0, 1, 0},
      {"computers, a draw goes to White", true, true, 32, 32, 0, 0, 0, 0, 0, 1},
      {"two people", false, false, 40, 24, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SITUAZIONE = {};
    VINTE = {};
    GIRATE = {};
    COMPUTER[1] = c.c1;
    COMPUTER[2] = c.c2;
    LIVELLO = {{3, 5}};
    C = {};
    for (int i = 0; i < c.n1; ++i) C.b[i] = BLACK;
    for (int i = 0; i < c.n2; ++i) C.b[63 - i] = WHITE;
    BREAKPARTITA = false;
    AGGIORNA();
    EXPECT_EQ(SITUAZIONE[3][1], c.comp3);
    EXPECT_EQ(SITUAZIONE[3][2], c.human3);
    EXPECT_EQ(SITUAZIONE[5][1], c.comp5);
    EXPECT_EQ(SITUAZIONE[5][2], c.human5);
    EXPECT_EQ(VINTE[1], c.vinte1);
    EXPECT_EQ(VINTE[2], c.vinte2);
    const bool both = c.c1 && c.c2;
    EXPECT_EQ(GIRATE[1], both ? c.n1 : 0);
    EXPECT_EQ(GIRATE[2], both ? c.n2 : 0);

    BREAKPARTITA = true;  // a broken-off match counts for nobody
    const RECTYPE s = SITUAZIONE;
    const auto v = VINTE;
    AGGIORNA();
    EXPECT_EQ(SITUAZIONE, s);
    EXPECT_EQ(VINTE, v);
  }
}

TEST_F(GameLoopTest, StatisticsCountersWrap) {
  const char* rows[8] = {"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
                         "XXXXXXXX", "OOOOOOOO", "OOOOOOOO", "OOOOOOOO"};
  C = Board(rows);  // 40 to 24
  COMPUTER[1] = COMPUTER[2] = true;
  VINTE[1] = 255;
  GIRATE[1] = 65530;
  AGGIORNA();
  EXPECT_EQ(VINTE[1], 0);
  EXPECT_EQ(GIRATE[1], 34);
  EXPECT_EQ(GIRATE[2], 24);

  COMPUTER[2] = false;
  LIVELLO[1] = 7;
  SITUAZIONE[7][1] = 65535;
  AGGIORNA();
  EXPECT_EQ(SITUAZIONE[7][1], 0);
}

// A saved game of two people at level 4 with algorithm 4.
std::string SavedGame(const CAMPOTYPE& c, BYTE toMove) {
  std::string r(71, '\0');
  for (int i = 0; i < 64; ++i) r[i] = static_cast<char>(c.b[i]);
  r[64] = static_cast<char>(toMove);
  r[67] = r[68] = r[69] = r[70] = 4;
  return r;
}

// The same board with the colours exchanged.
CAMPOTYPE Swapped(CAMPOTYPE c) {
  for (auto& sq : c.b) sq = sq == EMPTY ? EMPTY : static_cast<BYTE>(3 - sq);
  return c;
}

CAMPOTYPE After(CAMPOTYPE c, int x, int y, BYTE who) {
  EXPECT_TRUE(ISLEGALMOSSA(x, y, who, c)) << x << "," << y;
  METTIPEDINA(x, y, who, c);
  return c;
}

// A command that puts a position on the board (load, rewind, take-back) where
// the side to move has no move: the game goes on as the game loop goes on
// after any move, with the pass announced at once, or the match over.
TEST_F(GameLoopTest, CommandLeavingTheSideToMoveWithoutAMove) {
  const CAMPOTYPE whiteStuck = After(Board(PASSGAME), 5, 6, BLACK);  // Black's (7,1) is left
  const CAMPOTYPE whiteEnds = After(whiteStuck, 7, 1, BLACK);        // White's (6,3) ends it
  const CAMPOTYPE finished = After(whiteEnds, 6, 3, WHITE);
  const CAMPOTYPE over = After(Board(WHITEENDS), 8, 7, WHITE);  // neither side can move
  struct Case {
    const char* what;
    std::function<void()> arrange;  // the match and its script
    CAMPOTYPE end;
    BYTE recorded;  // entries in the record at the end
    bool pass;      // " Turn Jump " is shown
  };
  const std::vector<Case> cases = {
      {"a loaded game whose side to move must pass",
       [&] {
         Spit("stuck.TKR", SavedGame(whiteStuck, WHITE));
         tb.after(3).key('l').keys("stuck\r");  // in Black's first turn
         Click(7, 1);
         Click(6, 3);
         tb.after(3).key('n');
       },
       finished, 2, true},
      {"a loaded game where neither side can move",
       [&] {
         Spit("over.TKR", SavedGame(over, BLACK));
         tb.after(3).key('l').keys("over\r");
         tb.after(3).key('n');
       },
       over, 0, false},
      {"a rewind to the position before a pass",
       [&] {
         SetUpPosition(PASSGAME, BLACK);
         Click(5, 6);                    // White passes
         tb.after(3).key('r').key(13);  // Black goes back to entry 1: White to move
         Click(7, 1);
         Click(6, 3);
         tb.after(3).key('n');
       },
       finished, 2, true},
      {"a take-back to a start where the side to move passed",
       [&] {
         C = Swapped(whiteStuck);  // Black to move has none, White has (7,1)
         SETUPPING = true;
         SETUPG = BLACK;
         Click(7, 1);             // White, after the pass at the start
         tb.after(3).key('b');    // Black takes back to the start: no move again
         Click(7, 1);             // White once more
         Click(6, 3);             // Black ends it
         tb.after(3).key('n');
       },
       Swapped(finished), 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    c.arrange();
    bool jumpShown = false;
    tb.onClockRead = [&](plat::ScriptedBackend&) { jumpShown |= Text(20, 24, 11) == " Turn Jump "; };
    EXPECT_NO_THROW(GIOCA());
    tb.onClockRead = nullptr;
    EXPECT_EQ(jumpShown, c.pass);
    EXPECT_TRUE(tb.scriptEmpty());
    EXPECT_EQ(C, c.end);
    EXPECT_FALSE(BREAKPARTITA);
    EXPECT_EQ(MOSSEPARTITA, c.recorded);
    EXPECT_TRUE(OnScreen("Do you want to print the match? [y/N] N"));
  }
}

// After a load the match record starts from the loaded position, as a match
// starts from its first: a take-back never brings back a board of the game
// played before the load.
TEST_F(GameLoopTest, TakeBackAfterALoadStaysInTheLoadedGame) {
  CAMPOTYPE loaded;
  INITCAMPO(loaded);
  loaded = After(After(loaded, 6, 5, BLACK), 6, 6, WHITE);  // Black to move
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> after;  // moves after the load, Black first
  };
  const std::vector<Case> cases = {{"at once", {}}, {"after a move of each", {{5, 6}, {4, 6}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Spit("loaded.TKR", SavedGame(loaded, BLACK));
    CAMPOTYPE next = loaded;  // the moves after the load are legal there
    for (std::size_t i = 0; i < c.after.size(); ++i)
      next = After(next, c.after[i].first, c.after[i].second, i % 2 == 0 ? BLACK : WHITE);
    Click(4, 3);  // the game before: a move of each
    Click(3, 3);
    tb.after(3).key('l').keys("loaded\r");
    for (const auto& [x, y] : c.after) Click(x, y);
    tb.after(3).key('b');
    tb.after(3).key(27);
    EXPECT_NO_THROW(GIOCA());
    EXPECT_TRUE(tb.scriptEmpty());
    EXPECT_EQ(C, loaded);
    EXPECT_EQ(G, BLACK);
    EXPECT_EQ(MOSSEPARTITA, 0);
  }
}

}  // namespace
}  // namespace takro
