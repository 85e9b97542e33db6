/*
 * Puts book entries straight into the AP and LIB tables and gives each book test a temporary
 * directory of its own. SetUp empties both tables and changes directory, so the bare file names
 * given to WriteBytes and ReadBytes land there; TearDown goes back and deletes it.
 */
#include "book_helpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "funzs/funzs.h"
#include "platform/files.h"

namespace takro::testing {

CAMPOTYPE AfterBlack34() {
  const char* rows[8] = {"........", "........", "........", "..XXX...",
                         "...XO...", "........", "........", "........"};
  return Board(rows);
}

void AddOpening(const CAMPOTYPE& b, std::vector<std::pair<int, int>> replies) {
  // The tables are filled from index 1, so the counter is raised before it is used.
  APERTURATYPE& e = AP[++QUANTEAPERTURE];
  e = APERTURATYPE{};
  e.C = b;
  for (std::size_t i = 0; i < replies.size() && i < 5; ++i) {
    e.X[int(i) + 1] = static_cast<BYTE>(replies[i].first);
    e.Y[int(i) + 1] = static_cast<BYTE>(replies[i].second);
  }
  e.QRISP = static_cast<BYTE>(replies.size());
  e.QPEDINE = CONTATOT(b);
}

void AddLibrary(const CAMPOTYPE& b, int x, int y) {
  LIBRERIATYPE& e = LIB[++QUANTELIB];
  e.C = b;
  e.X = static_cast<BYTE>(x);
  e.Y = static_cast<BYTE>(y);
  e.QPEDINE = CONTATOT(b);
}

void BookTest::SetUp() {
  GameTest::SetUp();
  AP = {};
  LIB = {};
  QUANTEAPERTURE = QUANTELIB = 0;
  LIBUNREAD = false;
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  oldDir = cwd;
  // mkdtemp writes the final name into this array, so it cannot be a string constant.
  char tmpl[] = "/tmp/takro-book-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir = tmpl;
  ASSERT_EQ(chdir(dir.c_str()), 0);
}

void BookTest::TearDown() {
  plat::SetWriteFaultHook(nullptr);
  plat::SetReadFaultHook(nullptr);
  // An assertion that fails in SetUp can leave these names empty, so each is tested before use.
  if (!oldDir.empty()) {
    EXPECT_EQ(chdir(oldDir.c_str()), 0);
  }
  if (!dir.empty()) std::filesystem::remove_all(dir);
  GameTest::TearDown();
}

void BookTest::WriteBytes(const char* name, const std::vector<unsigned char>& bytes) {
  std::ofstream f(name, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(f.good());
}

std::vector<unsigned char> BookTest::ReadBytes(const char* name) {
  std::ifstream f(name, std::ios::binary);
  // A file that cannot be opened reads as empty.
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace takro::testing
