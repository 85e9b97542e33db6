// The count of the last move against the flips of the general move code, on
// boards full but for one square, whatever the discs around it.
#include <gtest/gtest.h>

#include <random>

#include "comp/bitboard.h"
#include "comp/solver_tail.h"

namespace takro {
namespace {

TEST(SolverTailTest, LastSquareCountMatchesTheFlips) {
  std::mt19937_64 rng(5);
  int turning = 0, neither = 0;
  for (int round = 0; round < 3000; ++round) {
    // Mostly one colour now and then, so that long runs and closed lines both occur.
    const MASK bias = round % 3 == 0 ? rng() | rng() : round % 3 == 1 ? rng() & rng() : rng();
    for (int sq = 0; sq < 64; ++sq) {
      const MASK s = MASK{1} << sq;
      const MASK P = bias & ~s, O = ~P & ~s;
      const int n = CONTABIT(FlipsOf(s, P, O));
      const int nO = CONTABIT(FlipsOf(s, O, P));
      const int d = CONTABIT(P) - CONTABIT(O);
      const int want = n ? d + 1 + 2 * n : nO ? d - 1 - 2 * nO : d;
      ASSERT_EQ(coda::ULTIMA(P, sq), want) << std::hex << P << " square " << std::dec << sq;
      turning += n > 0;
      neither += n == 0 && nO == 0;
    }
  }
  EXPECT_GT(turning, 10000);
  EXPECT_GT(neither, 100);
}

}  // namespace
}  // namespace takro
