// A game test in an empty temporary folder of its own, for the files the game
// reads and writes next to itself.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
    char tmpl[] = "/tmp/takro_test_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    plat::SetWriteFaultHook(nullptr);
    plat::SetReadFaultHook(nullptr);
    ::chmod(dir.c_str(), 0755);  // a test may have made it read-only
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
  // The names in the folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// True when some row of the screen holds the text.
inline bool OnScreen(const std::string& text) {
  for (int y = 1; y <= plat::ROWS; ++y)
    if (plat::RowText(y).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace takro::testing
