// A node of the exact solver searched by several threads: its owner hands the
// moves left after the first to a shared node, and every thread there, the owner
// too, takes them one by one. Built for each copy of the solver with its search.
#pragma once
#include <algorithm>
#include <atomic>

#include "comp/bitboard.h"
#include "comp/solver_threads.h"

namespace takro::solver {

// From this many empty squares up a node shares its moves: nearer the end a move
// is searched sooner than handed over.
constexpr int SHAREFROM = 12;

// True where a node may share its moves now: a helper waits for work.
[[gnu::always_inline]] inline bool CanShare() {
  return idleHelpers.load(std::memory_order_relaxed) > 0 && ThisThread.own && ThisThread.shared < MAXSHARED;
}

// Search(P, O, alpha, beta, n): the value of a position of n empty squares as the
// solver gives it, a bound outside the window.
using SearchRoutine = int (*)(MASK, MASK, int, int, int);

// The next move of the shared node for this thread: its index i, its square s and
// the position after it (P2 to move); false once every move is taken. The thread
// that takes the last move withdraws the node's offer, so that threads looking for
// work no longer look at it.
[[gnu::always_inline]] inline bool TakeMove(SharedNode& node, int count, int& i, MASK& s, MASK& P2, MASK& O2) {
  i = node.next.fetch_add(1, std::memory_order_relaxed);
  if (i >= count - 1) {
    Withdraw(node);
    if (i >= count) return false;
  }
  s = node.moves[i];
  const MASK f = node.flips[i];
  P2 = node.O & ~f;
  O2 = node.P | f | s;
  return true;
}

// The moves of the shared node that this thread takes, each tested against the
// window's lower end as it is then and searched again within the window where it
// passes; until none is left, one reaches beta, or this thread is stopped.
template <SearchRoutine Search>
void SearchShared(SharedNode& node) {
  const int n = node.empties.load(std::memory_order_relaxed), count = node.count.load(std::memory_order_relaxed);
  const int beta = node.beta;
  int i;
  MASK s, P2, O2;
  while (!Stopped() && TakeMove(node, count, i, s, P2, O2)) {
    const int a = node.alpha.load(std::memory_order_relaxed);
    int v = -Search(P2, O2, -a - 1, -a, n - 1);
    if (v > a && v < beta && !Stopped()) {
      // Other threads may have raised the lower end meanwhile.
      const int a2 = std::max(a, node.alpha.load(std::memory_order_relaxed));
      if (a2 < beta) v = -Search(P2, O2, -beta, -a2, n - 1);
    }
    if (Stopped() || !Report(node, v, PRIMOBIT(s))) return;
  }
}

// The moves ss[0..count) (with their flips ff and ordering keys) of the node (P, O)
// of n empty squares, after its first: searched by this thread and the helpers that
// come, in the order of their keys. alpha, best and bestMove as the node's own loop
// keeps them, before and after.
template <SearchRoutine Search>
void Share(MASK P, MASK O, int n, int beta, const MASK* ss, const MASK* ff, const int* keys, int count, int& alpha,
           int& best, int& bestMove) {
  SharedNode& node = NodeToShare();
  int order[64];
  for (int k = 0; k < count; ++k) order[k] = k;
  std::sort(order, order + count, [keys](int a, int b) { return keys[a] < keys[b]; });
  node.P = P;
  node.O = O;
  node.beta = beta;
  node.search = &SearchShared<Search>;
  node.values = nullptr;
  node.known = nullptr;
  for (int k = 0; k < count; ++k) node.moves[k] = ss[order[k]], node.flips[k] = ff[order[k]];
  Open(node, n, count, alpha, best, bestMove);
  SearchShared<Search>(node);
  Close(node);
  alpha = node.alpha.load(std::memory_order_relaxed);
  best = node.best;
  bestMove = node.bestMove;
}

// The root's moves after its first, shared with the helpers when no move can reach
// beta: each tested against the best so far, or against one below it while the
// best is a square later in the solver's order (a square as good shows so, and
// keeps the move, as when they are searched one by one), and valued within the
// window where it passes. What each finds goes into values and known, by square.
template <SearchRoutine Search>
void SearchRootShared(SharedNode& node) {
  const int n = node.empties.load(std::memory_order_relaxed), count = node.count.load(std::memory_order_relaxed);
  const int alpha = node.alpha.load(std::memory_order_relaxed), beta = node.beta;
  const auto learn = [&](int sq, int v, int a, int b) {
    if (node.known && !Stopped()) node.known->Learn(sq, v, a, b);
  };
  int i;
  MASK s, P2, O2;
  while (!Stopped() && TakeMove(node, count, i, s, P2, O2)) {
    const int sq = PRIMOBIT(s);
    int best, index;
    RootBest(node, best, index);
    const int a = std::max(alpha, index < i ? best : best - 1);
    int v = -Search(P2, O2, -a - 1, -a, n - 1);
    learn(sq, v, a, a + 1);
    if (v > a && v < beta && !Stopped()) {
      v = -Search(P2, O2, -beta, -a, n - 1);
      learn(sq, v, a, beta);
    }
    if (Stopped()) return;
    node.values[sq] = v;
    ReportAtRoot(node, v, i, sq);
  }
}

// The root's moves ss[0..count) after its first (in the solver's order, with their
// flips ff), of the position (P, O) of n empty squares: searched by this thread and
// the helpers that come. values (by square) and known receive what each finds;
// best and bestSquare are the root's before and after.
template <SearchRoutine Search>
void ShareRoot(MASK P, MASK O, int n, int alpha, int beta, const MASK* ss, const MASK* ff, int count, int* values,
               RootBounds* known, int& best, int& bestSquare) {
  SharedNode& node = NodeToShare();
  node.P = P;
  node.O = O;
  node.beta = beta;
  node.search = &SearchRootShared<Search>;
  node.values = values;
  node.known = known;
  for (int k = 0; k < count; ++k) node.moves[k] = ss[k], node.flips[k] = ff[k];
  node.bestIndex = -1;  // the first move, before these
  Open(node, n, count, alpha, best, bestSquare);
  SearchRootShared<Search>(node);
  Close(node);
  best = node.best;
  bestSquare = node.bestMove;
}

}  // namespace takro::solver
