#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/console.h"
#include "prompts/domanda.h"
#include "prompts/fileex.h"
#include "support/fixture.h"

namespace takro {
namespace {

namespace fs = std::filesystem;
using testing::GameTest;

class PromptsTest : public GameTest {};

TEST_F(PromptsTest, AskAnswers) {
  constexpr std::uint8_t SHIFT_F6 = 89;  // its scan code reads as 'Y'
  struct Case {
    bool defaultYes;
    std::string keys;    // typed before the answer ('\0' = an extended Shift+F6)
    bool result;
    const char* shown;
  };
  const Case cases[] = {
      {true, "\r", true, "Play again? [Y/n] Y"},
      {false, "\r", false, "Play again? [y/N] N"},
      {true, "n", false, "Play again? [Y/n] N"},
      {false, "y", true, "Play again? [y/N] Y"},
      {true, "x\x1b 5\tq\x08N", false, "Play again? [Y/n] N"},
      {false, std::string("\0", 1) + "n", false, "Play again? [y/N] N"},
  };
  for (const Case& c : cases) {
    plat::ResetConsole();
    tb.clearScript();
    for (char k : c.keys) {
      if (k == '\0')
        tb.ext(SHIFT_F6);
      else
        tb.key(static_cast<std::uint8_t>(k));
    }
    tb.key('!');  // must stay waiting
    plat::GotoXY(1, 7);
    plat::TextColor(plat::YELLOW);
    plat::TextBackground(plat::RED);
    EXPECT_EQ(ASK("Play again", c.defaultYes), c.result) << c.shown;
    std::string want = c.shown;
    EXPECT_EQ(Text(1, 7, static_cast<int>(want.size()) + 1), want + " ");
    EXPECT_EQ(plat::CellAt(1, 7).fg, plat::YELLOW);
    EXPECT_EQ(plat::CellAt(static_cast<int>(want.size()), 7).bg, plat::RED);
    EXPECT_EQ(plat::WhereX(), 1);
    EXPECT_EQ(plat::WhereY(), 8);
    EXPECT_EQ(plat::ReadKey(), '!');
  }
}

TEST_F(PromptsTest, PressTakesOneKeyBelowTheCurrentLine) {
  tb.ext(plat::SCAN_LEFT).key('m');
  plat::GotoXY(20, 10);
  plat::Write("Done.");
  PRESS();
  EXPECT_EQ(Text(20, 10, 5), "Done.");
  EXPECT_EQ(Text(52, 11, 21), " --- Press a key --- ");
  EXPECT_EQ(plat::WhereX(), 1);
  EXPECT_EQ(plat::WhereY(), 12);
  // The extended key is taken whole: nothing of it is left for the next screen.
  ASSERT_TRUE(plat::KeyPressed());
  EXPECT_EQ(plat::ReadKey(), 'm');
}

// Every wait for a key takes a plain key or an extended key whole, and no more.
TEST_F(PromptsTest, WaitForAKeyTakesAnExtendedKeyWhole) {
  struct Case {
    const char* name;
    void (*wait)();
  };
  const Case cases[] = {{"PRESS", PRESS}, {"ASPETTATASTO", ASPETTATASTO}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::uint8_t scan : {plat::SCAN_RIGHT, plat::SCAN_UP, plat::SCAN_F1}) {
      tb.ext(scan).key('x');
      c.wait();
      EXPECT_EQ(plat::ReadKey(), 'x') << int(scan);
    }
    tb.key('a').key('x');
    c.wait();
    EXPECT_EQ(plat::ReadKey(), 'x');
  }
}

class FileExistsTest : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("takro_fx_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Touch(const std::string& name) {
    std::ofstream(dir / name) << "x";
    return (dir / name).string();
  }
  // A file name that makes the whole path exactly n characters long.
  std::string NameForLength(std::size_t n) {
    return std::string(n - dir.string().size() - 1, 'a');
  }
};

TEST_F(FileExistsTest, FilesDirectoriesAndEmptyNames) {
  std::string file = Touch("GAME.TKR");
  EXPECT_TRUE(FILEEXISTS(file));
  EXPECT_FALSE(FILEEXISTS((dir / "OTHER.TKR").string()));
  EXPECT_FALSE(FILEEXISTS((dir / "sub").string()));
  EXPECT_FALSE(FILEEXISTS(dir.string()));
  EXPECT_FALSE(FILEEXISTS(""));
}

TEST_F(FileExistsTest, NamesAreCutTo79Characters) {
  ASSERT_LT(dir.string().size(), 70u);
  std::string at79 = Touch(NameForLength(79));
  ASSERT_EQ(at79.size(), 79u);
  EXPECT_TRUE(FILEEXISTS(at79));
  EXPECT_TRUE(FILEEXISTS(at79 + "bcd"));  // the tail is not looked at
  std::string at80 = Touch(NameForLength(80));
  fs::remove(at79);
  EXPECT_FALSE(FILEEXISTS(at80));  // looked up as its first 79 characters
}

}  // namespace
}  // namespace takro
