#include "comp/solver_threads.h"

#include <algorithm>

#include "comp/report.h"
#include "comp/solver_split.h"
#include "comp/think_state.h"
#include "platform/threads.h"
#include "types/types.h"

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace takro::solver {

namespace {

// A thread that may work at shared nodes, by index (the starting thread's is 0):
// the nodes it shares out, the first `sharing` of them in use.
struct Worker {
  SharedNode nodes[MAXSHARED];
  std::atomic<int> sharing{0};
  std::atomic<SolverThread*> thread{nullptr};
};

// Nodes opened so far, and helpers asleep until the next: a helper that has
// found no work for a while sleeps, as on a busy machine its processor may serve
// a thread that has work.
alignas(64) std::atomic<unsigned> openings{0};
alignas(64) std::atomic<int> sleepers{0};

// Esc or the time limit in the solve under way.
alignas(64) std::atomic<bool> finished{false};

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// A wait that has lasted: on a machine with more threads than processors the
// thread it waits for may need this one's processor.
void Wait(unsigned& spins) {
  Pause();
  ++spins;
#ifndef __EMSCRIPTEN__
  if (spins % 1024 == 0) std::this_thread::yield();
#endif
}

class Locked {
 public:
  explicit Locked(SharedNode& n) : n_(n) {
    while (n_.lock.test_and_set(std::memory_order_acquire))
      while (n_.lock.test(std::memory_order_relaxed)) Pause();
  }
  ~Locked() { n_.lock.clear(std::memory_order_release); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SharedNode& n_;
};

constexpr std::uint64_t Bit(int index) { return std::uint64_t{1} << index; }

// The helpers and the records of every thread. They sleep between solves and
// look for work while one is under way.
class Helpers {
 public:
  ~Helpers() { StopThreads(); }
  void Resize(int n);
  int count() const { return count_; }
  Worker& worker(int index) { return workers_[index]; }
  // Wakes the helpers for a solve, or lets them sleep again after it.
  void Wake();
  void Rest() {
    active_.store(false, std::memory_order_release);
    openings.fetch_add(1);
    WakeSleepers();
  }
  bool active() const { return active_.load(std::memory_order_acquire); }
  // Wakes the helpers asleep for want of work: a node opened, or the solve ended.
  void WakeSleepers();

 private:
  int count_ = 1;
  Worker* workers_ = nullptr;
  std::atomic<bool> active_{false};
#ifndef __EMSCRIPTEN__
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable work_;  // a node opened, or the solve ended
  bool quit_ = false;
  std::vector<std::thread> threads_;
  void Main(int index);
#endif
  void StopThreads();
};
Helpers helpers;

// The stop signal of this thread again from where it works: Esc or the time
// limit, or a cut-off at a shared node it works for. Cleared first, so that a
// signal given meanwhile by another thread is not lost.
void Recompute(SolverThread& me) {
  SetStop(me, false);
  bool stop = finished.load();
  for (const SharedNode* p = me.at; p && !stop; p = p->parent.load(std::memory_order_relaxed)) stop = p->cut.load();
  if (stop) SetStop(me, true);
}

// Under the node's lock: every other thread working at it stops.
void StopOthers(SharedNode& node, const SolverThread& me) {
  for (std::uint64_t w = node.workers.load(std::memory_order_relaxed) & ~Bit(me.index); w; w &= w - 1)
    if (SolverThread* t = helpers.worker(__builtin_ctzll(w)).thread.load(std::memory_order_relaxed))
      SetStop(*t, true);
}

bool IsUnder(const SharedNode& node, const SharedNode* above) {
  int steps = 0;  // a node changing meanwhile may show a stale chain: never walked far
  for (const SharedNode* p = &node; p && steps < 2 * MAXSHARED * MAXTHREADS;
       p = p->parent.load(std::memory_order_relaxed), ++steps)
    if (p == above) return true;
  return false;
}

// Joins the node if it still has moves to hand out (and, with above, lies under
// that node): this thread then works at it.
bool Join(SolverThread& me, SharedNode& node, SharedNode* above) {
  {
    Locked l(node);
    if (!node.open.load(std::memory_order_acquire) || node.cut.load(std::memory_order_relaxed) ||
        node.next.load(std::memory_order_relaxed) >= node.count.load(std::memory_order_relaxed))
      return false;
    if (above && !IsUnder(node, above)) return false;
    node.workers.store(node.workers.load(std::memory_order_relaxed) | Bit(me.index), std::memory_order_relaxed);
  }
  me.at = &node;
  Recompute(me);
  return true;
}

void Leave(SolverThread& me, SharedNode& node, SharedNode* back) {
  {
    Locked l(node);
    node.workers.store(node.workers.load(std::memory_order_relaxed) & ~Bit(me.index), std::memory_order_release);
  }
  me.at = back;
  Recompute(me);
}

// The open node with moves left and the most empty squares (with above, only
// those under it), joined; nullptr if there is none.
SharedNode* FindWork(SolverThread& me, SharedNode* above) {
  if (offered.load(std::memory_order_relaxed) <= 0) return nullptr;
  SharedNode* found = nullptr;
  int most = -1;
  for (int w = 0; w < helpers.count(); ++w) {
    Worker& k = helpers.worker(w);
    const int c = k.sharing.load(std::memory_order_acquire);
    for (int j = 0; j < c; ++j) {
      SharedNode& node = k.nodes[j];
      const int e = node.empties.load(std::memory_order_relaxed);
      if (e <= most || !node.open.load(std::memory_order_relaxed) || node.cut.load(std::memory_order_relaxed) ||
          node.next.load(std::memory_order_relaxed) >= node.count.load(std::memory_order_relaxed))
        continue;
      if (above && !IsUnder(node, above)) continue;
      found = &node;
      most = e;
    }
  }
  return found && Join(me, *found, above) ? found : nullptr;
}

void Helpers::Wake() {
#ifndef __EMSCRIPTEN__
  {
    std::lock_guard<std::mutex> l(mutex_);
    active_.store(true, std::memory_order_release);
  }
  wake_.notify_all();
#endif
}

#ifndef __EMSCRIPTEN__
// Spins after which a helper without work sleeps.
constexpr unsigned SLEEPAFTER = 4096;

void Helpers::Main(int index) {
  SolverThread& me = ThisThread;
  me.index = index;
  me.near = NearPart(index);
  me.own = workers_[index].nodes;
  workers_[index].thread.store(&me, std::memory_order_release);
  for (;;) {
    {
      std::unique_lock<std::mutex> l(mutex_);
      wake_.wait(l, [&] { return quit_ || active_.load(std::memory_order_acquire); });
      if (quit_) return;
    }
    idleHelpers.fetch_add(1);
    unsigned spins = 0;
    while (active()) {
      const unsigned seen = openings.load();
      if (SharedNode* node = FindWork(me, nullptr)) {
        idleHelpers.fetch_sub(1);
        node->search(*node);
        Leave(me, *node, nullptr);
        idleHelpers.fetch_add(1);
        spins = 0;
      } else if (++spins < SLEEPAFTER) {
        Pause();
      } else {
        // Asleep until a node opens (or the solve ends); one opened meanwhile
        // is seen here or wakes it.
        std::unique_lock<std::mutex> l(mutex_);
        sleepers.fetch_add(1);
        work_.wait(l, [&] { return openings.load() != seen; });
        sleepers.fetch_sub(1);
        spins = 0;
      }
    }
    idleHelpers.fetch_sub(1);
  }
}
#endif

void Helpers::WakeSleepers() {
#ifndef __EMSCRIPTEN__
  { const std::lock_guard<std::mutex> l(mutex_); }
  work_.notify_all();
#endif
}

void Helpers::StopThreads() {
#ifndef __EMSCRIPTEN__
  {
    std::lock_guard<std::mutex> l(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  quit_ = false;
#endif
}

void Helpers::Resize(int n) {
#ifdef __EMSCRIPTEN__
  (void)n;  // the page has one thread
#else
  n = std::clamp(n, 1, MAXTHREADS);
  if (n == count_) return;
  StopThreads();
  delete[] workers_;
  workers_ = new Worker[n];
  count_ = n;
  {
    // The game's keys and signals stay with its own thread.
    const plat::SignalsHeld held;
    for (int i = 1; i < n; ++i) threads_.emplace_back([this, i] { Main(i); });
  }
  // Every helper known by its record before a solve can share a node with it.
  for (int i = 1; i < n; ++i)
    while (!workers_[i].thread.load(std::memory_order_acquire)) std::this_thread::yield();
#endif
}

}  // namespace

SolveOnThisThread::SolveOnThisThread(int empties) : outermost_(ThisThread.depth++ == 0) {
  if (!outermost_) return;
  SolverThread& me = ThisThread;
  const ThinkState& T = *THINKING;
  me.nodes = T.STATS.endNodes;
  me.leaves = T.STATS.endLeaves;
  me.clockAt = T.STATS.endClockAt;
  me.index = 0;
  me.near = NearPart(0);
  me.at = nullptr;
  me.shared = 0;
  // A helper's signal stays as the last solve left it until it joins a node.
  finished.store(T.stopped);
  SetStop(me, T.stopped);
  me.own = nullptr;
  shared_ = helpers.count() > 1 && empties > SHAREFROM && !T.stopped;
  if (!shared_) return;
  Worker& mine = helpers.worker(0);
  mine.thread.store(&me, std::memory_order_relaxed);
  me.own = mine.nodes;
  for (int w = 1; w < helpers.count(); ++w) {
    SolverThread& t = *helpers.worker(w).thread.load(std::memory_order_acquire);
    t.nodes = t.leaves = 0;
  }
  helpers.Wake();
}

SolveOnThisThread::~SolveOnThisThread() {
  SolverThread& me = ThisThread;
  --me.depth;
  if (!outermost_) return;
  if (shared_) {
    helpers.Rest();
    for (int w = 1; w < helpers.count(); ++w) {
      const SolverThread& t = *helpers.worker(w).thread.load(std::memory_order_acquire);
      me.nodes += t.nodes;
      me.leaves += t.leaves;
    }
  }
  STATSTYPE& counts = THINKING->STATS;
  counts.endNodes = me.nodes;
  counts.endLeaves = me.leaves;
  counts.endClockAt = me.clockAt;
}

void ClockStep() {
  if (!THINKING->ClockStep(true)) return;
  finished.store(true);
  SetStop(ThisThread, true);
  for (int w = 1; w < helpers.count(); ++w)
    if (SolverThread* t = helpers.worker(w).thread.load(std::memory_order_relaxed)) SetStop(*t, true);
}

SharedNode& NodeToShare() { return ThisThread.own[ThisThread.shared]; }

void Open(SharedNode& node, int empties, int count, int alpha, int best, int bestMove) {
  SolverThread& me = ThisThread;
  node.best = best;
  node.bestMove = bestMove;
  node.alpha.store(alpha, std::memory_order_relaxed);
  node.next.store(0, std::memory_order_relaxed);
  node.count.store(count, std::memory_order_relaxed);
  node.empties.store(empties, std::memory_order_relaxed);
  node.cut.store(false, std::memory_order_relaxed);
  node.parent.store(me.at, std::memory_order_relaxed);
  node.workers.store(Bit(me.index), std::memory_order_relaxed);
  node.offering.store(true, std::memory_order_relaxed);
  offered.fetch_add(1, std::memory_order_relaxed);
  openings.fetch_add(1);
  if (sleepers.load() > 0) helpers.WakeSleepers();
  me.at = &node;
  helpers.worker(me.index).sharing.store(++me.shared, std::memory_order_release);
  node.open.store(true, std::memory_order_release);
}

void Close(SharedNode& node) {
  SolverThread& me = ThisThread;
  {
    Locked l(node);
    node.open.store(false, std::memory_order_relaxed);
  }
  Withdraw(node);
  unsigned spins = 0;
  for (;;) {
    if (Stopped() && !node.cut.load(std::memory_order_relaxed)) {
      // Stopped from above: so is every thread here.
      Locked l(node);
      node.cut.store(true);
      StopOthers(node, me);
    }
    if (node.workers.load(std::memory_order_acquire) == Bit(me.index)) break;
    if (Stopped()) {
      Wait(spins);
      continue;
    }
    // While the others finish, this thread helps them, below this node only: it
    // is back as soon as they are done.
    if (SharedNode* below = FindWork(me, &node)) {
      below->search(*below);
      Leave(me, *below, &node);
      continue;
    }
    Wait(spins);
    // The starting thread steps the clock meanwhile, about as often as its nodes would.
    if (me.index == 0 && spins % 256 == 0) ClockStep();
  }
  me.at = node.parent.load(std::memory_order_relaxed);
  helpers.worker(me.index).sharing.store(--me.shared, std::memory_order_release);
  Recompute(me);
}

void RootBest(SharedNode& node, int& best, int& index) {
  Locked l(node);
  best = node.best;
  index = node.bestIndex;
}

void ReportAtRoot(SharedNode& node, int v, int index, int square) {
  Locked l(node);
  if (v > node.best || (v == node.best && index < node.bestIndex)) {
    node.best = v;
    node.bestMove = square;
    node.bestIndex = index;
  }
}

bool Report(SharedNode& node, int v, int square) {
  Locked l(node);
  if (node.cut.load(std::memory_order_relaxed)) return false;
  if (v > node.best) {
    node.best = v;
    node.bestMove = square;
    if (v > node.alpha.load(std::memory_order_relaxed)) {
      node.alpha.store(v, std::memory_order_relaxed);
      if (v >= node.beta) {
        Withdraw(node);
        node.cut.store(true);
        StopOthers(node, ThisThread);
        return false;
      }
    }
  }
  return true;
}

}  // namespace takro::solver

namespace takro {

void SetSolverThreads(int n) { solver::helpers.Resize(n); }

int SolverThreads() { return solver::helpers.count(); }

}  // namespace takro
