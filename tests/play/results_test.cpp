#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/console.h"
#include "play/play.h"
#include "support/tempdir.h"

namespace takro {
namespace {

using testing::OnScreen;

class ResultsTest : public testing::TempDirTest {};

TEST_F(ResultsTest, HumanWinAtLevelFourIsSavedAtOffset14) {
  SITUAZIONE[2][1] = 9;  // left from an earlier run: a missing file means zeros
  INITRECS();
  EXPECT_EQ(SITUAZIONE, RECTYPE{});
  EXPECT_FALSE(std::filesystem::exists("TAKRO.REC"));

  COMPUTER[2] = true;
  LIVELLO[2] = 4;
  const char* rows[8] = {"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
                         "OOOOOOOO", "OOOOOOOO", "OOOOOOOO", "OOOOOOO."};
  C = testing::Board(rows);
  AGGIORNA();
  SAVERECS();
  std::string want(28, '\0');
  want[14] = 1;
  EXPECT_EQ(Slurp("TAKRO.REC"), want);

  SITUAZIONE = {};
  INITRECS();
  EXPECT_EQ(SITUAZIONE[4][2], 1);
}

TEST_F(ResultsTest, CountersAreLittleEndianWords) {
  SITUAZIONE[7][1] = 0x1234;
  SITUAZIONE[1][2] = 0xFFFF;
  SAVERECS();
  std::string f = Slurp("TAKRO.REC");
  ASSERT_EQ(f.size(), 28u);
  EXPECT_EQ(f.substr(24, 2), "\x34\x12");
  EXPECT_EQ(f.substr(2, 2), "\xFF\xFF");
  SITUAZIONE = {};
  INITRECS();
  EXPECT_EQ(SITUAZIONE[7][1], 0x1234);
  EXPECT_EQ(SITUAZIONE[1][2], 0xFFFF);
}

TEST_F(ResultsTest, ShortFileKeepsWhatWasRead) {
  Spit("TAKRO.REC", std::string("\x05\x00\x06\x00\x07", 5));
  SITUAZIONE[3][1] = 11;
  INITRECS();
  EXPECT_EQ(SITUAZIONE[1][1], 5);
  EXPECT_EQ(SITUAZIONE[1][2], 6);
  EXPECT_EQ(SITUAZIONE[2][1], 0);  // half a counter is not taken
  EXPECT_EQ(SITUAZIONE[3][1], 11);
}

TEST_F(ResultsTest, UnreadableResultsStartFromZeros) {
  std::filesystem::create_directory("TAKRO.REC");
  SITUAZIONE[5][2] = 3;
  INITRECS();
  EXPECT_EQ(SITUAZIONE, RECTYPE{});
}

TEST_F(ResultsTest, FailedSaveIsShownOnlyOnAnActiveScreen) {
  Spit("TAKRO.REC", std::string(28, '\x01'));
  plat::SetWriteFaultHook([](std::string_view) { return std::optional<std::string>("disk full"); });
  SAVERECS();
  EXPECT_TRUE(OnScreen("Could not save TAKRO.REC: disk full"));
  EXPECT_EQ(Slurp("TAKRO.REC"), std::string(28, '\x01'));

  plat::ResetConsole(false);
  SAVERECS();
  EXPECT_FALSE(OnScreen("Could not save"));
  EXPECT_EQ(tb.plain, "");
}

// The 28 bytes of a results file with these counters (level, who, wins) set.
std::string RecordOf(std::initializer_list<std::array<int, 3>> wins) {
  std::string f(28, '\0');
  for (const auto& [level, who, n] : wins) {
    f[4 * (level - 1) + 2 * (who - 1)] = static_cast<char>(n & 0xFF);
    f[4 * (level - 1) + 2 * (who - 1) + 1] = static_cast<char>(n >> 8);
  }
  return f;
}

// Another copy of the program in the same folder, started before this one
// ended, saved its results meanwhile: this copy's exit adds its own wins to
// them instead of writing back the counts it read at start-up. Saving again
// adds nothing twice.
TEST_F(ResultsTest, WinsSavedMeanwhileByAnotherCopyAreKept) {
  Spit("TAKRO.REC", RecordOf({{1, 1, 3}, {4, 2, 0xFFFF}}));
  INITRECS();
  Spit("TAKRO.REC", RecordOf({{1, 1, 4}, {4, 2, 0xFFFF}, {7, 2, 1}}));  // the other copy's exit
  SITUAZIONE[1][1] += 1;
  SITUAZIONE[4][2] += 1;  // counters wrap at 65536
  SAVERECS();
  const std::string both = RecordOf({{1, 1, 5}, {7, 2, 1}});
  EXPECT_EQ(Slurp("TAKRO.REC"), both);
  EXPECT_EQ(SITUAZIONE[7][2], 1) << "the panel shows what the file holds";
  SAVERECS();
  EXPECT_EQ(Slurp("TAKRO.REC"), both);
}

// The results file became unreadable while the program ran: it is not written
// over at the exit, and the line at the bottom says so.
TEST_F(ResultsTest, FileUnreadableAtTheExitIsLeftAsItWas) {
  Spit("TAKRO.REC", RecordOf({{2, 1, 6}}));
  INITRECS();
  SITUAZIONE[2][1] += 1;
  plat::SetReadFaultHook([](std::string_view) { return true; });
  SAVERECS();
  EXPECT_TRUE(OnScreen("Could not save TAKRO.REC: it could not be read"));
  plat::SetReadFaultHook(nullptr);
  EXPECT_EQ(Slurp("TAKRO.REC"), RecordOf({{2, 1, 6}}));
}

// Two copies in one folder, each playing and ending over and over, their runs
// overlapping: every win of both is in the file at the end, and neither copy
// was told that a save failed.
TEST_F(ResultsTest, TwoCopiesEndingAtOnceKeepEveryWin) {
  constexpr int kRuns = 150;
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  auto copy = [&](int level, int who) {
    ::close(gate[1]);
    char go;
    (void)::read(gate[0], &go, 1);  // both start together
    int failed = 0;
    for (int run = 0; run < kRuns; ++run) {
      plat::ResetConsole();
      INITRECS();
      SITUAZIONE[level][who] += 1;
      SAVERECS();
      if (OnScreen("Could not save")) ++failed;
    }
    ::_exit(failed > 255 ? 255 : failed);
  };
  pid_t copies[2];
  for (int i = 0; i < 2; ++i) {
    copies[i] = ::fork();
    ASSERT_GE(copies[i], 0);
    if (copies[i] == 0) copy(i == 0 ? 2 : 5, i == 0 ? 1 : 2);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  for (pid_t c : copies) {
    int status = -1;
    ASSERT_EQ(::waitpid(c, &status, 0), c);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "runs of " << kRuns << " told that the save failed";
  }
  const std::string f = Slurp("TAKRO.REC");
  ASSERT_EQ(f.size(), 28u);
  const int computerWins = static_cast<unsigned char>(f[4]) | static_cast<unsigned char>(f[5]) << 8;
  const int humanWins = static_cast<unsigned char>(f[18]) | static_cast<unsigned char>(f[19]) << 8;
  EXPECT_EQ(computerWins + humanWins, 2 * kRuns) << "wins lost of " << 2 * kRuns << ": "
                                                  << 2 * kRuns - computerWins - humanWins;
  EXPECT_EQ(f, RecordOf({{2, 1, kRuns}, {5, 2, kRuns}}));
}

class PrintMatchTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // Black first placed at (1,1) on move 7, later turned White; White at (8,8)
    // on move 12; the four opening discs; two Black and three White on the board.
    MOSSE(1, 1) = {BLACK, 7};
    MOSSE(8, 8) = {WHITE, 12};
    MOSSE(4, 4) = {WHITE, 0};
    MOSSE(5, 5) = {WHITE, 0};
    MOSSE(5, 4) = {BLACK, 0};
    MOSSE(4, 5) = {BLACK, 0};
    C(1, 1) = WHITE;
    C(8, 8) = WHITE;
    C(4, 4) = WHITE;
    C(5, 4) = BLACK;
    C(4, 5) = BLACK;
  }
  // The printout in code page 437, as it must be on disk.
  static std::string Expected() {
    const std::string top = "\xC9\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xD1"
                            "\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xD1"
                            "\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xBB";
    const std::string sep = "\xC7\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC5"
                            "\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC5"
                            "\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xB6";
    const std::string bottom = "\xC8\xCD\xCD\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xCD\xCF"
                               "\xCD\xCD\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xCD\xCF"
                               "\xCD\xCD\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xCD\xBC";
    const std::string blank = "\xBA     \xB3     \xB3     \xB3     \xB3     \xB3     \xB3     \xB3     \xBA";
    const std::string rows[8] = {
        "\xBA\xDB\xDB  7\xB3     \xB3     \xB3     \xB3     \xB3     \xB3     \xB3     \xBA",
        blank,
        blank,
        "\xBA     \xB3     \xB3     \xB3\xB0\xB0  0\xB3\xDB\xDB  0\xB3     \xB3     \xB3     \xBA",
        "\xBA     \xB3     \xB3     \xB3\xDB\xDB  0\xB3\xB0\xB0  0\xB3     \xB3     \xB3     \xBA",
        blank,
        blank,
        "\xBA     \xB3     \xB3     \xB3     \xB3     \xB3     \xB3     \xB3\xB0\xB0 12\xBA"};
    std::string t = "\r\nBlack : 2  -  White : 3:\r\n\r\n" + top + "\r\n";
    for (int y = 0; y < 8; ++y)
      t += blank + "\r\n" + rows[y] + "\r\n" + blank + "\r\n" + (y < 7 ? sep : bottom) + "\r\n";
    return t;
  }
};

TEST_F(PrintMatchTest, DiagramBytesAndAppending) {
  tb.keys("match.txt\r").keys("match.txt\r");
  PRINTMATCH();
  EXPECT_EQ(Slurp("match.txt"), Expected());
  PRINTMATCH();
  EXPECT_EQ(Slurp("match.txt"), Expected() + Expected());
  EXPECT_TRUE(OnScreen("File name?"));
}

// The disk fills up in the middle of the printout: "Could not print" is said,
// and the file is as it was before (a file the printout created goes again),
// not cut off with half a diagram at its end.
TEST_F(PrintMatchTest, FullDiskLeavesTheFileAsItWas) {
  const std::optional<std::string> cases[] = {"an earlier printout\r\n", std::nullopt};
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  for (const std::optional<std::string>& before : cases) {
    SCOPED_TRACE(before ? "a file printed to before" : "no file yet");
    std::remove("match.txt");
    if (before) Spit("match.txt", *before);
    plat::ResetConsole();
    tb.keys("match.txt\r");
    rlimit small = saved;
    small.rlim_cur = before.value_or("").size() + Expected().size() / 2;  // room for half the diagram
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    PRINTMATCH();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_TRUE(OnScreen("Could not print to match.txt: File too large"));
    if (before)
      EXPECT_EQ(Slurp("match.txt"), *before);
    else
      EXPECT_FALSE(std::filesystem::exists("match.txt"));
  }
  std::signal(SIGXFSZ, SIG_DFL);
}

TEST_F(PrintMatchTest, EmptyNameWritesTheDiagramOnTheScreen) {
  tb.key('\r');
  PRINTMATCH();
  EXPECT_TRUE(OnScreen("Black : 2  -  White : 3:"));
  EXPECT_TRUE(OnScreen("╚═════╧═════╧═════╧═════╧═════╧═════╧═════╧═════╝"));
  EXPECT_TRUE(OnScreen("║     │     │     │     │     │     │     │░░ 12║"));
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(PrintMatchTest, FileThatCannotBeWrittenShowsAMessage) {
  std::filesystem::create_directory("out");
  tb.keys("out\r");
  PRINTMATCH();
  EXPECT_TRUE(OnScreen("Could not print to out:"));
}

}  // namespace
}  // namespace takro
