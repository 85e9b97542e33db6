// A position of a game record: the discs on the board and the side to move, with
// the rules a record is checked by (the board-parameter form of the game's rules).
#pragma once
#include "types/types.h"

namespace takro::records {

struct Position {
  CAMPOTYPE board;  // 0 empty, 1 Black, 2 White
  BYTE toMove = BLACK;
  bool operator==(const Position&) const = default;
};

// The four centre discs (d5 and e4 Black, d4 and e5 White), Black to move.
Position StartPosition();

// True if the side to move may play on the square (0 to 63): empty, and it turns a line.
bool IsLegal(const Position& p, int square);
// True if the side to move has a legal move.
bool CanMove(const Position& p);
// True if neither side can move.
bool GameOver(const Position& p);
// The position after the side to move plays on the square (a legal one), or
// passes (PASS_SQUARE): the other side is to move.
Position Play(const Position& p, int square);

// Discs of Black less discs of White.
int DiscDifference(const Position& p);
// The number of empty squares.
int Empties(const Position& p);
// Black's discs less White's, the empty squares to the side ahead: the score of a
// finished game as records and other programs count it.
int FinalMargin(const Position& p);

}  // namespace takro::records
