// The opening book and library shipped with the program, read when the game's folder
// has none of its own, until the user saves a library there.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "book/book.h"
#include "book_helpers.h"
#include "platform/console.h"
#include "platform/game_folder.h"

namespace takro {
namespace {

namespace fs = std::filesystem;
using testing::AddLibrary;
using testing::AfterBlack34;
using testing::BookTest;

class ShippedBookTest : public BookTest {
 protected:
  fs::path shipped;
  void SetUp() override {
    BookTest::SetUp();
    plat::ResetConsole(false);
    fs::create_directory("shipped");
    shipped = fs::canonical("shipped");
    fs::create_directory("game");
    fs::current_path("game");
    plat::SetShippedFolder(shipped.string());
  }
  void TearDown() override {
    plat::SetShippedFolder("");
    fs::current_path(dir);
    BookTest::TearDown();
  }
  // The shipped files: the real book and a library of one entry.
  void Ship() {
    fs::copy_file(fs::path(TAKRO_SOURCE_DIR) / "data" / "TAKRO.APE", shipped / "TAKRO.APE");
    ResetSharedState();
    AddLibrary(AfterBlack34(), 3, 3);
    const fs::path game = fs::current_path();
    fs::current_path(shipped);
    ASSERT_TRUE(SAVELIB().ok);
    fs::current_path(game);
    ResetSharedState();
  }
};

TEST_F(ShippedBookTest, ReadUntilTheFolderHasItsOwn) {
  Ship();
  const auto shippedLib = ReadBytes((shipped / "TAKRO.LIB").c_str());
  INITAPERT();
  EXPECT_GT(QUANTEAPERTURE, 100);
  EXPECT_EQ(QUANTELIB, 1);
  EXPECT_FALSE(plat::RowText(1).find("NON trovato") != std::string::npos);

  // Saving the library writes the folder's own; the shipped one stays as it was.
  const char* const opening[8] = {"........", "........", "........", "...OX...",
                                  "...XO...", "........", "........", "........"};
  AddLibrary(testing::Board(opening), 3, 4);
  ASSERT_TRUE(SAVELIB().ok);
  EXPECT_TRUE(fs::exists("TAKRO.LIB"));
  EXPECT_EQ(ReadBytes((shipped / "TAKRO.LIB").c_str()), shippedLib);
  EXPECT_FALSE(fs::exists("TAKRO.APE")) << "the book is never copied";

  // From then on the folder's own library is read.
  ResetSharedState();
  INITAPERT();
  EXPECT_EQ(QUANTELIB, 2);
}

TEST_F(ShippedBookTest, AFileOfTheFolderIsNeverPassedOverForTheShippedOne) {
  Ship();
  // An empty library of the user's own stays empty; a folder in the book's place is
  // no book, and the shipped one does not stand in for it.
  WriteBytes("TAKRO.LIB", {});
  fs::create_directory("TAKRO.APE");
  INITAPERT();
  EXPECT_EQ(QUANTEAPERTURE, 0);
  EXPECT_EQ(QUANTELIB, 0);
  // Without a shipped folder only the game's folder is read, as in the page.
  plat::SetShippedFolder("");
  fs::remove("TAKRO.APE");
  fs::remove("TAKRO.LIB");
  ResetSharedState();
  INITAPERT();
  EXPECT_EQ(QUANTEAPERTURE, 0);
}

}  // namespace
}  // namespace takro
