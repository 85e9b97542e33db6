// A game test that runs in an empty temporary directory, for the files the game
// writes next to itself.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "support/fixture.h"

namespace takro::testing {

class TempDirTest : public GameTest {
 protected:
  std::filesystem::path home, dir;
  void SetUp() override {
    GameTest::SetUp();
    home = std::filesystem::current_path();
    char tmpl[] = "/tmp/takro_play_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    plat::SetWriteFaultHook(nullptr);
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
    GameTest::TearDown();
  }
  static std::string Slurp(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static void Spit(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
};

// True when some screen row holds the text.
inline bool OnScreen(const std::string& text) {
  for (int y = 1; y <= 50; ++y)
    if (plat::RowText(y).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace takro::testing
