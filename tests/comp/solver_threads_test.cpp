// The exact solve on several threads: the answers of one thread in every mode,
// the board's per-square values too; a position table that never gives a wrong
// value while threads write it; Esc and the time limit stopping every thread.
// The threads are as many as this machine gives the tests, at least two.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "comp/ffo.h"
#include "comp/search_fixture.h"
#include "comp/solver.h"
#include "comp/solver_split.h"
#include "comp/solver_table.h"
#include "comp/solver_threads.h"
#include "platform/threads.h"
#include "types/square_names.h"

namespace takro {
namespace {

using testing::LegalMoves;
using testing::Load;
using testing::Position;
using testing::RandomPositions;

int Threads() { return std::max(2, plat::UsableCores()); }

class SolverThreadsTest : public testing::SearchTest {
 protected:
  void TearDown() override {
    SetSolverThreads(1);
    EmptiesToTheWinner(false);
    SearchTest::TearDown();
  }
  // The position's masks, the side to move first.
  static std::pair<MASK, MASK> Masks(const Position& p) {
    const BITCAMPO b = DACAMPO(p.board);
    return {b.M[p.toMove], b.M[3 - p.toMove]};
  }
};

// The solve below the root and the root: the value inside the window, a bound on
// the same side outside it, the same square (of squares worth as much, the one
// that comes first); per square what the root says of it within the bounds that
// make it right.
TEST_F(SolverThreadsTest, SameAnswersAsOneThread) {
  int ties = 0;
  for (bool toTheWinner : {false, true})
    for (const Position& p : RandomPositions(309, 4, 46, 48)) {  // 16 to 18 empty squares, most with ties
      const auto [P, O] = Masks(p);
      EmptiesToTheWinner(toTheWinner);
      SetSolverThreads(1);
      SVUOTATT();
      const int exact = RISOLVI(P, O, -65, 65);
      struct Root {
        int value, move;
        RootBounds known;
      };
      const auto root = [&](int alpha, int beta, bool ordered) {
        SVUOTATT();
        Root r{0, -1, {}};
        r.value = RISOLVIRADICE(P, O, alpha, beta, r.move, ordered ? &r.known : nullptr, ordered);
        return r;
      };
      const Root one = root(-65, 65, false), oneOrdered = root(-65, 65, true), oneWld = root(-1, 1, false);
      int best = 0;
      for (int sq = 0; sq < 64; ++sq) best += oneOrdered.known.Exact(sq) && oneOrdered.known.low[sq] == exact;
      ties += best > 1;
      SetSolverThreads(Threads());
      for (int round = 0; round < 2; ++round) {  // from an empty table, then from the one it leaves
        SCOPED_TRACE(::testing::Message() << "to the winner " << toTheWinner << " value " << exact << " round "
                                          << round);
        if (round == 0) SVUOTATT();
        const auto clamp = [](int v) { return std::clamp(v, -65, 65); };
        const int windows[][2] = {{-65, 65},
                                  {exact - 1, exact + 1},
                                  {clamp(exact - 9), clamp(exact - 3)},
                                  {clamp(exact + 3), clamp(exact + 9)}};
        for (const auto& w : windows) {
          const int v = RISOLVI(P, O, w[0], w[1]);
          if (exact <= w[0]) {
            EXPECT_LE(v, w[0]);
            EXPECT_GE(v, exact);
          } else if (exact >= w[1]) {
            EXPECT_GE(v, w[1]);
            EXPECT_LE(v, exact);
          } else {
            EXPECT_EQ(v, exact);
          }
        }
        const Root many = root(-65, 65, false), manyOrdered = root(-65, 65, true), manyWld = root(-1, 1, false);
        EXPECT_EQ(many.value, one.value);
        EXPECT_EQ(many.move, one.move);
        EXPECT_EQ(manyOrdered.value, oneOrdered.value);
        EXPECT_EQ(manyOrdered.move, oneOrdered.move);
        EXPECT_EQ((manyWld.value > 0) - (manyWld.value < 0), (oneWld.value > 0) - (oneWld.value < 0));
        EXPECT_EQ(manyWld.move, oneWld.move);
        for (int sq = 0; sq < 64; ++sq) {
          // A square reaching the best is known by its value either way; one
          // below it by a bound below it.
          const RootBounds &a = oneOrdered.known, &b = manyOrdered.known;
          EXPECT_EQ(a.Exact(sq) && a.low[sq] == exact, b.Exact(sq) && b.low[sq] == exact) << sq;
          EXPECT_EQ(a.high[sq] < exact, b.high[sq] < exact) << sq;
        }
      }
    }
  EXPECT_GE(ties, 4);
}

// The first published problem (20 empty squares) from a game, as problem sets
// count it and as the game does.
TEST_F(SolverThreadsTest, PublishedProblem) {
  const testing::FFO& f = testing::kFFO[0];
  C = testing::FFOBOARD(f);
  TOT = CONTATOT();
  SetSolverThreads(Threads());
  SVUOTATT();
  const BITCAMPO b = DACAMPO(C);
  EmptiesToTheWinner(true);
  int mossa = -1;
  EXPECT_EQ(RISOLVIRADICE(b.M[f.toMove], b.M[3 - f.toMove], -65, 65, mossa), f.score);
  EXPECT_EQ(SquareName(mossa), "a2");
  EmptiesToTheWinner(false);
  JUMPON = true;
  BYTE x = 0, y = 0;
  EXPECT_EQ(-Solve(f.toMove, x, y), f.score);
  EXPECT_TRUE(testing::FFOBEST(f, x, y));
  EXPECT_EQ(C, testing::FFOBOARD(f));
}

// The game's solve in its four modes, as the board shows it: the square, the
// value and every square's score field.
TEST_F(SolverThreadsTest, TheBoardShowsWhatOneThreadShows) {
  SHOWPUNT = true;
  int bounds = 0;
  for (const Position& p : RandomPositions(302, 3, 47, 48))
    for (bool complete : {true, false})
      for (bool cut : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "complete " << complete << " cut " << cut);
        ENDCOMPLETE = complete;
        JUMPON = cut;
        const std::vector<SQUARE> moves = LegalMoves(p.toMove);
        const auto solve = [&](int threads, bool fresh) {
          SetSolverThreads(threads);
          if (fresh) SVUOTATT();
          Load(p);
          plat::ResetConsole();
          BYTE x = 0, y = 0;
          std::string shown = std::to_string(Solve(p.toMove, x, y)) + " at " + std::to_string(x) + "," +
                              std::to_string(y) + ":";
          for (const SQUARE& s : moves) shown += " " + ScoreField(s);
          shown += " best" + Text(kBestValue, 10);
          EXPECT_EQ(C, p.board);
          EXPECT_EQ(TOT, CONTATOT());
          return shown;
        };
        const std::string one = solve(1, true);
        EXPECT_EQ(solve(Threads(), true), one);
        // As the next solve of a game, on the table that threads left.
        EXPECT_EQ(solve(Threads(), false), one);
        bounds += cut;
      }
  EXPECT_GT(bounds, 0);
}

// Positions that share one pair of slots, each stored by several threads at once
// with the value that is its own and read back by others meanwhile: a slot read
// as another thread writes it mixes their words, and such a mix never passes for
// a position's knowledge.
TEST(SolverTableTest, NoWrongValueWhileThreadsWriteIt) {
  // Positions of few empty squares, whose pairs of slots are few: four that land
  // in one pair, found among random ones.
  std::vector<std::pair<MASK, MASK>> same;
  std::uint64_t x = 88172645463325252ULL;
  const auto next = [&] { return x ^= x << 13, x ^= x >> 7, x ^= x << 17; };
  std::vector<std::pair<std::uint64_t, std::pair<MASK, MASK>>> seen;
  while (same.size() < 4) {
    const MASK empty = next() & next() & next() & next();  // about four squares
    const MASK P = next() & ~empty;
    const MASK O = ~(P | empty);
    if (!P || !O || CONTABIT(empty) < 2 || CONTABIT(empty) > 10) continue;
    const std::uint64_t at = INDICE(P, O);
    if (same.empty()) {
      same.push_back({P, O});
    } else if (at == INDICE(same[0].first, same[0].second) &&
               std::find(same.begin(), same.end(), std::make_pair(P, O)) == same.end()) {
      same.push_back({P, O});
    }
  }
  SVUOTATT();
  // Each position's own value, exact, and a best move that changes from store to store.
  const auto valueOf = [](MASK P, MASK O) { return static_cast<int>((P ^ (O >> 3)) % 120) - 60; };
  std::atomic<long> found{0}, wrong{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  const int n = std::max(4, Threads());
  for (int t = 0; t < n; ++t)
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < 200000; ++i) {
        if ((i + t) % 2) {
          const auto& [P, O] = same[(i / 2 + t) % same.size()];
          SCRIVI(P, O, CONTABIT(~(P | O)), -65, 65, valueOf(P, O), (i * 7 + t) % 64);
        } else {
          const auto& [P2, O2] = same[(i / 2 + 2 * t + 1) % same.size()];
          LETTURA r;
          if (TROVA(P2, O2, r)) {
            ++found;
            if (r.lo != valueOf(P2, O2) || r.hi != r.lo || r.vuote != CONTABIT(~(P2 | O2))) ++wrong;
          }
        }
      }
    });
  go = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_GT(found.load(), 1000);
  SVUOTATT();
}

// The root's moves after its first, shared out: of two worth as much, the one that
// comes first in the solver's order keeps the move, as when they are searched one
// by one, even when the other's value is found first. A search of its own stands
// in for the solver's: the three moves are worth 5, 7 and 7, the second slow to search.
struct ThreeMoves {
  static constexpr MASK P = 1, O = 2;
  static MASK Move(int k) { return MASK{1} << (8 + k); }
  static int Search(MASK, MASK O2, int, int, int) {
    const int k = PRIMOBIT(O2 & ~P) - 8;
    if (k == 1) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    static constexpr int worth[3] = {5, 7, 7};
    return -worth[k];  // the value for the side to move after the move: exact, so a bound either way
  }
};

TEST(SharedRootTest, OfMovesWorthAsMuchTheFirstInTheOrderKeepsTheMove) {
  SetSolverThreads(Threads());
  {
    const solver::SolveOnThisThread solve(20);
    MASK ss[3], ff[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) ss[k] = ThreeMoves::Move(k);
    int values[64] = {}, best = 3, bestSquare = 63;  // the first move, already searched: 3
    solver::ShareRoot<ThreeMoves::Search>(ThreeMoves::P, ThreeMoves::O, 20, -65, 65, ss, ff, 3, values, nullptr, best,
                                          bestSquare);
    EXPECT_EQ(best, 7);
    EXPECT_EQ(bestSquare, PRIMOBIT(ThreeMoves::Move(1)));
    EXPECT_EQ(values[PRIMOBIT(ThreeMoves::Move(0))], 5);
  }
  SetSolverThreads(1);
}

// A watcher that says stop at its n-th clock step, as Esc or the time limit would.
class StopAtClockStep : public ThinkingDisplay {
 public:
  long steps = 0, stopAt = 0;
  bool OROLOGIO(WORD LIMITE) override {
    const bool stop = ThinkingDisplay::OROLOGIO(LIMITE);
    return ++steps == stopAt || stop;
  }
};

// Stopped during a threaded solve, by Esc at several points and by the time limit,
// in every mode: the solve ends soon after, with a legal square and the board as
// it was; every bound its root learnt is on the right side of the exact value, and
// the square played is never worse than the best it had settled. The next solve,
// not stopped, finds every thread back.
TEST_F(SolverThreadsTest, AStopKeepsToWhatTheRootFoundOut) {
  SetSolverThreads(Threads());
  SHOWPUNT = true;
  const std::vector<Position> set = RandomPositions(303, 3, 47, 48);  // 16 and 17 empty squares
  int stops = 0, settled = 0;
  for (const Position& p : set) {
    Load(p);
    const auto [P, O] = Masks(p);
    int exact[64];
    for (MASK m = MOSSEM(P, O); m; m &= m - 1) {
      const MASK s = m & (0 - m), f = FlipsOf(s, P, O);
      exact[PRIMOBIT(s)] = -RISOLVI(O & ~f, P | f | s, -65, 65);
    }
    for (bool complete : {true, false})
      for (bool cut : {true, false}) {
        ENDCOMPLETE = complete;
        JUMPON = cut;
        StopAtClockStep stopper;
        Watch(stopper);
        BYTE x = 0, y = 0;
        Load(p);
        SVUOTATT();
        Solve(p.toMove, x, y);
        const long whole = stopper.steps;  // the clock steps of a whole solve
        for (int part : {1, 2, 0}) {  // a third of them, two thirds; 0: the time limit
          const long at = part * whole / 3;
          SCOPED_TRACE(::testing::Message() << "complete " << complete << " cut " << cut << " stop at " << at);
          Load(p);
          SVUOTATT();
          plat::ResetConsole();
          stopper.steps = 0;
          stopper.stopAt = at;
          long reads = 0;
          if (at == 0) {
            LIMITE = 2;
            tb.onClockRead = [&](plat::ScriptedBackend& b) {
              ++reads;
              b.advanceMs(400);
            };
          }
          const INTEGER v = Solve(p.toMove, x, y);
          tb.onClockRead = nullptr;
          LIMITE = 0;
          Watch(display);
          ASSERT_TRUE(C(x, y) == EMPTY && ISLEGALMOSSA(x, y, p.toMove)) << int(x) << "," << int(y);
          EXPECT_EQ(C, p.board);
          EXPECT_EQ(TOT, CONTATOT());
          const int played = BIT(x, y);
          if (!stopped) {  // done before the stop came: the answer itself
            EXPECT_EQ(exact[played], -v);
            continue;
          }
          ++stops;
          if (at == 0) {
            EXPECT_LT(reads, 40);  // soon after the limit, not at the end of the solve
          }
          const RootBounds& found = GAMEENGINE().SolvedMoves();
          int bestSettled = -100;
          for (MASK m = MOSSEM(P, O); m; m &= m - 1) {
            const int sq = PRIMOBIT(m);
            EXPECT_LE(found.low[sq], exact[sq]) << sq;
            EXPECT_GE(found.high[sq], exact[sq]) << sq;
            if (found.Exact(sq)) bestSettled = std::max(bestSettled, exact[sq]);
          }
          if (bestSettled == -100) continue;
          ++settled;
          EXPECT_GE(exact[played], bestSettled);
        }
        Watch(display);
      }
  }
  EXPECT_GT(stops, 12);
  EXPECT_GT(settled, 0);
  const auto [P, O] = Masks(set[0]);
  SVUOTATT();
  const int many = RISOLVI(P, O, -65, 65);
  SetSolverThreads(1);
  SVUOTATT();
  EXPECT_EQ(many, RISOLVI(P, O, -65, 65));
}

}  // namespace
}  // namespace takro
