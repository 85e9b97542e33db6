// Games as move lists: the squares in order, column letter and row digit written
// together ("f5d6c3d3c4"), either case, blanks, '-' and ',' allowed between moves;
// a pass may be written PA, and a pass that is left out is added where the side to
// move has no move.
#pragma once
#include <string>
#include <string_view>

#include "records/ggf.h"

namespace takro::records {

// The moves played from start (the opening position unless given).
ReadResult ReadMoveList(std::string_view text, const Position& start = StartPosition());
// The moves in lower case, passes as PA or left out (a pass after the last move
// on a square then goes with them: the list ends at that move).
std::string WriteMoveList(const Game& g, bool withPasses);

// A GGF game when the text holds "(;", a move list otherwise.
ReadResult ReadRecord(std::string_view text);

}  // namespace takro::records
