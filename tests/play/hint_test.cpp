/*
 * Checks that HINT marks a proposed move on the board without playing it. A test sets up a board
 * and a side with Position, calls HINT, and reads the proposal back from the console cells through
 * Blinking. The other effects show only in globals, so the tests plant known values there
 * beforehand and compare them afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "comp/comp.h"
#include "funzs/funzs.h"
#include "platform/console.h"
#include "play/play.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::Board;
using testing::GameTest;
using Sq = std::pair<int, int>;

class HintTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    INITLATO();
    INITORDMOSSE();
    ALGORITMO[1] = ALGORITMO[2] = 4;
    LIVELLO[1] = LIVELLO[2] = 4;
  }
  // TOT is recounted from the board given, so the disc count agrees with the squares whatever
  // position a case supplies.
  static void Position(const CAMPOTYPE& b, BYTE g) {
    C = b;
    TOT = CONTATOT(b);
    G = g;
  }
  // The squares whose hint mark blinks, and whether each is drawn as the
  // two-cell block in blinking light green on green.
  static std::set<Sq> Blinking() {
    std::set<Sq> s;
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y) {
        const plat::Cell& top = CellAt(MiddleTop(x, y));
        const plat::Cell& bottom = CellAt(MiddleBottom(x, y));
        // A square is skipped only when both halves are steady. One with a single blinking half
        // goes on and fails the checks below.
        if (!top.blink && !bottom.blink) continue;
        EXPECT_EQ(top.ch, 0xDC);
        EXPECT_EQ(bottom.ch, 0xDF);
        for (const plat::Cell* c : {&top, &bottom}) {
          EXPECT_TRUE(c->blink);
          EXPECT_EQ(c->fg, plat::LIGHTGREEN);
          EXPECT_EQ(c->bg, plat::GREEN);
        }
        s.insert({x, y});
      }
    return s;
  }
};

CAMPOTYPE Opening() {
  CAMPOTYPE b;
  INITCAMPO(b);
  return b;
}

CAMPOTYPE AfterBlack34() {
  const char* rows[8] = {"........", "........", "........", "..XXX...",
                         "...XO...", "........", "........", "........"};
  return Board(rows);
}

// With four equally likely moves, a hundred draws miss one of them with a chance of about 4 *
// 0.75^100, near 1e-12. The value 1234 is a marker that a search would overwrite.
TEST_F(HintTest, FirstMoveIsProposedAtRandomWithoutSearch) {
  std::set<Sq> proposed;
  for (int i = 0; i < 100; ++i) {
    Position(Opening(), BLACK);
    ULTIMOVALORE = 1234;
    HINT();
    ASSERT_EQ(ULTIMOVALORE, 1234) << "no search";
    ASSERT_EQ(C, Opening()) << "nothing is played";
    ASSERT_EQ(G, BLACK);
    std::set<Sq> b = Blinking();
    ASSERT_EQ(b.size(), 1u);
    proposed.insert(*b.begin());
    // The other first moves keep their plain legal-move marks.
    int plain = 0;
    for (Sq s : {Sq{3, 4}, Sq{4, 3}, Sq{5, 6}, Sq{6, 5}})
      plain += CellAt(MiddleTop(s.first, s.second)).ch == 0xDC && !b.count(s);
    EXPECT_EQ(plain, 3);
  }
  EXPECT_EQ(proposed, (std::set<Sq>{{3, 4}, {4, 3}, {5, 6}, {6, 5}}));
  EXPECT_EQ(plat::CurrentTextColor(), plat::LIGHTGRAY);
  EXPECT_EQ(plat::CurrentBackground(), plat::BLACK);
}

TEST_F(HintTest, AskingSideTakesTheOpponentsSettingsOrTheDefaults) {
  struct Case {
    const char* name;
    bool opponentIsComputer;
    int level, algorithm;
  } cases[] = {{"computer opponent", true, 6, 2}, {"human opponent", false, 4, 4}};
  for (const Case& c : cases) {
    Position(Opening(), BLACK);
    COMPUTER[1] = false;
    COMPUTER[2] = c.opponentIsComputer;
    // Black starts with level 1 and algorithm 1, which neither case expects, so a hint that left
    // them alone would fail both.
    LIVELLO[1] = 1;
    ALGORITMO[1] = 1;
    LIVELLO[2] = 6;
    ALGORITMO[2] = 2;
    HINT();
    EXPECT_EQ(LIVELLO[1], c.level) << c.name;
    EXPECT_EQ(ALGORITMO[1], c.algorithm) << c.name;
    EXPECT_EQ(LIVELLO[2], 6) << c.name;
    EXPECT_EQ(ALGORITMO[2], 2) << c.name;
  }
}

TEST_F(HintTest, SearchedHintThinksForTheAskingSide) {
  // White asks in a match of two persons. Black's algorithm differs, so a
  // search scored with the wrong side's algorithm shows in its value.
  struct Case {
    const char* name;
    CAMPOTYPE board;
    BYTE thinkerBefore;
  } cases[] = {
      {"after Black's first move, nobody thought yet", AfterBlack34(), 0},
      {"four discs with White to move", Opening(), 0},
      {"Black was the last side to think", AfterBlack34(), BLACK},
  };
  // Without random influence the same position gives the same value and square again, which the
  // comparison with a direct search relies on.
  RANDOMINFLUENCE = 0;
  for (const Case& c : cases) {
    Position(c.board, WHITE);
    ALGORITMO[1] = 1;
    GIOCATORE = c.thinkerBefore;
    ULTIMOVALORE = 1234;
    HINT();
    EXPECT_EQ(GIOCATORE, c.thinkerBefore) << c.name;
    EXPECT_EQ(C, c.board) << c.name;
    EXPECT_EQ(TOT, CONTATOT(c.board)) << c.name;
    std::set<Sq> b = Blinking();
    ASSERT_EQ(b.size(), 1u) << c.name;
    const Sq hint = *b.begin();
    EXPECT_TRUE(ISLEGALMOSSA(hint.first, hint.second, WHITE, c.board)) << c.name;
    const INTEGER hintValue = ULTIMOVALORE;
    EXPECT_NE(hintValue, 1234) << c.name;

    // The position is set again and GIOCATORE, which HINT put back to 0, becomes WHITE by hand. A
    // level 4 search for White must then reproduce the hint's value and square.
    if (c.thinkerBefore == 0) {
      Position(c.board, WHITE);
      GIOCATORE = WHITE;
      BYTE X = 0, Y = 0;
      const INTEGER direct = GAMETHINK(GAMEREQUEST(WHITE, Method::Search, 4), X, Y);
      EXPECT_EQ(hintValue, direct) << c.name;
      EXPECT_EQ(hint, Sq(X, Y)) << c.name;
    }
  }
}

}  // namespace
}  // namespace takro
