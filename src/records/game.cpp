#include "records/game.h"

namespace takro::records {

namespace {
const char* SideName(BYTE colour) { return colour == BLACK ? "Black" : "White"; }
}  // namespace

std::string Game::field(const std::string& name) const {
  for (const auto& [k, v] : fields)
    if (k == name) return v;
  return "";
}

void Game::setField(const std::string& name, const std::string& value) {
  for (auto& [k, v] : fields)
    if (k == name) {
      v = value;
      return;
    }
  fields.emplace_back(name, value);
}

Position Game::positionAfter(std::size_t n) const {
  Position p = start;
  for (std::size_t i = 0; i < n && i < moves.size(); ++i) p = Play(p, moves[i].square);
  return p;
}

namespace {

// AddMove on the game and position as they stand; on a refusal the pass it may have
// added is still there.
bool AddMoveOrPart(Game& g, Position& p, Move mv, std::string& why) {
  if (GameOver(p)) {
    why = "the game is already over";
    return false;
  }
  // A side that moves twice running: the other side passed, which it may only do
  // without a move of its own.
  if (mv.colour != p.toMove && mv.square != PASS_SQUARE) {
    if (CanMove(p)) {
      why = std::string("it is ") + SideName(p.toMove) + "'s turn, and " + SideName(p.toMove) + " has a move";
      return false;
    }
    g.moves.push_back(Move{PASS_SQUARE, p.toMove, "", ""});
    p = Play(p, PASS_SQUARE);
  }
  if (mv.colour != p.toMove) {
    why = std::string("it is ") + SideName(p.toMove) + "'s turn";
    return false;
  }
  if (mv.square == PASS_SQUARE) {
    if (CanMove(p)) {
      why = std::string("a pass, but ") + SideName(p.toMove) + " has a move";
      return false;
    }
  } else if (!IsLegal(p, mv.square)) {
    why = SquareName(mv.square) + " is not a legal move for " + SideName(p.toMove);
    return false;
  }
  p = Play(p, mv.square);
  g.moves.push_back(std::move(mv));
  return true;
}

}  // namespace

bool AddMove(Game& g, Position& p, Move mv, std::string& why) {
  // A refused move leaves no pass behind: the next move would get a second one, and
  // the game would no longer be the one its positions were played in.
  const std::size_t before = g.moves.size();
  Position q = p;
  if (!AddMoveOrPart(g, q, std::move(mv), why)) {
    g.moves.resize(before);
    return false;
  }
  p = q;
  return true;
}

bool AddMoveInTurn(Game& g, Position& p, Move mv, std::string& why) {
  mv.colour = p.toMove;
  if (mv.square != PASS_SQUARE && !CanMove(p) && !GameOver(p)) mv.colour = static_cast<BYTE>(3 - p.toMove);
  return AddMove(g, p, std::move(mv), why);
}

std::string ResultOf(const Position& end) {
  if (!GameOver(end)) return "?";
  const int d = FinalMargin(end);
  return d > 0 ? "+" + std::to_string(d) : std::to_string(d);
}

}  // namespace takro::records
