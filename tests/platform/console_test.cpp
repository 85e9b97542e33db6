// The virtual PC text console: cursor, wrapping, scrolling, colours, numbers and
// typed lines, as the game's screens rely on them.
#include <deque>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/scripted_backend.h"
#include "support/fixture.h"

namespace {

using namespace plat;
using takro::testing::GameTest;

class Console : public GameTest {};

TEST_F(Console, WritingPastColumn80WrapsToTheNextRow) {
  GotoXY(78, 3);
  Write("abcd");
  EXPECT_EQ(Text(78, 3, 3), "abc");
  EXPECT_EQ(Text(1, 4, 1), "d");
  EXPECT_EQ(WhereX(), 2);
  EXPECT_EQ(WhereY(), 4);
}

TEST_F(Console, FullBottomRowScrollsAndTheNewRowTakesTheBackground) {
  GotoXY(1, 2);
  Write("second");
  GotoXY(1, 50);
  TextBackground(BLUE);
  Write(std::string(80, 'x'));  // the last character moves the cursor off the screen
  EXPECT_EQ(Text(1, 1, 6), "second");
  EXPECT_EQ(Text(1, 49, 80), std::string(80, 'x'));
  for (int x = 1; x <= 80; ++x) {
    EXPECT_EQ(CellAt(x, 50).ch, ' ');
    EXPECT_EQ(CellAt(x, 50).bg, BLUE) << x;
  }
  EXPECT_EQ(WhereY(), 50);
  EXPECT_EQ(WhereX(), 1);
}

TEST_F(Console, WriteLnOnTheLastRowScrolls) {
  GotoXY(1, 50);
  Write("bottom");
  GotoXY(10, 50);
  WriteLn();
  EXPECT_EQ(Text(1, 49, 6), "bottom");
  EXPECT_EQ(Text(1, 50, 6), "      ");
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 50);
  GotoXY(10, 20);
  WriteLn();
  EXPECT_EQ(Text(1, 49, 6), "bottom");  // elsewhere it only moves the cursor
  EXPECT_EQ(WhereY(), 21);
}

TEST_F(Console, ClrScrFillsWithTheBackgroundAndHomes) {
  GotoXY(30, 30);
  Write("left over");
  TextBackground(RED);
  TextColor(YELLOW);
  ClrScr();
  for (int y = 1; y <= 50; ++y)
    for (int x = 1; x <= 80; ++x) {
      ASSERT_EQ(CellAt(x, y).ch, ' ') << x << "," << y;
      ASSERT_EQ(CellAt(x, y).bg, RED) << x << "," << y;
    }
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
}

TEST_F(Console, GotoXYOffTheScreenLeavesTheCursor) {
  const int off[][2] = {{0, 1}, {81, 1}, {1, 0}, {1, 51}, {-3, 60}};
  GotoXY(7, 9);
  for (auto& p : off) {
    GotoXY(p[0], p[1]);
    EXPECT_EQ(WhereX(), 7) << p[0] << "," << p[1];
    EXPECT_EQ(WhereY(), 9) << p[0] << "," << p[1];
  }
  GotoXY(80, 50);
  EXPECT_EQ(WhereX(), 80);
  EXPECT_EQ(WhereY(), 50);
}

TEST_F(Console, WriteIntRightAlignsAndWidens) {
  struct {
    long n;
    int width;
    const char* shown;
  } cases[] = {{5, 3, "  5"}, {-15, 3, "-15"}, {-1234, 3, "-1234"}, {1234, 0, "1234"}, {0, 2, " 0"}, {7, 1, "7"}};
  for (auto& c : cases) {
    ClrScr();
    WriteInt(c.n, c.width);
    std::string expected = c.shown;
    EXPECT_EQ(Text(1, 1, static_cast<int>(expected.size()) + 1), expected + " ") << c.n << " in " << c.width;
  }
}

TEST_F(Console, ColoursAndBlinkGoIntoEachCell) {
  TextColor(YELLOW + BLINK);
  TextBackground(GREEN);
  WriteChar(0xFE);
  TextColor(LIGHTRED);
  TextBackground(BLUE + 8);  // backgrounds are 0..7
  Write("a");
  EXPECT_EQ(CellAt(1, 1), (Cell{0xFE, YELLOW, GREEN, true}));
  EXPECT_EQ(CellAt(2, 1), (Cell{'a', LIGHTRED, BLUE, false}));
  EXPECT_EQ(CurrentBackground(), BLUE);
  TextColor(WHITE + BLINK);
  EXPECT_EQ(CurrentTextColor(), WHITE + BLINK);
}

TEST_F(Console, WithoutAScreenTextGoesToThePlainOutput) {
  ResetConsole(false);
  Write("Loading...");
  WriteLn();
  WriteChar(0xDB);
  EXPECT_EQ(tb.plain, "Loading...\n\xe2\x96\x88");
  EXPECT_EQ(Text(1, 1, 3), "   ");
}

TEST_F(Console, TextModeStartsAndEndsTheScreen) {
  ResetConsole(false);
  TextMode(259);
  EXPECT_TRUE(tb.screenStarted);
  EXPECT_TRUE(ScreenActive());
  Write("on screen");
  EXPECT_EQ(Text(1, 1, 9), "on screen");
  TextMode(LastMode());
  EXPECT_FALSE(tb.screenStarted);
  EXPECT_FALSE(ScreenActive());
  EXPECT_EQ(tb.screenStarts, 1);
}

TEST_F(Console, ReadLineEditsWithBackspaceAndSkipsExtendedKeys) {
  GotoXY(5, 10);
  tb.keys("abx").key(KEY_BACKSPACE).ext(SCAN_LEFT).key(127).keys("c").ext(SCAN_DEL).key(KEY_ENTER);
  EXPECT_EQ(ReadLine(), "ac");
  EXPECT_EQ(Text(5, 10, 4), "ac  ");  // the erased letters are gone from the screen too
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 11);
}

TEST_F(Console, ReadLineBackspaceOnAnEmptyLineStaysPut) {
  GotoXY(20, 5);
  tb.key(KEY_BACKSPACE).key(KEY_BACKSPACE).keys("z").key(KEY_ENTER);
  EXPECT_EQ(ReadLine(), "z");
  EXPECT_EQ(Text(19, 5, 3), " z ");
}

TEST_F(Console, ReadLineBackspaceGoesBackOverAWrappedLine) {
  GotoXY(79, 7);
  tb.keys("abc").key(KEY_BACKSPACE).key(KEY_BACKSPACE).keys("z").key(KEY_ENTER);
  EXPECT_EQ(ReadLine(), "az");
  EXPECT_EQ(Text(79, 7, 2), "az");
  EXPECT_EQ(Text(1, 8, 1), " ");
}

TEST_F(Console, ReadLineKeepsToItsLengthAndGivesUtf8) {
  tb.keys("abcdef").key(KEY_ENTER);
  EXPECT_EQ(ReadLine(3), "abc");
  tb.key(0x82).key(KEY_ENTER);  // é in code page 437
  EXPECT_EQ(ReadLine(), "\xc3\xa9");
}

// A backend that notes, at each wait for input, whether a typed line is being read.
struct LineWatcher : ScriptedBackend {
  bool reading = false;
  std::string seen;  // '(' and ')' as reading starts and ends; 'w' or '_' at each wait, in or out of a line
  std::vector<std::size_t> longest;  // the longest line, as each reading starts
  void readingLine(bool on, std::size_t most) override {
    reading = on;
    seen += on ? '(' : ')';
    if (on) longest.push_back(most);
  }
  void pump(std::deque<InputEvent>& out, int timeoutMs) override {
    if (timeoutMs != 0 && (seen.empty() || seen.back() != (reading ? 'w' : '_'))) seen += reading ? 'w' : '_';
    ScriptedBackend::pump(out, timeoutMs);
  }
};

TEST_F(Console, ReadLineTellsTheBackendWhileItWaitsForTheLine) {
  LineWatcher w;
  UseBackend(&w);
  w.keys("ab").key(KEY_ENTER).key('x');
  EXPECT_EQ(ReadLine(), "ab");
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(w.seen, "(w)_");
  // A reading cut short (here: the input runs out) still ends the line for the backend.
  w.seen.clear();
  w.keys("cd");
  EXPECT_THROW(ReadLine(), ScriptExhausted);
  EXPECT_EQ(w.seen, "(w)");
  // The backend hears how long the line may be, as the reader asks it.
  w.keys("ef").key(KEY_ENTER).keys("gh").key(KEY_ENTER);
  EXPECT_EQ(ReadLine(7), "ef");
  EXPECT_EQ(ReadLine(), "gh");
  EXPECT_EQ(w.longest, (std::vector<std::size_t>{255, 255, 7, 255}));
  UseBackend(&tb);
}

// The first numbers drawn after Randomize with TAKRO_SEED set to seed (unset when
// null) and the clock at h:m:s.
std::string Draws(const char* seed, ScriptedBackend& tb, unsigned s) {
  if (seed)
    setenv("TAKRO_SEED", seed, 1);
  else
    unsetenv("TAKRO_SEED");
  tb.setTime(12, 0, s);
  Randomize();
  std::string d;
  for (int i = 0; i < 8; ++i) d += std::to_string(Random(1000)) + " ";
  unsetenv("TAKRO_SEED");
  return d;
}

TEST_F(Console, TakroSeedFixesTheRandomNumbers) {
  EXPECT_EQ(Draws("42", tb, 1), Draws("42", tb, 2));  // the clock no longer matters
  EXPECT_NE(Draws("42", tb, 1), Draws("43", tb, 1));
  EXPECT_NE(Draws(nullptr, tb, 1), Draws(nullptr, tb, 2));  // without it, the time of day seeds
  EXPECT_EQ(Draws(nullptr, tb, 1), Draws(nullptr, tb, 1));
  EXPECT_EQ(Draws("x7", tb, 1), Draws(nullptr, tb, 1));  // not a number: ignored
  EXPECT_EQ(Draws("7x", tb, 3), Draws(nullptr, tb, 3));
  // Past the 32 bits of the seed: ignored, not cut to 1 (or to the largest seed
  // where long has 32 bits).
  EXPECT_EQ(Draws("4294967297", tb, 4), Draws(nullptr, tb, 4));
  EXPECT_NE(Draws("4294967295", tb, 4), Draws(nullptr, tb, 4));
  EXPECT_NE(Draws("4294967295", tb, 4), Draws("4294967297", tb, 5));
}

// The pointer as the PC mouse driver shows it: hidden at the start, every hide needs
// its own show, and shows beyond the visible state are not saved up.
TEST_F(Console, PointerShowsOnlyWhenEveryHideHasItsShow) {
  MouseInit();
  EXPECT_FALSE(tb.pointerShown);
  MouseShow();
  EXPECT_TRUE(tb.pointerShown);
  MouseHide();
  MouseHide();  // a drawing routine inside another
  EXPECT_FALSE(tb.pointerShown);
  MouseShow();
  EXPECT_FALSE(tb.pointerShown) << "the outer hide still holds";
  MouseShow();
  EXPECT_TRUE(tb.pointerShown);
  MouseShow();  // already shown: the next hide hides it
  MouseHide();
  EXPECT_FALSE(tb.pointerShown);
  MouseShow();
  MouseDone();
  EXPECT_FALSE(tb.pointerShown);
  MouseShow();
  EXPECT_TRUE(tb.pointerShown);
}

TEST(ParseNumber, Table) {
  struct {
    const char* line;
    std::optional<long> value;
  } cases[] = {
      {"42", 42},      {"  -7xyz", -7}, {"+3", 3},   {"\t5", 5},
      {"12 34", 12},   {"007", 7},      {"abc", {}}, {"", {}},
      {"-", {}},       {"- 5", {}},     {"x12", {}}, {"99999999999999999999", {}},
      // The range of a LONGINT in every build: a 32-bit long once read 4294967297 as 1.
      {"2147483647", 2147483647L}, {"-2147483648", -2147483647L - 1}, {"2147483648", {}},
      {"4294967297", {}},          {"-4294967297", {}},
  };
  for (auto& c : cases) EXPECT_EQ(ParseNumber(c.line), c.value) << '"' << c.line << '"';
}

TEST_F(Console, BlockingReadOnAnEmptyScriptThrows) {
  EXPECT_FALSE(KeyPressed());  // polling is fine
  EXPECT_THROW(ReadKey(), ScriptExhausted);
  tb.key('q');
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'q');
  EXPECT_THROW(ReadLine(), ScriptExhausted);
}

}  // namespace
