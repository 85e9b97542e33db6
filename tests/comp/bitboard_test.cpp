// The mask engine against the byte-board rules and the straightforward evaluators,
// on many positions reached by random play.
#include <gtest/gtest.h>

#include "comp/bitboard.h"
#include "comp/comp.h"
#include "comp/eval.h"
#include "comp/positions.h"
#include "oracle/oracle.h"
#include "platform/console.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::GameTest;
using testing::Load;
using testing::Position;
using testing::RandomPositions;

class BitboardTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    INITLATO();
    oracle::INITLATO();
  }
};

TEST_F(BitboardTest, MovesAndFlipsAgreeWithTheBoardRules) {
  long moves = 0, turned = 0;
  for (const Position& p : RandomPositions(7, 10000, 4, 63)) {
    Load(p);
    const CAMPOTYPE board = C;
    const BITCAMPO b = DACAMPO(board);
    ASSERT_EQ(BoardOf(b), board);  // the two forms convert both ways
    for (BYTE g = 1; g <= 2; ++g) {
      const MASK P = b.M[g], O = b.M[3 - g];
      const MASK legal = MOSSEM(P, O);
      ASSERT_EQ(CONTABIT(legal), QUANTEMOSSE(g));
      ASSERT_EQ(legal != 0, CISONOMOSSE(g));
      for (BYTE x = 1; x <= 8; ++x)
        for (BYTE y = 1; y <= 8; ++y) {
          const MASK s = SQ(x, y);
          const bool isLegal = board(x, y) == EMPTY && ISLEGALMOSSA(x, y, g);
          ASSERT_EQ((legal & s) != 0, isLegal) << int(x) << "," << int(y) << " colour " << int(g);
          if (!isLegal) {
            // A square that turns nothing is exactly a square that is not a move.
            if (board(x, y) == EMPTY) {
              ASSERT_EQ(FlipsOf(s, P, O), 0u);
            }
            continue;
          }
          const MASK f = FlipsOf(s, P, O);
          METTIPEDINA(x, y, g);
          const BITCAMPO after = DACAMPO(C);
          ASSERT_EQ(after.M[g], P | s | f);
          ASSERT_EQ(after.M[3 - g], O & ~f);
          C = board;
          ++moves;
          turned += CONTABIT(f);
        }
    }
  }
  EXPECT_GT(moves, 100000);
  EXPECT_GT(turned, 2 * moves);
}

// Every evaluator, both colours, at the position's own count and at counts that
// cross the thresholds the evaluators test.
TEST_F(BitboardTest, EvaluatorsAgreeWithTheStraightforwardOnes) {
  std::uint32_t seed = 1;
  for (const Position& p : RandomPositions(8, 10000, 4, 64)) {
    Load(p);
    const BITCAMPO b = DACAMPO(C);
    const int discs = TOT;
    for (int tot : {discs, (discs * 7 + 13) % 61 + 4})
      for (BYTE g = 1; g <= 2; ++g) {
        TOT = static_cast<BYTE>(tot);
        const MASK own = b.M[g], opp = b.M[3 - g];
        SCOPED_TRACE(::testing::Message() << "discs " << discs << " tot " << tot << " colour " << int(g));
        plat::RandSeed(seed);
        const int r1 = oracle::PUNTPOSIZ(g), r2 = oracle::PUNTPOSIZ2(g);
        plat::RandSeed(seed);
        ASSERT_EQ(VALUTA1(own, opp, tot), r1);
        ASSERT_EQ(VALUTA2(own, opp, tot), r2);
        ++seed;
        ASSERT_EQ(VALUTA3(own, opp, tot), oracle::PUNTPOSIZ3(g));
        ASSERT_EQ(VALUTA4(own, opp, tot), oracle::PUNTPOSIZ4(g));
        ASSERT_EQ(VALUTA5(own, opp, tot), oracle::PUNTPOSIZ5(g));
        for (BYTE alg = 1; alg <= MAXALG + 1; ++alg) {  // 6: an unknown number falls back
          ALGORITMO[1] = ALGORITMO[2] = alg;
          GIOCATORE = g;
          plat::RandSeed(seed);
          const WORD want = oracle::CALCSITUAZ(g);
          const unsigned nextWanted = plat::Random(1000);  // shows how many draws were taken
          plat::RandSeed(seed);
          ASSERT_EQ(CALCSITUAZM(b, g, alg, TOT), static_cast<INTEGER>(want)) << "algorithm " << int(alg);
          ASSERT_EQ(plat::Random(1000), nextWanted) << "algorithm " << int(alg);
        }
      }
  }
}

}  // namespace
}  // namespace takro
