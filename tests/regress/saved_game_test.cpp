// Saved games found to go wrong: each test is named after what the player sees.
#include <gtest/gtest.h>

#include <string>

#include "comp/comp.h"
#include "funzs/funzs.h"
#include "play/play.h"
#include "support/tempdir.h"

namespace takro {
namespace {

using testing::OnScreen;

using SavedGameTest = testing::TempDirTest;

// The opening position, Black to move, Black a person and White the computer at level 4.
std::string OpeningRecord() {
  CAMPOTYPE b;
  INITCAMPO(b);
  std::string r(b.b.begin(), b.b.end());
  r += std::string{1, 0, 1, 4, 4, 4, 4};
  return r;
}

// Late in a match the exact solver takes over for the rest of it. Loading an
// early game from there must hand the computer back to its normal search: the
// solver on 60 empty squares would think for ever.
TEST_F(SavedGameTest, LoadingAnEarlyGameLateInAMatchGivesUpTheSolver) {
  Spit("early.TKR", OpeningRecord());
  ENDGAME = true;
  tb.keys("early\r");
  LOADGAME();
  ASSERT_EQ(TOT, 4);
  EXPECT_FALSE(ENDGAME);
}

// A game the save took must load under the name it was saved with. (Refusing
// the long name and asking again is as good: then the second name must load.)
TEST_F(SavedGameTest, GameSavedUnderALongNameLoadsAgain) {
  const std::string longName(78, 'g');
  INITCAMPO(C);
  G = BLACK;
  COMPUTER[1] = false;
  COMPUTER[2] = true;
  LIVELLO[1] = LIVELLO[2] = ALGORITMO[1] = ALGORITMO[2] = 4;
  tb.keys(longName + "\r").keys("short\r");
  SAVEGAME();
  const bool refused = tb.scriptEmpty();
  tb.clearScript();
  C = CAMPOTYPE{};
  plat::ResetConsole();
  tb.keys((refused ? std::string("short") : longName) + "\r");
  LOADGAME();
  EXPECT_FALSE(OnScreen("File not found!"));
  EXPECT_EQ(CONTATOT(C), 4);
}

}  // namespace
}  // namespace takro
