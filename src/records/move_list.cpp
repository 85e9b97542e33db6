/*
 * Turns a run of two-character moves into a game, and a game back into such a run. The reader
 * keeps a running position beside the game and hands both to AddMoveInTurn, so a move is judged on
 * the board the earlier ones left. The first bad move ends the reading with its number and place
 * in the error. ReadRecord chooses between this reader and ReadGgf.
 */
#include "records/move_list.h"

#include <cctype>

#include "records/text_place.h"

namespace takro::records {

ReadResult ReadMoveList(std::string_view text, const Position& start) {
  ReadResult r;
  r.game.start = start;
  Position p = start;
  std::size_t i = 0;
  for (;;) {
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '-' || text[i] == ','))
      ++i;
    if (i >= text.size()) break;
    const std::string_view name = text.substr(i, 2);
    // Worded before the move is added, so its number is the count so far plus one; passes already
    // in the game count too.
    const std::string what = "move " + std::to_string(r.game.moves.size() + 1) + " (\"" + std::string(name) +
                             "\", " + PlaceIn(text, i) + ")";
    Move mv;
    if (name == "PA" || name == "pa" || name == "Pa" || name == "pA") {
      mv.square = PASS_SQUARE;
    } else if ((mv.square = SquareOfName(name)) < 0) {
      r.error = what + ": not a square a1 to h8 or PA";
      return r;
    }
    std::string why;
    if (!AddMoveInTurn(r.game, p, mv, why)) {
      r.error = what + ": " + why;
      return r;
    }
    i += 2;
  }
  return r;
}

std::string WriteMoveList(const Game& g, bool withPasses) {
  std::string out;
  for (const Move& m : g.moves) {
    if (m.square != PASS_SQUARE) {
      out += SquareName(m.square);
    } else if (withPasses) {
      out += "PA";
    }
  }
  return out;
}

ReadResult ReadRecord(std::string_view text) {
  if (text.find("(;") != std::string_view::npos) return ReadGgf(text);
  bool blank = true;
  for (char c : text) blank = blank && std::isspace(static_cast<unsigned char>(c));
  if (blank) return ReadResult{Game{}, "the record is empty: neither a GGF game \"(;GM[Othello]...;)\" nor moves like f5d6c3"};
  return ReadMoveList(text);
}

}  // namespace takro::records
