// A file that is there but cannot be read costs the player nothing: the
// results file is left as it was and the closing line says so, the library
// file is kept aside before the first save over it, and the opening file and a
// saved game get the messages of a missing or unreadable file. Whether the file
// is refused by the system (no read permission), reported unreadable by the file
// layer, or is no file at all (a named pipe, a device), nothing waits for ever.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "book/book.h"
#include "comp/comp.h"
#include "funzs/funzs.h"
#include "play/play.h"
#include "setup/libmessages.h"
#include "support/file_kinds.h"
#include "support/tempdir.h"

namespace takro {
namespace {

using testing::MakeFifo;
using testing::MakeLink;
using testing::OnScreen;
using testing::PipeGuard;
using testing::Snapshot;

enum class Unreadable { Reported, NoPermission, NamedPipe, Device };

// A record of the game file: the opening board, Black to move, two people at level 1.
std::string GameRecord() {
  CAMPOTYPE b;
  INITCAMPO(b);
  std::string r(b.b.begin(), b.b.end());
  r += std::string("\x01\x00\x00\x01\x01\x01\x01", 7);
  return r;
}

// A library file whose first entries are all the opening position.
std::string LibraryFile(int entries) {
  CAMPOTYPE b;
  INITCAMPO(b);
  std::string f(LIB_FILE_SIZE, '\0');
  for (int w = 0; w < entries; ++w) {
    for (int i = 0; i < 64; ++i) f[std::size_t(LIB_ENTRY_SIZE) * w + i] = static_cast<char>(b.b[i]);
    f[std::size_t(LIB_ENTRY_SIZE) * w + 64] = 3;
    f[std::size_t(LIB_ENTRY_SIZE) * w + 65] = 4;
    f[std::size_t(LIB_ENTRY_SIZE) * w + 66] = 4;
  }
  return f;
}

// The library's mark of an unreadable file lives for the whole run: each test starts and ends without it.
class LibraryMarkTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    LIBUNREAD = false;
  }
  void TearDown() override {
    LIBUNREAD = false;
    TempDirTest::TearDown();
  }
};

class UnreadableFileTest : public LibraryMarkTest, public ::testing::WithParamInterface<Unreadable> {
 protected:
  std::string name, before;  // the file, and what it was before it was made unreadable

  // Puts bytes under the name, made unreadable; false when this system cannot.
  bool Arrange(const std::string& file, const std::string& bytes) {
    name = file;
    switch (GetParam()) {
      case Unreadable::Reported:
        Spit(file, bytes);
        plat::SetReadFaultHook([file](std::string_view n) { return n == file; });
        break;
      case Unreadable::NoPermission: {
        Spit(file, bytes);
        ::chmod(file.c_str(), 0);
        // A privileged user reads it anyway: then there is nothing to see.
        char c;
        if (plat::ReadFileStart(file, &c, 1)) return false;
        break;
      }
      case Unreadable::NamedPipe:
        if (!MakeFifo(file)) return false;
        break;
      case Unreadable::Device:
        if (!MakeLink("/dev/zero", file)) return false;
        break;
    }
    before = GetParam() == Unreadable::NoPermission ? "file: " + bytes : Snapshot(file);
    return true;
  }
  // The file as it is now, readable again where it was a plain file.
  std::string Now(const std::string& file) {
    plat::SetReadFaultHook(nullptr);
    if (GetParam() == Unreadable::NoPermission) ::chmod(file.c_str(), 0644);
    return Snapshot(file);
  }
};

TEST_P(UnreadableFileTest, ResultsFileIsLeftAsItWasAndTheClosingLineSaysSo) {
  if (!Arrange("TAKRO.REC", std::string(28, '\x05'))) GTEST_SKIP() << "this user reads any file";
  PipeGuard guard(dir);
  SITUAZIONE[2][1] = 9;
  INITRECS();
  EXPECT_EQ(SITUAZIONE, RECTYPE{}) << "the match line starts from zeros, as for a missing file";
  SITUAZIONE[4][2] = 1;  // a win in this run
  SAVERECS();
  EXPECT_FALSE(guard.Stop()) << "waited on a pipe";
  EXPECT_EQ(Now("TAKRO.REC"), before) << "written over counts that were never read";
  EXPECT_TRUE(OnScreen("TAKRO.REC could not be read: left as it was")) << plat::RowText(50);
  EXPECT_EQ(Entries(), std::vector<std::string>{"TAKRO.REC"});
}

TEST_P(UnreadableFileTest, LibraryFileIsKeptAsideBeforeTheFirstSaveOverIt) {
  if (!Arrange(LIB_FILE_NAME, LibraryFile(377))) GTEST_SKIP() << "this user reads any file";
  PipeGuard guard(dir);
  INITLIB();
  EXPECT_EQ(QUANTELIB, 0);
  const char* rows[8] = {"........", "........", "...X....", "...XX...",
                         "...XO...", "........", "........", "........"};
  LIB[++QUANTELIB] = {testing::Board(rows), 6, 5, 5};
  tb.key('y').key(' ');  // save, then the pause after the line
  OFFERSAVELIB();
  EXPECT_FALSE(guard.Stop()) << "waited on a pipe";
  EXPECT_TRUE(tb.scriptEmpty());
  EXPECT_TRUE(OnScreen("The old TAKRO.LIB could not be read: kept as TAKRO.LIB.bak"));
  EXPECT_FALSE(OnScreen("Could not save"));
  EXPECT_EQ(Now(LIB_BACKUP_NAME), before);
  EXPECT_EQ(Entries(), (std::vector<std::string>{LIB_FILE_NAME, LIB_BACKUP_NAME}));
  LIB = {};
  INITLIB();
  EXPECT_EQ(QUANTELIB, 1);
  EXPECT_EQ(LIB[1].C, testing::Board(rows));

  // The next save writes the file it read: the kept one stays as it is.
  plat::ResetConsole();
  LIB[++QUANTELIB] = {testing::Board(rows), 6, 5, 5};
  tb.key('y');
  OFFERSAVELIB();
  EXPECT_TRUE(tb.scriptEmpty()) << "no line, no pause";
  EXPECT_FALSE(OnScreen("could not be read"));
  EXPECT_EQ(Now(LIB_BACKUP_NAME), before);
  LIB = {};
  INITLIB();
  EXPECT_EQ(QUANTELIB, 2);
}

TEST_P(UnreadableFileTest, OpeningFileCountsAsNotFound) {
  std::string ape(APE_FILE_SIZE, '\0');
  ape[75] = 4;  // entry 1 occupied
  if (!Arrange(APE_FILE_NAME, ape)) GTEST_SKIP() << "this user reads any file";
  plat::ResetConsole(false);
  PipeGuard guard(dir);
  INITAPERT();
  EXPECT_FALSE(guard.Stop()) << "waited on a pipe";
  EXPECT_EQ(tb.plain, "File delle aperture NON trovato!\n");
  EXPECT_EQ(QUANTEAPERTURE, 0);
  EXPECT_EQ(Now(APE_FILE_NAME), before);
}

TEST_P(UnreadableFileTest, SavedGameCannotBeLoaded) {
  if (!Arrange("G.TKR", GameRecord())) GTEST_SKIP() << "this user reads any file";
  const char* rows[8] = {"........", "........", "........", "...OX...",
                         "...XXX..", "........", "........", "........"};
  C = testing::Board(rows);
  G = WHITE;
  tb.keepShown = true;  // the message stands until it has been seen
  PipeGuard guard(dir);
  tb.keys("G\r");
  LOADGAME();
  EXPECT_FALSE(guard.Stop()) << "waited on a pipe";
  EXPECT_TRUE(Seen("Could not read G.TKR!"));
  EXPECT_EQ(C, testing::Board(rows)) << "the game in play goes on";
  EXPECT_EQ(G, WHITE);
  EXPECT_EQ(Now("G.TKR"), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, UnreadableFileTest,
                         ::testing::Values(Unreadable::Reported, Unreadable::NoPermission, Unreadable::NamedPipe,
                                           Unreadable::Device),
                         [](const ::testing::TestParamInfo<Unreadable>& i) -> std::string {
                           switch (i.param) {
                             case Unreadable::Reported: return "Reported";
                             case Unreadable::NoPermission: return "NoPermission";
                             case Unreadable::NamedPipe: return "NamedPipe";
                             case Unreadable::Device: return "Device";
                           }
                           return "";
                         });

using KeptLibraryTest = LibraryMarkTest;

// Where the name for the kept file is taken already, neither file is written over.
TEST_F(KeptLibraryTest, SaveIsRefusedWhenTheBackupNameIsTaken) {
  Spit(LIB_FILE_NAME, LibraryFile(3));
  Spit(LIB_BACKUP_NAME, "kept from an earlier run");
  plat::SetReadFaultHook([](std::string_view n) { return n == LIB_FILE_NAME; });
  INITLIB();
  plat::SetReadFaultHook(nullptr);
  ASSERT_TRUE(LIBUNREAD);
  tb.key('y').key(' ');
  OFFERSAVELIB();
  EXPECT_TRUE(OnScreen("Could not save TAKRO.LIB: old file unreadable, TAKRO.LIB.bak: File exists"));
  EXPECT_EQ(Slurp(LIB_FILE_NAME), LibraryFile(3));
  EXPECT_EQ(Slurp(LIB_BACKUP_NAME), "kept from an earlier run");
  EXPECT_TRUE(LIBUNREAD) << "the next save tries again";
}

}  // namespace
}  // namespace takro
