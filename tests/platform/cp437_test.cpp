// The code page 437 table, and the colours and ASCII stand-ins a terminal draws it with.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/console.h"
#include "platform/lookalike.h"
#include "platform/palette.h"

namespace {

using namespace plat;

TEST(Cp437, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // Starts at 1 because byte 0 cannot survive: it decodes to a blank, which encodes back as 0x20.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
  for (int b = 1; b < 256; ++b) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b))), b) << b;
  // Byte 0 draws as a blank, and a blank reads back as the blank.
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(UnicodeToCp437(U' '), 0x20);
}

TEST(Cp437, BoxAndBlockCharacters) {
  EXPECT_EQ(Utf8ToCp437("╔═╗║╚╝╤╧╟╢┼─│┌┐└┘╒╕╘╛"),
            "\xC9\xCD\xBB\xBA\xC8\xBC\xD1\xCF\xC7\xB6\xC5\xC4\xB3\xDA\xBF\xC0\xD9\xD5\xB8\xD4\xBE");
  EXPECT_EQ(Utf8ToCp437("█▄▀▐▌■·±"), "\xDB\xDC\xDF\xDE\xDD\xFE\xFA\xF1");
  EXPECT_EQ(Cp437ToUtf8("\xDC\xDC\xDC"), "▄▄▄");
}

TEST(Cp437, UnmappedAndBrokenTextBecomesQuestionMarks) {
  EXPECT_EQ(Utf8ToCp437("a€b"), "a?b");
  // The literal is split because a hex escape takes every hex digit after it, so "\xffc" would be
  // read as one escape.
  EXPECT_EQ(Utf8ToCp437("\xff" "c"), "?c");
  // Two bytes of a three-byte sequence give one question mark, not one for each byte.
  EXPECT_EQ(Utf8ToCp437("d\xe2\x96"), "d?");  // cut short at the end
  EXPECT_EQ(UnicodeToCp437(0x1F600), '?');
}

TEST(Palette, PcColoursOnEachKindOfTerminal) {
  struct {
    int fg, bg, colours;
    short tfg, tbg;
    // Rows that leave out the last value get reverse = false.
    bool bold, reverse = false;
  } cases[] = {
      {GREEN, BLACK, 256, 34, 16, false},     {YELLOW, BLUE, 256, 227, 19, false},
      {BROWN, LIGHTGRAY, 256, 130, 145, false}, {WHITE, RED, 256, 231, 124, false},
      {BLUE, RED, 16, 4, 1, false},           {YELLOW, BROWN, 16, 11, 3, false},
      {LIGHTCYAN, CYAN, 16, 14, 6, false},    {LIGHTRED, BLACK, 8, 1, 0, true},
      {RED, MAGENTA, 8, 1, 5, false},         {WHITE, BLACK, 2, -1, -1, true},
      {BLACK, GREEN, 0, -1, -1, false, true}, {YELLOW, BLUE, 256, 227, 19, false, false},
  };
  // PC and terminal numbering swap red and blue: with 16 colours BLUE (1) becomes 4 and RED (4)
  // becomes 1. With 8, LIGHTRED shares 1 with RED and is told apart by bold. With 2 or 0 both
  // numbers are -1, and black on green shows as reverse.
  for (auto& c : cases) {
    TermColor t = MapPcColor(c.fg, c.bg, c.colours);
    EXPECT_EQ(t.fg, c.tfg) << c.fg << " on " << c.bg << " with " << c.colours;
    EXPECT_EQ(t.bg, c.tbg) << c.fg << " on " << c.bg << " with " << c.colours;
    EXPECT_EQ(t.bold, c.bold) << c.fg << " on " << c.bg << " with " << c.colours;
    EXPECT_EQ(t.reverse, c.reverse) << c.fg << " on " << c.bg << " with " << c.colours;
  }
}

TEST(Palette, AllSixteenColoursStayApart) {
  // 8 colours are left out since a bright colour there has its dark one's number, so comparing fg
  // alone would fail.
  for (int colours : {256, 16}) {
    for (int a = 0; a < 16; ++a)
      for (int b = a + 1; b < 16; ++b)
        EXPECT_NE(MapPcColor(a, 0, colours).fg, MapPcColor(b, 0, colours).fg) << a << " " << b << " " << colours;
  }
}

TEST(Lookalike, NoPictureTurnsBlank) {
  for (int b = 0; b < 256; ++b) {
    char c = AsciiLookalike(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << b;
    bool blankGlyph = b == 0 || b == 0x20 || b == 0xFF;
    // Compares both ways: a blank glyph must give a space, and any other glyph must not.
    EXPECT_EQ(c == ' ', blankGlyph) << b;
    if (b >= 0x21 && b < 0x7F) {
      EXPECT_EQ(c, static_cast<char>(b));
    }
  }
  std::string board;
  // Taken as unsigned char so that bytes from 0x80 up stay positive.
  for (unsigned char b : std::string("\xC9\xCD\xD1\xBB\xBA\xB3\xC4\xC5\xDB\xDC\xDF\xDE\xDD\x82\x8E"))
    board += AsciiLookalike(b);
  // Double and single horizontals differ (= and -), both verticals give |, and the five blocks all
  // give #.
  EXPECT_EQ(board, "+=++||-+#####eA");
}

}  // namespace
