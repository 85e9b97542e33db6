// A few computer-against-computer runs through the game loop, every move
// watched (see soak.h); the long version is `make soak`.
#include <gtest/gtest.h>

#include <random>

#include "soak/soak.h"

namespace takro {
namespace {

class SoakTest : public ::testing::Test {
 protected:
  soak::Watcher w;
  void SetUp() override {
    plat::UseBackend(&w);
    plat::ResetConsole();
    plat::RandSeed(777);
    w.idleLimit = 1L << 40;
    soak::StartUp(TAKRO_SOURCE_DIR "/data");
  }
  void TearDown() override { plat::UseBackend(nullptr); }
};

TEST_F(SoakTest, MixedSettingsPlayLegalMatchesToTheirEnd) {
  // Both cut-off settings, the solver at its widest (level 3) and a wide random term.
  const soak::RunSettings fixed[] = {
      {{1, 3}, {4, 1}, true, 50, true, 2},
      {{3, 2}, {2, 5}, false, 0, false, 2},
  };
  std::mt19937 rng(2024);
  std::vector<soak::RunSettings> runs(std::begin(fixed), std::end(fixed));
  runs.push_back(soak::Draw(rng, 2));
  for (const auto& s : runs) soak::PlayRun(w, s);
  for (const auto& f : w.faults) ADD_FAILURE() << f;
  EXPECT_EQ(w.matchesEnded, 6);
  EXPECT_GE(w.moves, 6 * 50L) << "matches this short are no real games";
}

}  // namespace
}  // namespace takro
