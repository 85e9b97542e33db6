/*
 * Turns square numbers into names and back, with eight consecutive numbers to a column.
 */
#include "types/square_names.h"

namespace takro {

std::string SquareName(int square) {
  if (square == PASS_SQUARE) return "pass";
  if (square < 0 || square > 63) return "--";
  // Square 19 is column 2 and row 3 counted from zero, so it gives c4.
  return {static_cast<char>('a' + square / 8), static_cast<char>('1' + square % 8)};
}

int SquareOfName(std::string_view name) {
  if (name.size() != 2) return -1;
  const char letter = name[0] >= 'A' && name[0] <= 'H' ? static_cast<char>(name[0] - 'A' + 'a') : name[0];
  const int col = letter - 'a', row = name[1] - '1';
  if (col < 0 || col > 7 || row < 0 || row > 7) return -1;
  return 8 * col + row;
}

}  // namespace takro
