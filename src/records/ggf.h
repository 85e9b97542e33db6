// Game records in the Generic Game Format of the Othello servers and programs:
// (;GM[Othello]PC[place]DT[date]PB[black]PW[white]RE[result]TI[clock]TY[8]
//   BO[8 <64 squares a1 b1 ... h8> <side>]B[F5/eval/time]W[D6]...;)
// Squares '*' Black, 'O' White, '-' empty; a pass is PA. Read liberally (any case,
// blanks anywhere between the fields and inside the board, fields in any order,
// passes left out), written in one exact form.
#pragma once
#include <string>
#include <string_view>

#include "records/game.h"

namespace takro::records {

struct ReadResult {
  Game game;
  std::string error;  // what is wrong and where; "" when the record was read
  bool boardGiven = false;  // the record set up its own board (BO)
  bool ok() const { return error.empty(); }
};

// Reads the first game of the text. Before its "(;" may stand what other programs
// and people put above a game (blank lines, a title, a number, a prompt), but not
// what reads as a record or a piece of one (a field's brackets, a ';', moves) nor
// bytes that are not text: a game after those is refused, with what stood there.
ReadResult ReadGgf(std::string_view text);
// One line: GM, the players' and other fields, TY, BO and every move, passes as PA.
// Without an RE field, RE is the result of a finished game and "?" otherwise.
std::string WriteGgf(const Game& g);

}  // namespace takro::records
