/*
 * Plays seeded random games to collect positions, and works out reference answers for them by
 * exhaustive search on the shared board C. Each search loop copies C, plays a move, scores or
 * recurses, then puts the copy back. The root functions return values from the mover's side, while
 * the node functions they alternate with return them from the side that moved last, so values pass
 * up without a further sign change.
 */
#include "comp/positions.h"

#include <algorithm>
#include <random>

#include "comp/comp.h"

namespace takro::testing {

std::vector<Position> RandomPositions(std::uint32_t seed, int count, int minDiscs, int maxDiscs) {
  std::mt19937 rng(seed);
  std::vector<Position> out;
  // A game that ends too early adds nothing, so a disc range that games can't reach would loop
  // forever.
  while (static_cast<int>(out.size()) < count) {
    INITCAMPO(C);
    BYTE side = 1;
    const int stopAt = minDiscs + static_cast<int>(rng() % static_cast<unsigned>(maxDiscs - minDiscs + 1));
    for (;;) {
      if (!CISONOMOSSE(side)) side = static_cast<BYTE>(3 - side);
      if (!CISONOMOSSE(side)) break;  // game over before the wanted count: start again
      // Tested after the pass handling, so the stored side can move.
      if (CONTATOT() >= stopAt) {
        out.push_back({C, side});
        break;
      }
      std::vector<SQUARE> moves = LegalMoves(side);
      const SQUARE m = moves[rng() % moves.size()];
      METTIPEDINA(m.X, m.Y, side);
      side = static_cast<BYTE>(3 - side);
    }
  }
  return out;
}

void Load(const Position& p) {
  C = p.board;
  TOT = CONTATOT();
}

int GameScore(BYTE colour) { return static_cast<INTEGER>(CALCSITUAZ(C, TOT, colour, ALGORITMO[GIOCATORE])); }

std::vector<SQUARE> LegalMoves(BYTE colour) {
  std::vector<SQUARE> m;
  for (BYTE x = 1; x <= 8; ++x)
    for (BYTE y = 1; y <= 8; ++y)
      if (C(x, y) == EMPTY && ISLEGALMOSSA(x, y, colour)) m.push_back({x, y});
  return m;
}

namespace {

int Score(BYTE colour) {
  // Overwrites TOT at each leaf; RefRootValues puts the caller's count back.
  TOT = CONTATOT();
  return GameScore(colour);
}

}  // namespace

std::vector<int> RefRootValues(BYTE colour, int liv, RefCounts& counts) {
  const BYTE tot = TOT;
  std::vector<int> values;
  for (SQUARE m : LegalMoves(colour)) {
    const CAMPOTYPE saved = C;
    METTIPEDINA(m.X, m.Y, colour);
    values.push_back(liv > 1 ? RefSearch(static_cast<BYTE>(3 - colour), liv - 1, counts) : Score(colour));
    C = saved;
  }
  TOT = tot;
  return values;
}

int RefSearch(BYTE colour, int liv, RefCounts& counts) {
  ++counts.nodes;
  // A best of 12 for the replying side is -12 for the side that moved last. After a pass those are
  // the same side, so 12 stays 12.
  bool negate = true;
  if (!CISONOMOSSE(colour)) {
    if (!CISONOMOSSE(static_cast<BYTE>(3 - colour))) {
      ++counts.gameEnds;
      return Score(static_cast<BYTE>(3 - colour));
    }
    ++counts.passes;
    colour = static_cast<BYTE>(3 - colour);
    negate = false;
  }
  const std::vector<int> v = RefRootValues(colour, liv, counts);
  // Never empty here: a side without moves has already passed or ended the game.
  const int best = *std::max_element(v.begin(), v.end());
  return negate ? -best : best;
}

std::vector<int> SortedOrder(BYTE colour) {
  std::vector<int> score;
  const BYTE discs = CONTATOT();
  for (SQUARE m : LegalMoves(colour)) {
    const CAMPOTYPE saved = C;
    METTIPEDINA(m.X, m.Y, colour);
    TOT = discs;  // scored with the count before the move
    score.push_back(GameScore(colour));
    C = saved;
  }
  TOT = discs;
  std::vector<int> order(score.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Not stable: scores 5, 7, 7 give the order 2, 1, 0, where a stable sort would give 1, 2, 0.
  for (std::size_t i = 0; i + 1 < order.size(); ++i)
    for (std::size_t j = order.size() - 1; j > i; --j)
      if (score[order[j]] > score[order[i]]) std::swap(order[i], order[j]);
  return order;
}

std::vector<int> RefSolveRoot(BYTE colour, RefCounts& counts) {
  std::vector<int> values;
  for (SQUARE m : LegalMoves(colour)) {
    const CAMPOTYPE saved = C;
    METTIPEDINA(m.X, m.Y, colour);
    values.push_back(RefSolve(static_cast<BYTE>(3 - colour), counts));
    C = saved;
  }
  return values;
}

// Needs no depth limit, as each move fills a square.
int RefSolve(BYTE colour, RefCounts& counts) {
  ++counts.nodes;
  const BYTE other = static_cast<BYTE>(3 - colour);
  bool negate = true;
  if (!CISONOMOSSE(colour)) {
    if (!CISONOMOSSE(other)) {
      ++counts.gameEnds;
      return CONTA(other) - CONTA(colour);
    }
    ++counts.passes;
    colour = other;
    negate = false;
  }
  const std::vector<int> v = RefSolveRoot(colour, counts);
  const int best = *std::max_element(v.begin(), v.end());
  return negate ? -best : best;
}

}  // namespace takro::testing
