// A game as records hold it: the position it starts from, every move in order with
// the passes made explicit, and the record's other fields (players, place, date,
// result, clock) as written.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "records/position.h"
#include "types/square_names.h"

namespace takro::records {

struct Move {
  int square = PASS_SQUARE;  // 0 to 63, or PASS_SQUARE
  BYTE colour = BLACK;       // the side that played it
  std::string eval, time;    // as the record wrote them after the move, "" when absent
};

// A move to the square (or PASS_SQUARE) with nothing written after it.
inline Move MoveTo(int square) {
  Move m;
  m.square = square;
  return m;
}

struct Game {
  Position start = StartPosition();
  std::vector<Move> moves;
  // Fields other than the game's kind, its board and its moves, in the order read
  // (for example {"PB", "TAKRO"}, {"RE", "+12.00"}).
  std::vector<std::pair<std::string, std::string>> fields;

  // The value of a field, "" when the record has none.
  std::string field(const std::string& name) const;
  void setField(const std::string& name, const std::string& value);
  // The position after the first n moves (n from 0 to moves.size()).
  Position positionAfter(std::size_t n) const;
  Position end() const { return positionAfter(moves.size()); }
};

// What is wrong with a record, and where: "move 12 (W[c9], character 87): ...".
struct RecordError {
  std::string message;
};

// Plays mv on p as the record's move number `number` (from 1) for the side that wrote
// it; adds the pass the side to move needs before it (a record may leave passes
// out). On a wrong move: false and the reason, in the game's words, and the game
// and the position as they were.
bool AddMove(Game& g, Position& p, Move mv, std::string& why);

// AddMove for a move that names no side (a move list's, a GUI's): the side to move
// plays it, after a pass of its own when it has no move.
bool AddMoveInTurn(Game& g, Position& p, Move mv, std::string& why);

// The result as records write it, Black's discs less White's with the empty squares
// to the winner ("+12", "-4", "0"); "?" while the game is not over.
std::string ResultOf(const Position& end);

}  // namespace takro::records
