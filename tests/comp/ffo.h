// Endgame problems #40-#49 of the public FFO set with their exact scores, for the
// solver's tests and the benchmark.
#pragma once
#include <string>
#include <vector>

#include "comp/bitboard.h"
#include "types/types.h"

namespace takro::testing {

struct FFO {
  int number;
  const char* board;  // a1 b1 ... h1 a2 ... h8: X black, O white, - empty
  BYTE toMove;
  const char* best;   // the best moves, comma-separated
  int score;          // final disc difference for the side to move
};

inline constexpr FFO kFFO[10] = {
    {40, "O--OOOOX-OOOOOOXOOXXOOOXOOXOOOXXOOOOOOXX---OOOOX----O--X--------", BLACK, "A2", 38},
    {41, "-OOOOO----OOOOX--OOOOOO-XXXXXOO--XXOOX--OOXOXX----OXXO---OOO--O-", BLACK, "H4", 0},
    {42, "--OOO-------XX-OOOOOOXOO-OOOOXOOX-OOOXXO---OOXOO---OOOXO--OOOO--", BLACK, "G2", 6},
    {43, "--XXXXX---XXXX---OOOXX---OOXXXX--OOXXXO-OOOOXOO----XOX----XXXXX-", WHITE, "G3,C7", -12},
    {44, "--O-X-O---O-XO-O-OOXXXOOOOOOXXXOOOOOXX--XXOOXO----XXXX-----XXX--", WHITE, "D2,B8", -14},
    {45, "---XXXX-X-XXXO--XXOXOO--XXXOXO--XXOXXO---OXXXOO-O-OOOO------OO--", BLACK, "B2", 6},
    {46, "---XXX----OOOX----OOOXX--OOOOXXX--OOOOXX--OXOXXX--XXOO---XXXX-O-", BLACK, "B3", -8},
    {47, "-OOOOO----OOOO---OOOOX--XXXXXX---OXOOX--OOOXOX----OOXX----XXXX--", WHITE, "G2", 4},
    {48, "-----X--X-XXX---XXXXOO--XOXOOXX-XOOXXX--XOOXX-----OOOX---XXXXXX-", WHITE, "F6", 28},
    {49, "--OX-O----XXOO--OOOOOXX-OOOOOX--OOOXOXX-OOOOXX-----OOX----X-O---", BLACK, "E1", 16},
};

// The problem's board in the game's layout (the letter is X, the digit Y).
inline CAMPOTYPE FFOBOARD(const FFO& f) {
  CAMPOTYPE b{};
  for (int i = 0; i < 64; ++i) b(i % 8 + 1, i / 8 + 1) = f.board[i] == 'X' ? BLACK : f.board[i] == 'O' ? WHITE : EMPTY;
  return b;
}

// True if (x, y) is one of the problem's best moves.
inline bool FFOBEST(const FFO& f, int x, int y) {
  const std::string best = f.best;
  for (std::size_t i = 0; i + 1 < best.size(); i += 3)
    if (best[i] - 'A' + 1 == x && best[i + 1] - '0' == y) return true;
  return false;
}

}  // namespace takro::testing
