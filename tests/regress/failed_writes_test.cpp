// A save that cannot be written never costs the player the file saved before,
// and the screen says it failed: for the saved game, the results file and the
// library, whether the failure is refused by the system (a read-only folder, a
// disk that fills up) or reported by the file layer.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "book/book.h"
#include "play/play.h"
#include "support/tempdir.h"
#include "setup/libmessages.h"

namespace takro {
namespace {

using testing::OnScreen;

enum class Failure { Reported, ReadOnlyFolder, DiskFull };

struct Saver {
  const char* file;        // what the save writes
  std::size_t size;        // its size when written whole
  std::function<void(plat::ScriptedBackend&)> save;
};

const Saver kSavers[] = {
    {"G.TKR", 71, [](plat::ScriptedBackend& tb) {
       tb.keys("G\r");
       SAVEGAME();
     }},
    {"TAKRO.REC", 28, [](plat::ScriptedBackend&) { SAVERECS(); }},
    {"TAKRO.LIB", static_cast<std::size_t>(LIB_FILE_SIZE), [](plat::ScriptedBackend& tb) {
       tb.key('y').key(' ');  // save, then the pause after the message
       OFFERSAVELIB();
     }},
};

class FailedWriteTest : public testing::TempDirTest, public ::testing::WithParamInterface<Failure> {
 protected:
  // Sets the failure up; false when this system cannot produce it.
  bool Arrange() {
    switch (GetParam()) {
      case Failure::Reported:
        plat::SetWriteFaultHook([](std::string_view) -> std::optional<std::string> { return "disk full"; });
        return true;
      case Failure::ReadOnlyFolder: {
        ::chmod(dir.c_str(), 0555);
        // A privileged user writes anyway: then there is no failure to see.
        Spit("probe", "x");
        const bool writable = plat::FileExists("probe");
        std::remove("probe");
        return !writable;
      }
      case Failure::DiskFull: {
        // Room for 16 bytes only, for every user; the write then fails instead
        // of stopping the program.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        savedLimit = lim;
        lim.rlim_cur = 16;
        return ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
      }
    }
    return false;
  }
  void Undo() {
    plat::SetWriteFaultHook(nullptr);
    ::chmod(dir.c_str(), 0755);
    if (GetParam() == Failure::DiskFull) {
      ::setrlimit(RLIMIT_FSIZE, &savedLimit);
      std::signal(SIGXFSZ, SIG_DFL);
    }
  }
  void TearDown() override {
    Undo();
    TempDirTest::TearDown();
  }

 private:
  rlimit savedLimit{};
};

TEST_P(FailedWriteTest, OldFileSurvivesAndTheScreenSaysSo) {
  for (const Saver& s : kSavers) {
    SCOPED_TRACE(s.file);
    const std::string old = "the file saved before";
    Spit(s.file, old);
    plat::ResetConsole();
    tb.keepShown = true;
    if (!Arrange()) GTEST_SKIP() << "this user may write into a read-only folder";
    s.save(tb);
    EXPECT_EQ(Slurp(s.file), old);
    EXPECT_TRUE(Seen(std::string("Could not save ") + s.file));
    EXPECT_TRUE(tb.scriptEmpty());
    Undo();
    EXPECT_EQ(Entries(), std::vector<std::string>{s.file}) << "a scratch file was left behind";
    std::remove(s.file);
  }
}

using WriteTest = testing::TempDirTest;

// The same saves, without a failure, replace the old file whole.
TEST_F(WriteTest, SavesReplaceTheOldFileWhenTheyCan) {
  for (const Saver& s : kSavers) {
    SCOPED_TRACE(s.file);
    Spit(s.file, "the file saved before");
    plat::ResetConsole();
    s.save(tb);
    EXPECT_EQ(Slurp(s.file).size(), s.size);
    EXPECT_FALSE(OnScreen("Could not save"));
    EXPECT_EQ(Entries(), std::vector<std::string>{s.file}) << "a scratch file was left behind";
    std::remove(s.file);
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedWriteTest,
                         ::testing::Values(Failure::Reported, Failure::ReadOnlyFolder, Failure::DiskFull),
                         [](const ::testing::TestParamInfo<Failure>& i) -> std::string {
                           return i.param == Failure::Reported         ? "Reported"
                                  : i.param == Failure::ReadOnlyFolder ? "ReadOnlyFolder"
                                                                       : "DiskFull";
                         });

}  // namespace
}  // namespace takro
