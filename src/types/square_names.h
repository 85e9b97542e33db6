// Squares by the names Othello players write: the column letter a to h (X from the
// left), then the row digit 1 to 8 (Y from the top). A square's number is its byte
// in the board, 8*(X-1)+(Y-1), which is also its bit in the disc masks.
#pragma once
#include <string>
#include <string_view>

namespace takro {

// The number that stands for a pass where a square is expected.
constexpr int PASS_SQUARE = 64;

// "a1" to "h8"; "pass" for PASS_SQUARE and "--" for anything else.
std::string SquareName(int square);
// The number of a square named "a1" to "h8" (either case), -1 if it is not one.
int SquareOfName(std::string_view name);

}  // namespace takro
