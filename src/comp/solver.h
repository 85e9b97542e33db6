// The exact endgame solver under the root: negamax with alpha-beta windows, a
// transposition table, fastest-first move ordering and special code for the last
// empty squares. Scores are final disc differences (empty squares count for
// nobody) from the side to move, P.
#pragma once
#include <cstdint>

#include "comp/bitboard.h"

namespace takro {

// The exact value of the position for the side owning P, or a bound outside the
// window (alpha, beta): <= alpha if the value is, >= beta if the value is. After
// Esc or the time limit every node gives 0.
int RISOLVI(MASK P, MASK O, int alpha, int beta);

// The solver's copies: one for every processor, one for processors with more bit
// instructions and the 256-bit vector ones, and one for those that also gather and
// scatter bits quickly. Each gives the same answers from the same positions visited.
enum class SolverCopy { Common, Vector, Gather };
// The best copy this processor runs: the one the solver runs unless told otherwise.
SolverCopy BestSolverCopy();
// Test hook: the solver runs this copy from now on (the best this processor runs
// where it does not run that one).
void UseSolverCopy(SolverCopy copy);

// What a root has found out about the value of each of its moves (by square, from
// the side to move): the exact value lies from low[sq] to high[sq]. A move not yet
// searched knows only -64 to 64; a search cut short by Esc or the time limit
// teaches nothing.
struct RootBounds {
  int low[64], high[64];
  RootBounds();
  bool Exact(int sq) const { return low[sq] == high[sq]; }
  // A search of the move with the window (alpha, beta) gave v: the exact value if
  // inside, else a bound on the side where it fell.
  void Learn(int sq, int v, int alpha, int beta);
  // The value lies from lo to hi as well.
  void Narrow(int sq, int lo, int hi);
  // The value the move counts for: its exact value, or the bound a test against a
  // better move gave it; what is not found out counts as a draw (0, kept within
  // what is known).
  int Counted(int sq) const;
  // The greatest exact value known, -65 if none is.
  int BestExact() const;
};

// The value as RISOLVI gives it, from the root's own search: in mossa the square
// that gives it (the first in board order of the best when the value lies inside
// the window, one at or above beta above it, any square below alpha; 64 when the
// side to move must pass, -1 when the game is over). known, if given, learns what
// every search of the root finds, also when Esc or the time limit cuts the solve
// short; after a whole solve each legal square there is exact where it equals the
// result and otherwise bounded below the result, Counted being at least its exact
// value. After Esc or the time limit the result is 0.
int RISOLVIRADICE(MASK P, MASK O, int alpha, int beta, int& mossa, RootBounds* known = nullptr,
                  bool primoInOrdine = false);

// A square from which the side owning P takes every disc of O within the given
// number of plies whatever O does, found by deepening two plies at a time; -1 if
// there is none that near, or none found in about the given number of nodes.
int ANNIENTA(MASK P, MASK O, int plies, std::uint64_t nodi);

// Perft: the move sequences of the given number of plies from the position, the
// side owning P to move, on the solver's own move finder and flips. A pass is a
// ply; a game over before the last ply counts once.
std::uint64_t Perft(MASK P, MASK O, int plies);

// How games that end with empty squares are counted from now on: true as problem
// sets count them (the empty squares go to the winner), false as the game counts
// them (for nobody). A change forgets the stored positions.
void EmptiesToTheWinner(bool si);

// Starts a new search at the root: the positions stored by earlier ones stay
// usable but give way first when the table needs room.
void NUOVARICERCA();

// Forgets every stored position (the table itself is allocated with the program).
void SVUOTATT();

// The threads of an exact solve (1 to MOSTSOLVERTHREADS): the calling thread and n - 1 helpers,
// which sleep between solves. 1 at program start: the calling thread alone, and
// the positions visited always the same. The answers are the same on any number;
// with more than one, the count of positions visited varies from solve to solve.
constexpr int MOSTSOLVERTHREADS = 64;
void SetSolverThreads(int n);
int SolverThreads();

}  // namespace takro
