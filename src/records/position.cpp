/*
 * Adapts squares numbered 0 to 63 to rules that take a 1-based coordinate pair, a colour and a
 * board; Play works on a copy, so the position it is given stays as it was.
 */
#include "records/position.h"

#include "funzs/rules.h"
#include "types/square_names.h"

namespace takro::records {

namespace {
// Square 19 gives X 3 and Y 4: 19 / 8 + 1 and 19 % 8 + 1.
BYTE X(int square) { return static_cast<BYTE>(square / 8 + 1); }
BYTE Y(int square) { return static_cast<BYTE>(square % 8 + 1); }
}  // namespace

Position StartPosition() {
  Position p;
  p.board(4, 4) = WHITE;
  p.board(5, 5) = WHITE;
  p.board(4, 5) = BLACK;
  p.board(5, 4) = BLACK;
  return p;
}

bool IsLegal(const Position& p, int square) {
  // The range is tested first, as it guards the index into b.
  if (square < 0 || square > 63 || p.board.b[square] != EMPTY) return false;
  return ISLEGALMOSSA(X(square), Y(square), p.toMove, p.board);
}

bool CanMove(const Position& p) { return CISONOMOSSE(p.toMove, p.board); }

bool GameOver(const Position& p) { return !CISONOMOSSE(BLACK, p.board) && !CISONOMOSSE(WHITE, p.board); }

Position Play(const Position& p, int square) {
  Position next = p;
  if (square != PASS_SQUARE) METTIPEDINA(X(square), Y(square), p.toMove, next.board);
  next.toMove = static_cast<BYTE>(3 - p.toMove);
  return next;
}

int DiscDifference(const Position& p) { return int(CONTA(BLACK, p.board)) - int(CONTA(WHITE, p.board)); }

int Empties(const Position& p) { return 64 - int(CONTATOT(p.board)); }

int FinalMargin(const Position& p) {
  const int d = DiscDifference(p), e = Empties(p);
  // With 30 Black, 20 White and 14 empty, d is 10 and the margin 24; a tie stays 0 however many
  // squares are empty.
  return d > 0 ? d + e : d < 0 ? d - e : 0;
}

}  // namespace takro::records
