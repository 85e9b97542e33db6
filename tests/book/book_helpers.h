// Small builders for book tests: entries put straight into the tables, and a
// scratch folder as the current directory so the book files are the test's own.
#pragma once
#include <string>
#include <vector>

#include "book/book.h"
#include "support/fixture.h"

namespace takro::testing {

// The position after Black's first move on (3,4).
CAMPOTYPE AfterBlack34();

// Appends an opening entry with the given replies at index QUANTEAPERTURE + 1.
void AddOpening(const CAMPOTYPE& b, std::vector<std::pair<int, int>> replies);
// Appends a library entry at index QUANTELIB + 1.
void AddLibrary(const CAMPOTYPE& b, int x, int y);

// A fresh game whose current directory is an empty scratch folder for the test.
class BookTest : public GameTest {
 protected:
  std::string oldDir, dir;
  void SetUp() override;
  void TearDown() override;
  static void WriteBytes(const char* name, const std::vector<unsigned char>& bytes);
  static std::vector<unsigned char> ReadBytes(const char* name);
};

}  // namespace takro::testing
