// Which folder the game keeps its files in, and where the shipped book comes from:
// chosen from the folder it starts in, the environment and the program's own place.
#include "platform/desktop/folder_choice.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/game_folder.h"

namespace plat::desktop {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> g_env;
const char* FakeEnv(const char* name) {
  auto it = g_env.find(name);
  return it == g_env.end() ? nullptr : it->second.c_str();
}

class FolderChoiceTest : public ::testing::Test {
 protected:
  fs::path root, before;
  void SetUp() override {
    char tmpl[] = "/tmp/takro-folders-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = fs::canonical(tmpl);
    before = fs::current_path();
    // An installed program: PREFIX/bin/takro beside PREFIX/share/takro with the book.
    fs::create_directories(root / "prefix" / "bin");
    fs::create_directories(root / "prefix" / "share" / "takro");
    Put(root / "prefix" / "share" / "takro" / "TAKRO.APE", "book");
    fs::create_directories(root / "start");
    fs::create_directories(root / "home");
    fs::current_path(root / "start");
    g_env = {{"HOME", (root / "home").string()}};
  }
  void TearDown() override {
    SetShippedFolder("");
    fs::current_path(before);
    fs::remove_all(root);
  }
  static void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  FolderChoice Choose(const std::string& named = "") {
    return ChooseFolder(named, "TAKRO.APE", FakeEnv, (root / "prefix" / "bin" / "takro").string());
  }
};

TEST_F(FolderChoiceTest, TheFolderAndWhy) {
  const std::string home = (root / "home").string(), start = (root / "start").string();
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::string named;
    bool bookWhereStarted;
    FolderChoice::Why why;
    std::string folder;
  } cases[] = {
      {"started where the book is", {}, "", true, FolderChoice::StartedThere, start},
      {"anywhere else", {}, "", false, FolderChoice::PerUser, home + "/.local/share/takro"},
      {"XDG_DATA_HOME", {{"XDG_DATA_HOME", root.string() + "/xdg"}}, "", false, FolderChoice::PerUser,
       root.string() + "/xdg/takro"},
      // A relative or empty XDG_DATA_HOME is no base directory: the default stands.
      {"relative XDG_DATA_HOME", {{"XDG_DATA_HOME", "xdg"}}, "", false, FolderChoice::PerUser,
       home + "/.local/share/takro"},
      {"empty XDG_DATA_HOME", {{"XDG_DATA_HOME", ""}}, "", false, FolderChoice::PerUser, home + "/.local/share/takro"},
      // The folder named wins even over a book where the program started.
      {"named, relative", {}, "games/mine/", true, FolderChoice::Named, start + "/games/mine"},
      {"named, absolute", {}, home + "/x", false, FolderChoice::Named, home + "/x"},
  };
  for (const Case& c : cases) {
    fs::remove(root / "start" / "TAKRO.APE");
    if (c.bookWhereStarted) Put(root / "start" / "TAKRO.APE", "mine");
    g_env = c.env;
    g_env["HOME"] = home;
    const FolderChoice f = Choose(c.named);
    EXPECT_EQ(f.why, c.why) << c.what;
    EXPECT_EQ(f.folder, c.folder) << c.what;
    EXPECT_FALSE(f.exists && c.why == FolderChoice::PerUser) << c.what;
    // Started where the book is, the folder stays as it always was: nothing shipped is read.
    EXPECT_EQ(f.shipped, c.why == FolderChoice::StartedThere ? "" : (root / "prefix" / "share" / "takro").string())
        << c.what;
  }
}

// The lines are worth the time to read them when they tell the player something: not
// for the folder TAKRO started in with its book, nor for a named folder with its own.
TEST_F(FolderChoiceTest, WhenTheLinesAreWorthReading) {
  fs::create_directories(root / "named-own");
  Put(root / "named-own" / "TAKRO.APE", "own");
  fs::create_directories(root / "named-bare");
  struct Case {
    const char* what;
    bool bookWhereStarted;
    std::string named;
    bool worth;
  } cases[] = {
      {"started where the book is", true, "", false},
      {"the per-user folder", false, "", true},
      {"named, with its own book", false, (root / "named-own").string(), false},
      {"named, the book read from elsewhere", false, (root / "named-bare").string(), true},
      {"named, made now", false, (root / "named-new").string(), true},
  };
  for (const Case& c : cases) {
    fs::remove(root / "start" / "TAKRO.APE");
    if (c.bookWhereStarted) Put(root / "start" / "TAKRO.APE", "mine");
    EXPECT_EQ(FolderWorthReading(Choose(c.named), {"TAKRO.APE"}), c.worth) << c.what;
  }
  // The per-user folder, once made and holding its own book, is still another folder
  // than the one TAKRO started in.
  FolderChoice f = Choose();
  ASSERT_EQ(EnterFolder(f), "");
  Put(fs::current_path() / "TAKRO.APE", "own");
  fs::current_path(root / "start");
  EXPECT_TRUE(FolderWorthReading(Choose(), {"TAKRO.APE"}));
}

// A relative HOME or XDG_DATA_HOME names no folder of its own (it would be another one
// from each folder the game is started in): passed over as if unset, and the lines say so.
TEST_F(FolderChoiceTest, RelativeSettingsAreNotUsedAndTheLinesSaySo) {
  const passwd* pw = getpwuid(getuid());
  const std::string account = pw && pw->pw_dir && *pw->pw_dir == '/' ? pw->pw_dir : "";
  const std::string home = (root / "home").string();
  struct Case {
    std::map<std::string, std::string> env;
    std::string folder;  // "" for the folder started in, when no home is known
    const char* unused;
  } cases[] = {
      {{{"HOME", "games"}}, account.empty() ? "" : account + "/.local/share/takro", "HOME=games"},
      {{{"HOME", "./"}, {"XDG_DATA_HOME", root.string() + "/xdg"}}, root.string() + "/xdg/takro", nullptr},
      {{{"HOME", home}, {"XDG_DATA_HOME", "xdg"}}, home + "/.local/share/takro", "XDG_DATA_HOME=xdg"},
  };
  for (const Case& c : cases) {
    g_env = c.env;
    SCOPED_TRACE(c.env.begin()->second);
    const FolderChoice f = Choose();
    EXPECT_EQ(f.folder, c.folder.empty() ? (root / "start").string() : c.folder);
    EXPECT_EQ(f.why, c.folder.empty() ? FolderChoice::NoHome : FolderChoice::PerUser);
    EXPECT_EQ(f.unused, c.unused ? std::vector<std::string>{c.unused} : std::vector<std::string>{});
    const auto lines = DescribeFolder(f, {"TAKRO.APE"});
    const std::string said = std::string("  ") + (c.unused ? c.unused : "") + " is not used: it is not an absolute path";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), said), c.unused ? 1 : 0);
  }
}

// A per-user folder that cannot be made: the message names it, and what stopped it.
TEST_F(FolderChoiceTest, APerUserFolderThatCannotBeMadeIsNamed) {
  Put(root / "plain-file", "not a folder");
  g_env = {{"HOME", (root / "plain-file").string()}};
  FolderChoice f = Choose();
  const std::string why = EnterFolder(f);
  EXPECT_NE(why.find("cannot make the per-user folder " + (root / "plain-file" / ".local/share/takro").string()),
            std::string::npos)
      << why;
  EXPECT_NE(why.find((root / "plain-file").string() + ": "), std::string::npos) << why;
  EXPECT_NE(why.find("--data-dir"), std::string::npos) << why;
  EXPECT_EQ(fs::current_path(), root / "start");
}

TEST_F(FolderChoiceTest, BuildTreeProgramReadsTheCheckoutsData) {
  const FolderChoice f = ChooseFolder("", "TAKRO.APE", FakeEnv, TAKRO_BUILD_DIR "/takro");
  EXPECT_EQ(f.shipped, fs::canonical(TAKRO_SOURCE_DIR "/data").string());
}

TEST_F(FolderChoiceTest, LinesSayWhichFolderAndWhy) {
  FolderChoice f = Choose();
  const auto lines = DescribeFolder(f, {"TAKRO.APE", "TAKRO.LIB"});
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Files: " + (root / "home" / ".local" / "share" / "takro").string());
  EXPECT_EQ(lines[1], "  the per-user folder, as TAKRO.APE is not in the folder TAKRO started in");
  EXPECT_EQ(lines[2], "  made at the first start");
  // Only the shipped files that are there and that the folder lacks.
  EXPECT_EQ(lines[3], "TAKRO.APE read from " + (root / "prefix" / "share" / "takro").string() +
                          " until the folder has its own");
  ASSERT_EQ(EnterFolder(f), "");
  Put(fs::current_path() / "TAKRO.APE", "own");
  EXPECT_EQ(DescribeFolder(Choose(), {"TAKRO.APE", "TAKRO.LIB"}).size(), 2u);
}

TEST_F(FolderChoiceTest, EnteringMakesOnlyWhatIsMissingAndKeepsWhatIsThere) {
  // A home without .local: every folder on the way made, for this user alone.
  FolderChoice f = Choose();
  ASSERT_EQ(EnterFolder(f), "");
  EXPECT_EQ(fs::current_path(), root / "home" / ".local" / "share" / "takro");
  EXPECT_EQ(ShippedFolder(), (root / "prefix" / "share" / "takro").string());
  for (const fs::path& p : {root / "home" / ".local", root / "home" / ".local" / "share", fs::current_path()}) {
    struct stat st {};
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
  }
  // The next start finds it with the user's files in it, untouched.
  Put("TAKRO.REC", "results");
  fs::current_path(root / "start");
  FolderChoice again = Choose();
  EXPECT_TRUE(again.exists);
  ASSERT_EQ(EnterFolder(again), "");
  std::ifstream rec("TAKRO.REC");
  std::string text;
  rec >> text;
  EXPECT_EQ(text, "results");
  EXPECT_EQ(fs::status(root / "home").permissions() & fs::perms::group_read, fs::perms::group_read)
      << "a folder that was there keeps its permissions";

  // A file where a folder should be: a message, and nothing made or moved.
  fs::current_path(root / "start");
  Put(root / "start" / "blocked", "data");
  FolderChoice named = Choose("blocked/takro");
  const std::string why = EnterFolder(named);
  EXPECT_NE(why.find("cannot make the folder " + (root / "start" / "blocked").string()), std::string::npos) << why;
  EXPECT_TRUE(fs::is_regular_file(root / "start" / "blocked"));
  EXPECT_EQ(fs::current_path(), root / "start");
}

}  // namespace
}  // namespace plat::desktop
