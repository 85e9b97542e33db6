/*
 * Checks the texts and figures around a match: the rating words, the summary line on exit, the
 * starting move diagram, the tournament parameter and the closing panel. The tests set the totals
 * in globals, call one function and compare its result, or the screen cells it drew, with exact
 * text. The closing panel joins two of these parts, as it computes a mean and prints the rating
 * word for it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "play/main_panel.h"
#include "play/play.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::GameTest;

class MainPanelTest : public GameTest {};

// The rows give both ends of each inner band, so a bound shifted by one fails. The bands are not
// symmetric around zero: 0 to 200 is Medium, while -1 is already Not enough. Words are padded to
// ten characters, which keeps the panel's right border in place.
TEST(RatingWord, InclusiveBounds) {
  struct Case {
    LONGINT mm;
    const char* word;
  };
  const Case cases[] = {
      {-32000, "Horrible  "}, {-2501, "Horrible  "}, {-2500, "Pretty bad"}, {-1501, "Pretty bad"},
      {-1500, "Little bad"},  {-751, "Little bad"},  {-750, "Almost OK "},  {-201, "Almost OK "},
      {-200, "Not enough"},   {-1, "Not enough"},    {0, "Medium    "},    {200, "Medium    "},
      {201, "Just OK   "},    {750, "Just OK   "},   {751, "Wonderful "},   {1500, "Wonderful "},
      {1501, "Amazing   "},   {2500, "Amazing   "},  {2501, "Champion! "},  {32000, "Champion! "},
  };
  for (const Case& c : cases) EXPECT_STREQ(RATINGWORD(c.mm), c.word) << c.mm;
}

// The figure in brackets is discs per match, cut to a whole number: 92 discs in 3 matches give 30.
// The last row uses a total above 32767, which a signed 16-bit number could not hold; 65000 / 255
// gives 254.
TEST_F(MainPanelTest, ExitSummaryLine) {
  struct Case {
    WORD matches;
    BYTE won1, won2;
    WORD discs1, discs2;
    const char* line;
  };
  const Case cases[] = {
      {10, 6, 4, 360, 280, "6 (36)  -  4 (28)"},
      {3, 2, 1, 100, 92, "2 (33)  -  1 (30)"},
      {255, 200, 55, 65000, 600, "200 (254)  -  55 (2)"},
  };
  for (const Case& c : cases) {
    NPARTITE = c.matches;
    VINTE[1] = c.won1;
    VINTE[2] = c.won2;
    GIRATE[1] = c.discs1;
    GIRATE[2] = c.discs2;
    EXPECT_EQ(EXITSUMMARY(), c.line);
  }
}

TEST_F(MainPanelTest, MoveDiagramStartsWithTheFourCentreDiscs) {
  // Every entry is filled with a wrong colour and number first, so one that INITMOSSE fails to
  // reset shows up.
  for (auto& m : MOSSE.m) m = {BLACK, 17};
  INITMOSSE();
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) {
      bool centre = (x == 4 || x == 5) && (y == 4 || y == 5);
      BYTE want = !centre ? EMPTY : (x == y ? WHITE : BLACK);
      EXPECT_EQ(MOSSE(x, y).G, want) << x << "," << y;
      EXPECT_EQ(MOSSE(x, y).N, 0) << x << "," << y;
    }
}

TEST(TournamentParameter, FirstLetterT) {
  struct Case {
    const char* param;
    bool tournament;
  };
  for (const Case& c : {Case{"t", true}, Case{"T", true}, Case{"tour", true}, Case{"Torneo", true},
                        Case{"x", false}, Case{"", false}, Case{"-t", false}, Case{"at", false}})
    EXPECT_EQ(ISTORNEOPARAM(c.param), c.tournament) << '"' << c.param << '"';
}

// The mean is TOTLIV divided by TOTMOSSE, right-aligned in six columns, and the word is chosen
// from the truncated mean. So -401 over 2 moves rates as -200, still Not enough, while -403 gives
// -201 and falls into the next band. With no moves the mean is 0 and no division takes place, even
// if the total is 5000.
TEST_F(MainPanelTest, ClosingPanelMeanAndRating) {
  struct Case {
    LONGINT total;
    BYTE moves;
    const char* mean;
    const char* word;
  };
  const Case cases[] = {
      {0, 0, "     0", "Medium    "},     // no searched move: nothing to rate
      {5000, 0, "     0", "Medium    "},
      {-401, 2, "  -200", "Not enough"},   // -200.5 truncates toward zero
      {-403, 2, "  -201", "Almost OK "},
      {30000, 10, "  3000", "Champion! "},
      {-1200000, 40, "-30000", "Horrible  "},
  };
  for (const Case& c : cases) {
    // A fresh console for each case keeps the panel of the case before from satisfying the checks.
    plat::ResetConsole();
    TOTLIV = c.total;
    TOTMOSSE = c.moves;
    PANNELLOFINALE();
    EXPECT_EQ(Text(15, 22, 21), "╒═══════════════════╕");
    EXPECT_EQ(Text(15, 23, 21), std::string("│  Med Pts: ") + c.mean + "  │");
    EXPECT_EQ(Text(15, 24, 21), "│                   │");
    EXPECT_EQ(Text(15, 25, 21), "│                   │");
    EXPECT_EQ(Text(15, 26, 21), "│                   │");
    EXPECT_EQ(Text(15, 27, 21), std::string("│  Level: ") + c.word + "│");
    EXPECT_EQ(Text(15, 28, 21), "╘═══════════════════╛");
    // The columns just outside the frame must stay blank, so the panel is exactly 21 wide.
    EXPECT_EQ(Text(14, 25, 1), " ");
    EXPECT_EQ(Text(36, 25, 1), " ");
    for (int y = 22; y <= 28; ++y)
      for (int x = 15; x <= 35; ++x) ASSERT_EQ(plat::CellAt(x, y).bg, plat::BLUE) << x << "," << y;
    EXPECT_EQ(plat::CellAt(15, 23).fg, plat::WHITE);
    EXPECT_EQ(plat::CellAt(18, 23).fg, plat::YELLOW);
    // The mean fills columns 27 to 32, so column 32 is its last digit, present for any length of
    // number.
    EXPECT_EQ(plat::CellAt(32, 23).fg, plat::LIGHTCYAN);
    EXPECT_EQ(plat::CellAt(34, 23).fg, plat::WHITE);
    EXPECT_EQ(plat::CellAt(18, 27).fg, plat::YELLOW);
    EXPECT_EQ(plat::CellAt(25, 27).fg, plat::LIGHTRED);
    EXPECT_EQ(plat::CellAt(35, 27).fg, plat::WHITE);
    EXPECT_EQ(MM, std::stol(c.mean));
  }
}

}  // namespace
}  // namespace takro
