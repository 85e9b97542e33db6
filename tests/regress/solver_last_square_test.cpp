// The endgame solver on the last empty square of the board: the move that fills
// it ends the game, and its value is the final disc count, in every solver mode.
#include <gtest/gtest.h>

#include "comp/comp.h"
#include "funzs/funzs.h"
#include "play/play.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::Board;

class SolverLastSquareTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    INITLATO();
    INITORDMOSSE();
    SHOWPUNT = false;
  }
};

TEST_F(SolverLastSquareTest, FillingTheBoardScoresTheFinalCount) {
  // Only (1,1) is empty; Black's move there turns the White discs of the top row.
  const char* rows[8] = {".OOOOOOX", "OXOXOXOX", "XOXOXOXO", "OOXXOOXX",
                         "XXOOXXOO", "OXOXOXOX", "XOXOXOXO", "OOOOXXXX"};
  const CAMPOTYPE start = Board(rows);
  CAMPOTYPE end = start;
  METTIPEDINA(1, 1, BLACK, end);
  const int finalCount = CONTA(BLACK, end) - CONTA(WHITE, end);
  ASSERT_GT(finalCount, 0);

  struct Mode {
    bool cutOff, perfect;
  };
  for (const Mode m : {Mode{false, true}, Mode{true, true}, Mode{true, false}}) {
    SCOPED_TRACE(::testing::Message() << "cut-off " << m.cutOff << ", perfect " << m.perfect);
    C = start;
    TOT = CONTATOT(C);
    JUMPON = m.cutOff;
    ENDCOMPLETE = m.perfect;
    BYTE x = 0, y = 0;
    // The value is given from the side of the player who did not move.
    EXPECT_EQ(GAMETHINK(GAMEREQUEST(BLACK, Method::Solve), x, y), -finalCount);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(C, start);
  }
}

}  // namespace
}  // namespace takro
