// The one geometry of the playing screen: the cells of each board square and of
// its marks, the board square under a screen cell, and the side panel's fixed
// places. Every drawer, the mouse mapping and the tests take them from here.
#pragma once
#include "types/types.h"

namespace takro {

// A text cell, 1-based (column, row), as the cursor is placed.
struct CELL {
  int X = 0;
  int Y = 0;
  constexpr CELL below(int rows) const { return {X, Y + rows}; }
  constexpr CELL right(int columns) const { return {X + columns, Y}; }
  bool operator==(const CELL&) const = default;
};
// Places the cursor on cell c.
void GotoCell(CELL c);

// ---- Board squares ----
// Square (X, Y) fills the 5 x 4 cells from its corner (6X-4, 5Y+1) to its far
// corner (6X, 5Y+4); the grid lines lie between the squares.
constexpr CELL SquareCorner(int X, int Y) { return {6 * X - 4, 5 * Y + 1}; }
constexpr CELL SquareFarCorner(int X, int Y) { return {6 * X, 5 * Y + 4}; }
// The 5-character field of a candidate's score, on the square's second row.
constexpr CELL ScoreFieldOf(int X, int Y) { return {6 * X - 4, 5 * Y + 2}; }
// The middle of the square, upper and lower cell: where the marks of a legal
// move, of the last move and of the square being searched go.
constexpr CELL MiddleTop(int X, int Y) { return {6 * X - 2, 5 * Y + 2}; }
constexpr CELL MiddleBottom(int X, int Y) { return {6 * X - 2, 5 * Y + 3}; }
// The 0-based cell the mouse reports for a click in the middle of square (X, Y).
constexpr CELL MouseCellOf(int X, int Y) { return {6 * X - 3, 5 * Y + 1}; }

// Board column 1..8 under a 0-based screen column; 0 on a grid line or off the board.
BYTE SCREENXTOX(BYTE X);
// Board row 1..8 under a 0-based screen row; 0 on a grid line or off the board.
BYTE SCREENYTOY(BYTE Y);
// The board square under a 0-based mouse cell, any numbers the mouse may report;
// a 0 in either coordinate where there is none.
SQUARE SquareUnderMouse(int col0, int row0);

// ---- The side panel's fixed places ----
constexpr CELL kTimeLabel{59, 41};      // "Time Progress:"
constexpr CELL kTimeSeconds{63, 43};    // the thinking clock's seconds
constexpr CELL kThoughtLabel{57, 36};   // "Thought Progress:"
constexpr CELL kThoughtPercent{63, 38}; // the share of the root's moves searched
constexpr CELL kValueLabel{60, 31};     // "Last VALUE:", and "Best" while thinking
constexpr CELL kBestValue{60, 33};      // the best score while thinking
constexpr CELL kLastValue{59, 33};      // the last value between moves
constexpr CELL kSideName{55, 22};       // "Black" or "White" of the side to move
constexpr CELL kBlackClock{58, 26};     // each clock a 7 x 3 block, its seconds in the middle row
constexpr CELL kWhiteClock{66, 26};
constexpr CELL kHelpLines{1, 47};       // three lines of key help
constexpr CELL kMatchLine{1, 3};        // the line of match results
constexpr CELL kEndGameMark{58, 46};    // "- EndGame Play -"

}  // namespace takro
