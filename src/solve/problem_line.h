// One line of a problem file in the standard format: 64 squares a1 b1 ... h1 a2
// ... h8, a blank, the side to move, then optionally the known answers.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "comp/bitboard.h"
#include "types/square_names.h"

namespace takro::solve {

// A square with the score its move is known to reach.
struct KnownMove {
  int square;  // bit of the square, as on the masks
  int score;
};

struct Problem {
  MASK black = 0, white = 0;
  bool blackToMove = true;
  // The known best moves; several when they reach the same score. With the
  // "; A2:+38; C7:+36" form every listed move, best or not.
  std::vector<KnownMove> known;
  bool hasScore() const { return !known.empty(); }
  int bestScore() const;
  // True if the square is listed and its score is the best.
  bool isBest(int square) const;
  // The listed score of the square, false if it is not listed.
  bool scoreOf(int square, int& score) const;
};

enum class LineKind { POSITION, BLANK, ERROR };

struct ParsedLine {
  LineKind kind = LineKind::BLANK;
  Problem problem;
  std::string error;  // what is wrong, for ERROR
};

// Reads one line. Blank lines and lines starting with '#' are not positions. A
// game record on the line (GGF or a move list) gives the position at its end.
// After the side to move come either ';'-separated "MOVE:SCORE" fields or the
// fields of the FFO lists: the best moves comma-separated, then the score.
ParsedLine ParseProblemLine(std::string_view line);

}  // namespace takro::solve
