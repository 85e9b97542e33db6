// Positions and plain reference searches for the engine tests.
#pragma once
#include <cstdint>
#include <vector>

#include "types/types.h"

namespace takro::testing {

struct Position {
  CAMPOTYPE board;
  BYTE toMove = 1;  // has a legal move
};

// Positions reached by random legal play from the opening (passes taken as they
// come), keeping those after `minDiscs` to `maxDiscs` discs; seeded, so fixed.
std::vector<Position> RandomPositions(std::uint32_t seed, int count, int minDiscs, int maxDiscs);

// Puts a position on C and sets TOT from it.
void Load(const Position& p);

// The score of C for colour as the game scores it: with the thinking side's
// algorithm ALGORITMO[GIOCATORE] and the disc count TOT.
int GameScore(BYTE colour);

// Legal moves of `colour` on C in board order (X outer, Y inner).
std::vector<SQUARE> LegalMoves(BYTE colour);

// Counts of what a reference search met on its way.
struct RefCounts {
  long passes = 0;    // nodes where the side to move passed
  long gameEnds = 0;  // nodes where neither side could move
  long nodes = 0;     // nodes below the root
};

// Full-width negamax of depth `liv` over C with `colour` to move, valued from the
// side that moved last; leaves scored by CALCSITUAZ, a pass keeps the depth.
int RefSearch(BYTE colour, int liv, RefCounts& counts);
// The value of each legal move of `colour` (board order) from `colour`'s side;
// TOT is left as it was.
std::vector<int> RefRootValues(BYTE colour, int liv, RefCounts& counts);

// The order in which the search tries `colour`'s moves where three or more plies
// remain: indices into LegalMoves(colour), best one-ply score first, ties as the
// game's exchange sort leaves them.
std::vector<int> SortedOrder(BYTE colour);

// Exact disc-difference negamax, from the side that moved last.
int RefSolve(BYTE colour, RefCounts& counts);
// The exact value of each legal move of `colour` (board order) from `colour`'s side.
std::vector<int> RefSolveRoot(BYTE colour, RefCounts& counts);

}  // namespace takro::testing
