// The keys a screen offers, as read from its text for a front end without a
// keyboard: the hints the game's screens write, and text that only looks like one.
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/key_hints.h"
#include "support/fixture.h"

namespace {

using namespace plat;
using takro::testing::GameTest;

class KeyHints : public GameTest {
 protected:
  // Writes each line on its own row from row 1 and reads the screen's keys.
  static ScreenKeys On(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      GotoXY(1, static_cast<int>(i) + 1);
      Write(lines[i]);
    }
    return FindScreenKeys(CurrentScreen());
  }
  // The first key a tap on the 0-based cell stands for, or "" when none.
  static std::string TapAt(const ScreenKeys& k, int col, int row) {
    const KeyHint* h = k.at(col, row);
    return h ? std::string(1, h->keys[0]) : "";
  }
};

TEST_F(KeyHints, TheBoardsHelpLinesOfferTheirLettersInReadingOrder) {
  const ScreenKeys k = On({"ESC = End Game  -  H = Hint  -  B = Back One Move  └───┘",
                           " R = Rewind  -  S = Save Game  -  L = Load Game",
                           "   C = Change Computer Level - W = sWap Parts"});
  EXPECT_EQ(k.letters(), "HBRSLCW");
  EXPECT_FALSE(k.anyKey);
  // Each key's text, label included, is that key; the frame beside them and the
  // dashes between them are not.
  EXPECT_EQ(TapAt(k, 0, 0), "\x1b");
  EXPECT_EQ(TapAt(k, 12, 0), "\x1b");   // "End Game"
  EXPECT_EQ(TapAt(k, 16, 0), "");       // the dash after it
  EXPECT_EQ(TapAt(k, 23, 0), "h");      // "Hint"
  EXPECT_EQ(TapAt(k, 48, 0), "b");      // the end of "Back One Move"
  EXPECT_EQ(TapAt(k, 49, 0), "");
  EXPECT_EQ(TapAt(k, 52, 0), "");       // the panel's frame
  EXPECT_EQ(TapAt(k, 40, 2), "w");      // "sWap Parts"
  EXPECT_EQ(TapAt(k, 5, 3), "");        // the row below
}

TEST_F(KeyHints, TheOptionsRowsOfferEveryKeyInTheirBrackets) {
  const ScreenKeys k = On({"║         [ 1/Q/A ] Player 1 (Black)    Computer Liv 4     ║",
                           "║       [ 2 ]   Player 2 (White)    - Human -              ║",
                           "║        [ RET ]          * Start Game *                   ║",
                           "║        [ TAB ]        * Setup Position *                 ║",
                           "║        [ ESC ]             * Halt *                      ║"});
  EXPECT_EQ(k.letters(), "1QA2");
  EXPECT_EQ(TapAt(k, 30, 0), "1");  // the row's label is its first key
  EXPECT_EQ(TapAt(k, 3, 0), "");    // left of the bracket
  EXPECT_EQ(TapAt(k, 58, 0), "");   // the frame
  EXPECT_EQ(TapAt(k, 30, 2), "\r");
  EXPECT_EQ(TapAt(k, 30, 3), "\t");
  EXPECT_EQ(TapAt(k, 30, 4), "\x1b");
}

TEST_F(KeyHints, AQuestionOffersItsAnswers) {
  const ScreenKeys k = On({"Clear old library? [Y/n] ", "Do you want to print the match? [y/N] "});
  EXPECT_EQ(k.letters(), "YN");
  EXPECT_EQ(TapAt(k, 20, 0), "y");
  EXPECT_EQ(TapAt(k, 35, 1), "y");
  EXPECT_EQ(TapAt(k, 10, 0), "");  // the question itself
}

TEST_F(KeyHints, TextThatOnlyLooksLikeAHintOffersNothing) {
  const ScreenKeys k = On({"Please insert new Time Limit: (0 = Off) -> ",
                           "Computer (4.4) won:  0.      You won:  0.",
                           "AB = two letters   x= y   z =w   [ FOO ]   [ ]   [ 1/ ]   [a b]   [ Q",
                           "     B l a c k :   2", "Last VALUE:"});
  EXPECT_EQ(k.letters(), "");
  EXPECT_TRUE(k.hints.empty());
  EXPECT_FALSE(k.anyKey);
}

TEST_F(KeyHints, ThePausesThatTakeAnyKey) {
  for (const char* line : {"Please press a key", "          --- Press a key ---"}) {
    ResetConsole();
    EXPECT_TRUE(On({"", line}).anyKey) << line;
  }
}

}  // namespace
