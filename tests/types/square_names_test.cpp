#include <gtest/gtest.h>

#include "types/square_names.h"
#include "types/types.h"

namespace takro {
namespace {

// The letter is the column X, the digit the row Y; the number is the square's byte
// in the board.
TEST(SquareNames, LetterIsTheColumnDigitTheRow) {
  CAMPOTYPE b;
  b(4, 3) = BLACK;  // d3
  EXPECT_EQ(b.b[SquareOfName("d3")], BLACK);
  EXPECT_EQ(SquareOfName("D3"), SquareOfName("d3"));
  EXPECT_EQ(SquareOfName("a1"), 0);
  EXPECT_EQ(SquareOfName("a2"), 1);
  EXPECT_EQ(SquareOfName("b1"), 8);
  EXPECT_EQ(SquareOfName("h8"), 63);
  for (int s = 0; s < 64; ++s) EXPECT_EQ(SquareOfName(SquareName(s)), s) << s;
  EXPECT_EQ(SquareName(PASS_SQUARE), "pass");
  EXPECT_EQ(SquareName(-1), "--");
}

TEST(SquareNames, WhatIsNoSquare) {
  for (const char* bad : {"", "a", "a0", "a9", "i1", "@1", "a10", "pa", "1a", "d3 "})
    EXPECT_EQ(SquareOfName(bad), -1) << '"' << bad << '"';
}

}  // namespace
}  // namespace takro
