#include "solve/problem_line.h"

#include <cctype>
#include <cstdlib>

#include "records/move_list.h"
#include "records/text_place.h"

namespace takro::solve {

namespace {

using records::Quoted;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A signed score such as "+38", "-12" or "0".
bool ParseScore(std::string_view s, int& v) {
  s = Trim(s);
  if (s.empty()) return false;
  bool neg = false;
  if (s[0] == '+' || s[0] == '-') {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || s.size() > 2) return false;
  v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = 10 * v + (c - '0');
  }
  if (v > 64) return false;
  if (neg) v = -v;
  return true;
}

// "; A2:+38; C7:+36": every field a move and its score.
bool ParseScoredMoves(std::string_view rest, std::vector<KnownMove>& known, std::string& error) {
  while (!rest.empty()) {
    const std::size_t semi = rest.find(';');
    const std::string_view field = Trim(rest.substr(0, semi));
    rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
    if (field.empty()) continue;
    const std::size_t colon = field.find(':');
    int score = 0;
    const int sq = colon == std::string_view::npos ? -1 : SquareOfName(Trim(field.substr(0, colon)));
    if (sq < 0 || !ParseScore(field.substr(colon + 1), score)) {
      error = "the answer " + Quoted(field) + " is not a move and a score like A2:+38";
      return false;
    }
    known.push_back({sq, score});
  }
  return true;
}

// "A2 +38 40 20" or "G3,C7 -12 43 23": the best moves, the score, then anything.
bool ParseBestAndScore(std::string_view rest, std::vector<KnownMove>& known, std::string& error) {
  rest = Trim(rest);
  const std::size_t sp = rest.find_first_of(" \t");
  const std::string_view moves = rest.substr(0, sp);
  const std::string_view after = sp == std::string_view::npos ? std::string_view{} : Trim(rest.substr(sp));
  int score = 0;
  if (!ParseScore(after.substr(0, after.find_first_of(" \t")), score)) {
    error = "the best moves " + Quoted(moves) + " are not followed by a score like +38";
    return false;
  }
  for (std::string_view m = moves; !m.empty();) {
    const std::size_t comma = m.find(',');
    const int sq = SquareOfName(m.substr(0, comma));
    if (sq < 0) {
      error = Quoted(m.substr(0, comma)) + " is not a square a1 to h8";
      return false;
    }
    known.push_back({sq, score});
    m = comma == std::string_view::npos ? std::string_view{} : m.substr(comma + 1);
  }
  return true;
}

}  // namespace

int Problem::bestScore() const {
  int best = -65;
  for (const KnownMove& k : known) best = k.score > best ? k.score : best;
  return best;
}

bool Problem::isBest(int square) const {
  int s = 0;
  return scoreOf(square, s) && s == bestScore();
}

bool Problem::scoreOf(int square, int& score) const {
  for (const KnownMove& k : known)
    if (k.square == square) {
      score = k.score;
      return true;
    }
  return false;
}

ParsedLine ParseProblemLine(std::string_view line) {
  ParsedLine out;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string_view t = Trim(line);
  if (t.empty() || t[0] == '#') return out;
  out.kind = LineKind::ERROR;
  // A game record stands for the position at its end: a GGF game, or a move list
  // (a square first, where a board starts with a disc or an empty square).
  if (t.starts_with("(;") || SquareOfName(t.substr(0, 2)) >= 0) {
    const records::ReadResult r = records::ReadRecord(t);
    if (!r.ok()) {
      out.error = r.error;
      return out;
    }
    // A game with neither a board nor moves stands for the starting position: read
    // so as a record, but on a problem line a mistake (a line cut short, a record's
    // fields alone), and its 60 empty squares a solve that would never end.
    if (!r.boardGiven && r.game.moves.empty()) {
      out.error = "the game record has neither a board (BO) nor moves: no position to solve";
      return out;
    }
    const records::Position end = r.game.end();
    const BITCAMPO b = DACAMPO(end.board);
    out.problem.black = b.M[BLACK];
    out.problem.white = b.M[WHITE];
    out.problem.blackToMove = end.toMove == BLACK;
    out.kind = LineKind::POSITION;
    return out;
  }
  // The board runs from the start of the line to the first blank.
  const std::size_t sp = line.find_first_of(" \t");
  const std::string_view board = line.substr(0, sp);
  if (board.size() != 64) {
    out.error = "the board has " + std::to_string(board.size()) + " squares, not 64";
    return out;
  }
  Problem& p = out.problem;
  for (int i = 0; i < 64; ++i) {
    // Row by row from a1: the letter is the column X, the digit the row Y.
    const MASK bit = SQ(i % 8 + 1, i / 8 + 1);
    switch (board[i]) {
      case 'X': case 'x': case '*': p.black |= bit; break;
      case 'O': case 'o': p.white |= bit; break;
      case '-': case '.': break;
      default:
        out.error = "square " + SquareName(BIT(i % 8 + 1, i / 8 + 1)) + " holds " + Quoted(board.substr(i, 1), '\'') +
                    " (X or * Black, O White, - or . empty)";
        return out;
    }
  }
  std::string_view rest = sp == std::string_view::npos ? std::string_view{} : line.substr(sp);
  rest = Trim(rest);
  const std::string_view side = rest.substr(0, rest.find_first_of(" \t;"));
  if (side.empty()) {
    out.error = "no side to move after the board (X or O)";
    return out;
  }
  if (side == "X" || side == "x" || side == "*") {
    p.blackToMove = true;
  } else if (side == "O" || side == "o") {
    p.blackToMove = false;
  } else {
    out.error = "the side to move is " + Quoted(side) + ", not X or O";
    return out;
  }
  rest = Trim(rest.substr(side.size()));
  if (!rest.empty()) {
    const bool ok = rest[0] == ';' ? ParseScoredMoves(rest.substr(1), p.known, out.error)
                                   : ParseBestAndScore(rest, p.known, out.error);
    if (!ok) return out;
  }
  out.kind = LineKind::POSITION;
  return out;
}

}  // namespace takro::solve
