// The exact solver on several threads. Each thread keeps its own counts and its
// own stop signal; the thread that starts a solve (the game's, or the solving
// tool's) steps the clock and reads the keyboard for all of them. Helper threads
// wait for nodes whose later moves are shared out: a node shares its moves only
// once its first move is searched and has not ended it (the younger brothers
// wait for the eldest), so that the helpers mostly search moves that the node
// needs anyway. A helper finding a cut-off there stops the others at that node.
#pragma once
#include <atomic>
#include <cstdint>

#include "comp/bitboard.h"
#include "comp/solver.h"

namespace takro::solver {

// At most this many threads search at once (one bit each in a shared node).
constexpr int MAXTHREADS = MOSTSOLVERTHREADS;
// A thread shares out at most this many nodes at once, one inside another.
constexpr int MAXSHARED = 48;

struct SharedNode;

// What each thread of a solve keeps for itself.
struct SolverThread {
  std::uint64_t nodes = 0;   // positions entered (for the starting thread its engine's count during the solve)
  std::uint64_t leaves = 0;  // last empty squares counted from the line tables
  // The node count at which the clock step falls next; a helper never steps it.
  std::uint64_t clockAt = ~std::uint64_t{0};
  // Esc, the time limit, or a cut-off at a node this thread works for: what the
  // thread finds from now on is not a value (not stored, not used).
  std::atomic<bool> stop{false};
  int index = 0;               // 0: the thread that started the solve; 1 on: the helpers
  std::uint64_t near = 0;      // its own part of the position table (a slot number)
  int depth = 0;               // solver calls under way on this thread, one inside another
  int shared = 0;              // nodes this thread shares out now, one inside another
  SharedNode* at = nullptr;    // the innermost shared node this thread works at
  SharedNode* own = nullptr;   // its MAXSHARED nodes to share out
};
inline constinit thread_local SolverThread ThisThread;

// The part of the position table that the thread with this index has of its own
// for positions near the end: 16 parts of 128 K slots (4 MB), the first the
// starting thread's; more threads share them.
constexpr std::uint64_t NearPart(int index) { return std::uint64_t(index % 16) << 17; }

// Threads whose stop signal is on now. A node entry looks at its own thread's
// signal only while some signal is on: a look at one word of the program's own,
// as quick as at a variable of the game.
alignas(64) inline std::atomic<int> stopping{0};
// True once this thread's values are no values.
[[gnu::always_inline]] inline bool Stopped() { return ThisThread.stop.load(std::memory_order_relaxed); }
// The same, as a node entry looks: it may see a signal one node late, never a
// signal that is off, and a value found meanwhile is a value still.
[[gnu::always_inline]] inline bool StopSeen() {
  return stopping.load(std::memory_order_relaxed) != 0 && ThisThread.stop.load(std::memory_order_relaxed);
}
// Turns the stop signal of thread t on or off.
inline void SetStop(SolverThread& t, bool on) {
  if (t.stop.exchange(on) != on) stopping.fetch_add(on ? 1 : -1);
}

// A node whose later moves are searched by whichever threads come, in the order
// the node gives them; it ends when every move is searched or one reaches beta.
struct SharedNode {
  // Set by the owner before the node opens, unchanged while it is open.
  MASK P = 0, O = 0;
  int beta = 0;
  MASK moves[64] = {}, flips[64] = {};
  void (*search)(SharedNode&) = nullptr;  // the moves' search, in the copy of the solver that opened it
  // Read by threads looking for work.
  std::atomic<SharedNode*> parent{nullptr};  // the shared node its owner works at
  std::atomic<int> empties{0};
  std::atomic<int> count{0};
  std::atomic<int> next{0};  // the next move to hand out
  std::atomic<bool> open{false};
  std::atomic<bool> offering{false};  // counted in `offered`: moves left to hand out
  std::atomic<bool> cut{false};  // a move reached beta, or the node above was stopped
  std::atomic<int> alpha{0};     // the window's lower end, raised by each exact value found
  // At the root: where each move's value goes (by square) and what the root learns.
  int* values = nullptr;
  RootBounds* known = nullptr;
  // Changed under the lock.
  std::atomic_flag lock = ATOMIC_FLAG_INIT;
  int best = 0, bestMove = 64;
  int bestIndex = 0;  // at the root: the place of bestMove in the order of the moves
  std::atomic<std::uint64_t> workers{0};  // a bit per thread working at it, the owner's too
};

// Helpers waiting for work now (0 with one thread: then no node is shared).
alignas(64) inline std::atomic<int> idleHelpers{0};
// Open nodes that may have moves left to hand out: while there are none, a thread
// looking for work need not look at the nodes.
alignas(64) inline std::atomic<int> offered{0};
// The node hands out no more moves.
inline void Withdraw(SharedNode& node) {
  if (node.offering.exchange(false, std::memory_order_relaxed)) offered.fetch_sub(1, std::memory_order_relaxed);
}

// A solve started on this thread for as long as it lives. The outermost one
// takes the thread's counts and its stop signal from the engine that thinks,
// wakes the helpers where the position is deep enough to share, and at its end
// gives the counts of every thread back to the engine.
class SolveOnThisThread {
 public:
  explicit SolveOnThisThread(int empties);
  ~SolveOnThisThread();
  SolveOnThisThread(const SolveOnThisThread&) = delete;
  SolveOnThisThread& operator=(const SolveOnThisThread&) = delete;

 private:
  bool outermost_;
  bool shared_ = false;  // the helpers are awake for it
};

// The clock step of the starting thread; after Esc or the time limit every thread stops.
void ClockStep();

// The node this thread shares out next: the caller fills in the position, beta,
// the moves and the search, then opens it for count moves with the window's lower
// end alpha and the best so far (with its square).
SharedNode& NodeToShare();
void Open(SharedNode& node, int empties, int count, int alpha, int best, int bestMove);
// Once this thread takes no more moves there: waits for the others still at it
// (helping at nodes below it meanwhile) and closes it.
void Close(SharedNode& node);
// The value v of the move to square found by this thread: raises the best and
// alpha, and at beta cuts the node off and stops every other thread there. False
// once the node is cut off.
bool Report(SharedNode& node, int v, int square);
// The root's best so far and the place of its square in the order of the moves.
void RootBest(SharedNode& node, int& best, int& index);
// At the root, the exact value v of the move to square, the index-th in the order
// of its moves: the new best if greater, or if as great and earlier in the order.
void ReportAtRoot(SharedNode& node, int v, int index, int square);

}  // namespace takro::solver
