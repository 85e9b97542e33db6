// Matches started from a position of the editor, which may be any pattern of
// discs: a side that cannot move there must not be left waiting for a move.
#include <gtest/gtest.h>

#include "comp/comp.h"
#include "funzs/funzs.h"
#include "play/play.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::Board;

class SetUpStartTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    INITLATO();
    INITORDMOSSE();
    tb.idleLimit = 2000;  // a turn that waits for a click gives up soon
    LIVELLO[1] = LIVELLO[2] = 1;
    ALGORITMO[1] = ALGORITMO[2] = 4;
    NPARTITE = 1;
  }
};

// The board full but for the corner (1,1), where only White can play.
CAMPOTYPE OnlyWhiteCanMove() {
  const char* rows[8] = {".XXXXXXO", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
                         "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX"};
  return Board(rows);
}

// Black, the person, has the turn but no move; White, the computer, has one.
// The turn passes to White at once, as any pass would.
TEST_F(SetUpStartTest, PersonWithoutAMoveAtTheStartPassesToTheComputer) {
  const CAMPOTYPE start = OnlyWhiteCanMove();
  ASSERT_FALSE(CISONOMOSSE(BLACK, start));
  ASSERT_TRUE(CISONOMOSSE(WHITE, start));
  C = start;
  SETUPPING = true;
  SETUPG = BLACK;
  COMPUTER[1] = false;
  COMPUTER[2] = true;
  // The match ends after White's move; the printout question then waits for a
  // key the script does not give.
  EXPECT_THROW(GIOCA(), plat::ScriptExhausted);
  EXPECT_EQ(C(1, 1), WHITE) << "the person was left waiting for a move there is none of";
}

}  // namespace
}  // namespace takro
