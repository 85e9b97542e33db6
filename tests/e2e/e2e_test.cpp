// The built program on a real terminal (tmux at 80 x 50): what the player sees,
// and the terminal as it is left afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/tmux.h"
#include "support/wait.h"

namespace {

using takro::testing::RunCommand;
using takro::testing::Tmux;
namespace fs = std::filesystem;

constexpr int kStartMs = 15000;  // the sanitiser build starts slowly
constexpr int kStepMs = 8000;

const std::string& Program() {
  static const std::string path = TAKRO_BUILD_DIR "/takro";
  return path;
}

class Terminal : public ::testing::Test {
 protected:
  Tmux tmux;
  std::string dir;

  void SetUp() override {
    if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
    if (!fs::exists(Program())) GTEST_SKIP() << "the program is not built yet";
    char tmpl[] = "/tmp/takro-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // The opening book when the source tree has one; the game runs without it too.
    fs::path book = fs::path(TAKRO_SOURCE_DIR) / "data" / "TAKRO.APE";
    if (fs::exists(book)) fs::copy_file(book, fs::path(dir) / "TAKRO.APE");
  }
  void TearDown() override {
    tmux.Kill();
    if (!dir.empty()) fs::remove_all(dir);
  }

  void Launch(int width = 80, int height = 50) {
    ASSERT_TRUE(tmux.Start(Program(), dir, width, height, {"TAKRO_SEED=7", "TAKRO_SOUND=off"}));
  }

  void ExpectTitle() {
    ASSERT_TRUE(tmux.WaitFor("Please press a key", kStartMs, 45)) << Screen();
    EXPECT_NE(tmux.Row(6).find("-  Zandrovics Presents...  -"), std::string::npos);
    // The green band behind the banner: 256-colour green (34) as its rows' background.
    for (int row : {6, 9, 20}) EXPECT_EQ(tmux.Background(1, row), 34) << "row " << row << "\n" << Screen();
    EXPECT_EQ(tmux.Background(1, 27), 16) << Screen();  // black again below it
  }

  // After the program has ended: its exit status, and the terminal back to normal.
  void ExpectCleanExit(int expectedStatus) {
    int status = -1;
    ASSERT_TRUE(tmux.WaitExit(kStepMs, &status)) << Screen();
    EXPECT_EQ(status, expectedStatus);
    EXPECT_EQ(tmux.Display("#{alternate_on}"), "0") << "still on the alternate screen";
    EXPECT_EQ(tmux.Display("#{mouse_any_flag}"), "0") << "mouse reporting left on";
    // The loading banner was written before the screen started, so it is there again.
    EXPECT_TRUE(tmux.WaitFor("...TAKRO is coming...!", 1000)) << Screen();
  }

  // From the title screen on to the options form.
  void ToOptions() {
    ASSERT_TRUE(tmux.WaitFor("Please press a key", kStartMs, 45)) << Screen();
    tmux.Keys({"x"});
    ASSERT_TRUE(tmux.WaitFor("* TAKRO   -   Options *", kStepMs, 7)) << Screen();
  }

  // Esc ends the match, no more games, a key past the closing screen: a clean exit.
  void EndMatchAndLeave() {
    tmux.Keys({"Escape"});
    ASSERT_TRUE(tmux.WaitFor("Play again", kStepMs, 1)) << Screen();
    tmux.Keys({"n"});
    ASSERT_TRUE(tmux.WaitFor("--- Press a key ---", kStepMs, 41)) << Screen();
    tmux.Keys({"Enter"});
    ExpectCleanExit(0);
  }

  std::string Screen(Tmux* pane = nullptr) {
    std::string s = "pane:\n";
    for (auto& r : (pane ? *pane : tmux).Capture()) s += r + "\n";
    return s;
  }
};

TEST_F(Terminal, TitleOptionsAndHalt) {
  Launch();
  ExpectTitle();
  EXPECT_EQ(tmux.Display("#{alternate_on} #{mouse_sgr_flag} #{mouse_standard_flag}"), "1 1 1");
  tmux.Keys({"x"});
  ASSERT_TRUE(tmux.WaitFor("* TAKRO   -   Options *", kStepMs, 7)) << Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("--- Press a key ---", kStepMs, 41)) << Screen();
  tmux.Keys({"x"});
  ExpectCleanExit(0);
}

// Two people on one screen: a click places a disc, Esc ends the match, no more games.
TEST_F(Terminal, ClickAMoveThenDeclineToPlayAgain) {
  Launch();
  ASSERT_NO_FATAL_FAILURE(ToOptions());
  tmux.Keys({"2"});  // White becomes a person too
  ASSERT_TRUE(tmux.WaitFor("  [ 2 ]   Player 2 (White)    - Human -", kStepMs, 14)) << Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("B l a c k :   2", kStepMs)) << Screen();
  // Black's opening move at column 4, row 3: screen cells 20..24, rows 16..19 (1-based).
  ASSERT_TRUE(tmux.Click(21, 16)) << "the game has no mouse reporting on";
  ASSERT_TRUE(tmux.WaitFor("B l a c k :   4", kStepMs)) << Screen();
  EXPECT_TRUE(tmux.WaitFor("W h i t e :   1", kStepMs)) << Screen();
  ASSERT_NO_FATAL_FAILURE(EndMatchAndLeave());
}

// With SDL's disk driver as the audio device, one move is heard as the set-down
// click: a burst of about 16 ms (1 ms at 1000 Hz, 15 ms at 50 Hz), and nothing
// from the audio libraries is written over the screen.
TEST_F(Terminal, MoveIsHeardAsTheSetDownClick) {
  const std::string raw = dir + "/audio.raw";
  ASSERT_TRUE(tmux.Start(Program(), dir, 80, 50,
                         {"TAKRO_SEED=7", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw}));
  ASSERT_NO_FATAL_FAILURE(ToOptions());
  tmux.Keys({"2"});
  ASSERT_TRUE(tmux.WaitFor("  [ 2 ]   Player 2 (White)    - Human -", kStepMs, 14)) << Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("B l a c k :   2", kStepMs)) << Screen();
  ASSERT_TRUE(tmux.Click(21, 16));
  ASSERT_TRUE(tmux.WaitFor("B l a c k :   4", kStepMs)) << Screen();
  usleep(400 * 1000);  // the device plays in real time
  for (const std::string& row : tmux.Capture())
    for (const char* noise : {"ALSA", "SDL", "audio", "pulse"})
      EXPECT_EQ(row.find(noise), std::string::npos) << "written over the screen: " << row;
  ASSERT_NO_FATAL_FAILURE(EndMatchAndLeave());

  // 48 kHz signed 16-bit mono: the first sound is the click of the move.
  std::vector<short> samples;
  {
    FILE* f = fopen(raw.c_str(), "rb");
    ASSERT_NE(f, nullptr) << "the disk driver wrote no file";
    short buf[4096];
    size_t n;
    while ((n = fread(buf, sizeof(short), 4096, f)) > 0) samples.insert(samples.end(), buf, buf + n);
    fclose(f);
  }
  const int kRate = 48000, kGap = kRate / 500;  // a sound ends after 2 ms of silence
  long first = -1, last = -1;
  for (long i = 0; i < static_cast<long>(samples.size()); ++i) {
    if (std::abs(samples[i]) < 200) continue;
    if (first < 0) first = i;
    else if (i - last > kGap) break;
    last = i;
  }
  ASSERT_GE(first, 0) << "the move made no sound";
  const double ms = (last - first) * 1000.0 / kRate;
  EXPECT_GT(ms, 12.0) << "click of " << ms << " ms";
  EXPECT_LT(ms, 22.0) << "click of " << ms << " ms";
}

// With the mouse off, the arrow keys as the terminal sends them move the cursor
// and Enter places the disc.
TEST_F(Terminal, ArrowKeysAndEnterPlaceADisc) {
  Launch();
  ASSERT_NO_FATAL_FAILURE(ToOptions());
  tmux.Keys({"2", "m"});
  ASSERT_TRUE(tmux.WaitFor("Off (keyboard)", kStepMs, 26)) << Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("B l a c k :   2", kStepMs)) << Screen();
  tmux.Keys({"Right", "Right", "Right", "Down", "Down", "Enter"});  // from square 1,1 to 4,3
  ASSERT_TRUE(tmux.WaitFor("B l a c k :   4", kStepMs)) << Screen();
  EXPECT_NE(tmux.Row(16).find("\u2584\u2584\u2584"), std::string::npos) << Screen();  // the new disc's top
}

// The computer against itself for two quick matches: the summary line comes on
// the normal screen after the program has given the terminal back.
TEST_F(Terminal, RunOfComputerMatchesEndsWithTheSummaryLine) {
  Launch();
  ASSERT_NO_FATAL_FAILURE(ToOptions());
  tmux.Keys({"1", "q", "q", "q", "q", "w", "w", "w", "w"});  // both computers, level 4 -> 1
  ASSERT_TRUE(tmux.WaitFor("Player 2 (White)    Computer Liv 1", kStepMs, 14)) << Screen();
  ASSERT_TRUE(tmux.WaitFor("Player 1 (Black)    Computer Liv 1", kStepMs, 12)) << Screen();
  tmux.Keys({"p"});
  ASSERT_TRUE(tmux.WaitFor("Please insert number of matches", kStepMs)) << Screen();
  tmux.Type("2");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Number of Matches    2", kStepMs, 32)) << Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Play again", 120000, 1)) << Screen();
  tmux.Keys({"n"});
  ASSERT_TRUE(tmux.WaitFor("--- Press a key ---", kStepMs, 41)) << Screen();
  tmux.Keys({"x"});
  ExpectCleanExit(0);
  // "wins (mean discs)  -  wins (mean discs)", Black first.
  const std::regex line(R"((\d+) \((\d+)\)  -  (\d+) \((\d+)\))");
  const auto rows = tmux.Capture();  // m points into these
  std::smatch m;
  bool found = false;
  for (auto& row : rows)
    if (std::regex_match(row, m, line)) {
      found = true;
      break;
    }
  ASSERT_TRUE(found) << Screen();
  EXPECT_LE(std::stoi(m[1]) + std::stoi(m[3]), 2) << m[0];
  EXPECT_LE(std::stoi(m[2]) + std::stoi(m[4]), 64) << m[0];
}

// The results file is written on the regular ways out only: a signal during a
// search or while a question waits ends the program with the terminal given
// back and TAKRO.REC untouched.
TEST_F(Terminal, SignalsDuringASearchOrAPromptWriteNoResults) {
  struct {
    const char* sig;
    int status;
  } sigs[] = {{"INT", 130}, {"TERM", 143}, {"HUP", 129}};
  for (auto& c : sigs)
    for (bool duringSearch : {true, false}) {
      SCOPED_TRACE(std::string(c.sig) + (duringSearch ? " during a search" : " at a prompt"));
      fs::remove(fs::path(dir) / "TAKRO.REC");
      Tmux t;
      ASSERT_TRUE(t.Start(Program(), dir, 80, 50, {"TAKRO_SEED=3", "TAKRO_SOUND=off"}));
      ASSERT_TRUE(t.WaitFor("Please press a key", kStartMs, 45));
      t.Keys({"x"});
      ASSERT_TRUE(t.WaitFor("* TAKRO   -   Options *", kStepMs, 7));
      if (duringSearch) {
        // Level 7 against level 7 for 255 matches: the program is thinking.
        t.Keys({"1", "q", "q", "q", "w", "w", "w", "p"});
        ASSERT_TRUE(t.WaitFor("Please insert number of matches", kStepMs));
        t.Type("255");
        t.Keys({"Enter"});
        ASSERT_TRUE(t.WaitFor("Number of Matches    255", kStepMs, 32));
        t.Keys({"Enter"});
        ASSERT_TRUE(t.WaitFor("ESC = Stop Thought", kStepMs));
        usleep(1500 * 1000);
      } else {
        t.Keys({"2", "Enter"});
        ASSERT_TRUE(t.WaitFor("B l a c k :   2", kStepMs));
        t.Keys({"Escape"});
        ASSERT_TRUE(t.WaitFor("Play again", kStepMs, 1));
      }
      if (std::string(c.sig) == "INT")
        t.Keys({"C-c"});
      else
        ASSERT_EQ(RunCommand({"kill", std::string("-") + c.sig, t.Display("#{pane_pid}")}, 5000), 0);
      int status = 0;
      ASSERT_TRUE(t.WaitExit(kStepMs, &status));
      EXPECT_EQ(status, c.status);
      EXPECT_EQ(t.Display("#{alternate_on} #{mouse_any_flag}"), "0 0");
      EXPECT_FALSE(fs::exists(fs::path(dir) / "TAKRO.REC")) << "results written on a signal";
    }
}

// A terminal made too small in the middle of a match says so, and the match
// goes on whole once the terminal is big enough again.
TEST_F(Terminal, ResizeDuringAMatchAndBack) {
  Launch();
  ASSERT_NO_FATAL_FAILURE(ToOptions());
  tmux.Keys({"2", "Enter"});
  ASSERT_TRUE(tmux.WaitFor("B l a c k :   2", kStepMs)) << Screen();
  tmux.Resize(60, 20);
  // Sixty columns wrap the message after "60 x".
  ASSERT_TRUE(tmux.WaitFor("TAKRO needs a terminal of at least 80 x 50; this one is 60 x", kStepMs))
      << Screen();
  tmux.Resize(80, 50);
  ASSERT_TRUE(tmux.WaitFor("B l a c k :   2", kStepMs)) << Screen();
  EXPECT_NE(tmux.Row(47).find("ESC = End Game"), std::string::npos) << Screen();
  ASSERT_TRUE(tmux.Click(21, 16));
  ASSERT_TRUE(tmux.WaitFor("B l a c k :   4", kStepMs)) << Screen();
  ASSERT_NO_FATAL_FAILURE(EndMatchAndLeave());
}

// Esc on every screen on the way through: the title takes it as any key, the
// editor asks its question, the rewind returns, the turn ends the game, the
// questions ignore it, the closing screen takes it; the regular exit writes the
// results file. Esc on the options screen halts, also writing it.
TEST_F(Terminal, EscAtEveryScreen) {
  Launch();
  ASSERT_TRUE(tmux.WaitFor("Please press a key", kStartMs, 45)) << Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("* TAKRO   -   Options *", kStepMs, 7)) << Screen();
  tmux.Keys({"2", "Tab"});
  ASSERT_TRUE(tmux.WaitFor("ESC = End Setup", kStepMs, 47)) << Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Force EndGame Play? [y/N]", kStepMs, 49)) << Screen();
  tmux.Keys({"Escape", "n"});  // Esc is no answer
  ASSERT_TRUE(tmux.WaitFor("ESC = End Game", kStepMs, 47)) << Screen();
  tmux.Keys({"r"});
  ASSERT_TRUE(tmux.WaitFor(">> REWIND <<", kStepMs, 47)) << Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("ESC = End Game", kStepMs, 47)) << Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Play again", kStepMs, 1)) << Screen();
  tmux.Keys({"Escape", "n"});
  ASSERT_TRUE(tmux.WaitFor("--- Press a key ---", kStepMs, 41)) << Screen();
  tmux.Keys({"Escape"});
  ExpectCleanExit(0);
  EXPECT_TRUE(fs::exists(fs::path(dir) / "TAKRO.REC"));

  fs::remove(fs::path(dir) / "TAKRO.REC");
  Tmux t;
  ASSERT_TRUE(t.Start(Program(), dir, 80, 50, {"TAKRO_SOUND=off"}));
  ASSERT_TRUE(t.WaitFor("Please press a key", kStartMs, 45));
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor("* TAKRO   -   Options *", kStepMs, 7));
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("--- Press a key ---", kStepMs, 41));
  t.Keys({"x"});
  int status = -1;
  ASSERT_TRUE(t.WaitExit(kStepMs, &status));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(t.Display("#{alternate_on} #{mouse_any_flag}"), "0 0");
  EXPECT_TRUE(fs::exists(fs::path(dir) / "TAKRO.REC"));
}

TEST_F(Terminal, SmallTerminalSaysItsSizeAndWaitsForAResize) {
  Launch(80, 24);
  ASSERT_TRUE(tmux.WaitFor("TAKRO needs a terminal of at least 80 x 50; this one is 80 x 24", kStartMs))
      << Screen();
  tmux.Keys({"x", "Enter"});  // thrown away while it waits
  tmux.Resize(100, 30);
  ASSERT_TRUE(tmux.WaitFor("this one is 100 x 30", kStepMs)) << Screen();
  tmux.Resize(90, 52);
  ExpectTitle();  // top left of a larger terminal, and the keys above were not taken
  tmux.Keys({"x"});
  ASSERT_TRUE(tmux.WaitFor("* TAKRO   -   Options *", kStepMs, 7)) << Screen();
}

TEST_F(Terminal, CtrlCGivesTheTerminalBack) {
  Launch();
  ASSERT_TRUE(tmux.WaitFor("Please press a key", kStartMs, 45)) << Screen();
  tmux.Keys({"C-c"});
  ExpectCleanExit(130);
}

// Hang-up and kill end the program through its regular way out; a crash
// gives the terminal back and then dies of its signal as before.
TEST_F(Terminal, SignalsGiveTheTerminalBack) {
  struct {
    const char* sig;
    int status;
  } cases[] = {{"HUP", 129}, {"TERM", 143}, {"SEGV", -11}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.sig);
    Tmux t;
    ASSERT_TRUE(t.Start(Program(), dir, 80, 50, {"TAKRO_SOUND=off"}));
    ASSERT_TRUE(t.WaitFor("Please press a key", kStartMs, 45));
    std::string pid = t.Display("#{pane_pid}");
    ASSERT_EQ(RunCommand({"kill", std::string("-") + c.sig, pid}, 5000), 0);
    int status = 0;
    ASSERT_TRUE(t.WaitExit(kStepMs, &status));
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(t.Display("#{alternate_on} #{mouse_any_flag}"), "0 0");
  }
}

// The start-up lines on the program's own screen, where the player looks: the banner
// for a moment, then the title by itself; without the opening book, the line that
// says so as well, until a key.
TEST_F(Terminal, StartUpLinesAreSeenOnTheProgramsScreen) {
  for (bool withBook : {true, false}) {
    SCOPED_TRACE(withBook ? "with the book" : "without the book");
    // Without it: a book that cannot be read where the program starts, which works
    // there, and no book shipped with it stands in.
    if (!withBook) {
      fs::remove(fs::path(dir) / "TAKRO.APE");
      fs::create_directory(fs::path(dir) / "TAKRO.APE");
    }
    Tmux t;
    ASSERT_TRUE(t.Start(Program(), dir, 80, 50, {"TAKRO_SOUND=off"}));
    // (The same lines stand on the terminal's normal screen before the program's comes up.)
    bool seen = false;
    for (long end = takro::testing::NowMs() + kStartMs; !seen && takro::testing::NowMs() < end;) {
      seen = t.Display("#{alternate_on}") == "1" && t.Row(3) == std::string(26, ' ') + "...TAKRO is coming...!";
      if (!seen) takro::testing::SleepMs(20);
    }
    ASSERT_TRUE(seen) << "the banner is not on the program's screen\n" << Screen(&t);
    EXPECT_EQ(t.Row(1), "Loading...");
    if (withBook) {
      EXPECT_EQ(t.Row(4), "");
      ASSERT_TRUE(t.WaitFor("Please press a key", kStepMs, 45)) << "the title comes by itself\n" << Screen(&t);
    } else {
      ASSERT_TRUE(t.WaitFor("--- Press a key ---", kStepMs)) << Screen(&t);
      EXPECT_EQ(t.Row(4), "File delle aperture NON trovato!");
      takro::testing::SleepMs(2500);
      EXPECT_EQ(t.Row(4), "File delle aperture NON trovato!") << "gone without a key";
      t.Keys({"x"});
      ASSERT_TRUE(t.WaitFor("Please press a key", kStepMs, 45)) << Screen(&t);
    }
  }
}

// Named pipes under the names of the data files: the program opens none of
// them, so nothing waits at "Loading..."; the opening file counts as missing,
// and at the end the results file is left as it was, with a line that says so.
TEST_F(Terminal, DataFilesThatAreNamedPipesAreNotWaitedFor) {
  fs::remove(fs::path(dir) / "TAKRO.APE");
  for (const char* name : {"TAKRO.APE", "TAKRO.LIB", "TAKRO.REC"})
    ASSERT_EQ(mkfifo((fs::path(dir) / name).c_str(), 0644), 0) << name;
  Launch();
  // The opening file counts as missing: the program's screen says so and waits for a key.
  ASSERT_TRUE(tmux.WaitFor("--- Press a key ---", kStartMs)) << Screen();
  EXPECT_EQ(tmux.Row(4), "File delle aperture NON trovato!");
  tmux.Keys({"x"});
  ASSERT_NO_FATAL_FAILURE(ToOptions());
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("TAKRO.REC could not be read: left as it was", kStepMs, 50)) << Screen();
  ASSERT_TRUE(tmux.WaitFor("--- Press a key ---", kStepMs, 41)) << Screen();
  tmux.Keys({"x"});
  ExpectCleanExit(0);
  EXPECT_TRUE(tmux.WaitFor("File delle aperture NON trovato!", 1000)) << Screen();
  for (const char* name : {"TAKRO.APE", "TAKRO.LIB", "TAKRO.REC"})
    EXPECT_TRUE(fs::is_fifo(fs::path(dir) / name)) << name << " was replaced";
}

// Ctrl-Z from a shell with job control: the shell gets a normal terminal, and
// the screen comes back whole on fg.
TEST_F(Terminal, SuspendAndResume) {
  if (!fs::exists("/bin/bash")) GTEST_SKIP() << "no bash for job control";
  ASSERT_TRUE(tmux.Start("/bin/bash --norc --noprofile -i", dir, 80, 50, {"TAKRO_SOUND=off", "PS1=$ "}));
  tmux.Type(Program());
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Please press a key", kStartMs, 45)) << Screen();
  tmux.Keys({"C-z"});
  ASSERT_TRUE(tmux.WaitFor("Stopped", kStepMs)) << Screen();
  EXPECT_EQ(tmux.Display("#{alternate_on} #{mouse_any_flag}"), "0 0");
  tmux.Type("fg");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Please press a key", kStepMs, 45)) << Screen();
  EXPECT_TRUE(tmux.WaitFor("-  Zandrovics Presents...  -", kStepMs, 6)) << Screen();
  EXPECT_EQ(tmux.Display("#{alternate_on} #{mouse_any_flag}"), "1 1");
  tmux.Keys({"x"});
  EXPECT_TRUE(tmux.WaitFor("* TAKRO   -   Options *", kStepMs, 7)) << Screen();
}

// The program started from a shell on the pane, as a user starts it: the shell
// notes the terminal's modes (stty -a) before and after, and the program's exit
// status. The shell itself lives through Ctrl-C and Ctrl-\ sent to the pane.
class ShellTerminal : public Terminal {
 protected:
  Tmux* pane = &tmux;  // each case of a table on a server of its own

  // limits: shell commands run before the program, for it alone.
  void LaunchFromShell(const std::string& limits = "") {
    const std::string script = "trap : INT QUIT; stty -a > before.txt; (" + limits + " exec " + Program() +
                               "); echo $? > status.txt; stty -a > after.txt; read line";
    ASSERT_TRUE(pane->Start("/bin/sh -c '" + script + "'", dir, 80, 50, {"TAKRO_SOUND=off"}));
    ASSERT_TRUE(pane->WaitFor("Please press a key", kStartMs, 45)) << PaneText();
  }
  // The program's process: the shell's one child.
  pid_t ProgramPid() {
    const std::string sh = pane->Display("#{pane_pid}");
    std::string children = Read("/proc/" + sh + "/task/" + sh + "/children");
    return static_cast<pid_t>(std::atol(children.c_str()));
  }
  // Whether the pane's terminal has output flow control on now.
  bool PaneFlowControl() {
    int fd = open(pane->Display("#{pane_tty}").c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    bool got = fd >= 0 && tcgetattr(fd, &t) == 0;
    if (fd >= 0) close(fd);
    EXPECT_TRUE(got) << "the pane's terminal could not be asked";
    return (t.c_iflag & IXON) != 0;
  }
  // After the program has ended: its status, and every mode of the terminal,
  // the screen, the cursor and the mouse as they were before it started.
  // The shell waits for a line at the end, so that the pane is still its own.
  void ExpectTerminalAsBefore(int status) {
    int waited = 0;
    for (; waited < kStepMs && !fs::exists(dir + "/after.txt"); waited += 50) usleep(50 * 1000);
    ASSERT_LT(waited, kStepMs) << "the program did not end\n" << PaneText();
    usleep(100 * 1000);  // stty has finished writing
    EXPECT_EQ(Read(dir + "/status.txt"), std::to_string(status) + "\n");
    const std::string before = Read(dir + "/before.txt");
    EXPECT_NE(before.find(" echo "), std::string::npos) << before;
    EXPECT_EQ(Read(dir + "/after.txt"), before);
    EXPECT_EQ(pane->Display("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
    pane->Keys({"C-j"});  // a line end even on a terminal left raw
    int shell = -1;
    ASSERT_TRUE(pane->WaitExit(kStepMs, &shell)) << PaneText();
    EXPECT_EQ(shell, 0) << "the shell did not run to its end";
  }
  std::string PaneText() {
    std::string s = "pane:\n";
    for (auto& r : pane->Capture()) s += r + "\n";
    return s;
  }
  static std::string Read(const std::string& path) {
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
      fclose(f);
    }
    return text;
  }
};

// Every signal that ends the program, from a key or from kill, gives the
// terminal back first: echo and line editing on, flow control as it was, the
// normal screen, the cursor shown and no mouse reporting.
TEST_F(ShellTerminal, EverySignalThatEndsTheProgramGivesTheTerminalBack) {
  struct {
    const char* name;
    const char* key;  // sent to the pane; else the signal by kill
    int sig;
    int status;       // as the shell reports it
  } cases[] = {
      {"Ctrl-C", "C-c", SIGINT, 130},   {"Ctrl-\\", "C-\\", SIGQUIT, 131}, {"HUP", nullptr, SIGHUP, 129},
      {"TERM", nullptr, SIGTERM, 143},  {"QUIT", nullptr, SIGQUIT, 131},       {"USR1", nullptr, SIGUSR1, 138},
      {"USR2", nullptr, SIGUSR2, 140},  {"ALRM", nullptr, SIGALRM, 142},       {"PIPE", nullptr, SIGPIPE, 141},
      {"RTMIN", nullptr, SIGRTMIN, 128 + SIGRTMIN}, {"SEGV", nullptr, SIGSEGV, 139},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* f : {"/status.txt", "/before.txt", "/after.txt"}) fs::remove(dir + f);
    Tmux own;
    pane = &own;
    ASSERT_NO_FATAL_FAILURE(LaunchFromShell());
    if (c.key) {
      pane->Keys({c.key});
    } else {
      pid_t pid = ProgramPid();
      ASSERT_GT(pid, 0);
      ASSERT_EQ(kill(pid, c.sig), 0);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTerminalAsBefore(c.status));
  }
}

// A file size limit too small for the results file: the write fails and the
// closing line says so, and the program ends through its regular way out.
TEST_F(ShellTerminal, WriteBeyondTheFileSizeLimitIsAFailedSave) {
  ASSERT_NO_FATAL_FAILURE(LaunchFromShell("ulimit -f 0;"));
  tmux.Keys({"x"});
  ASSERT_TRUE(tmux.WaitFor("* TAKRO   -   Options *", kStepMs, 7)) << Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Could not save TAKRO.REC: File too large", kStepMs, 50)) << Screen();
  ASSERT_TRUE(tmux.WaitFor("--- Press a key ---", kStepMs, 41)) << Screen();
  tmux.Keys({"x"});
  ASSERT_NO_FATAL_FAILURE(ExpectTerminalAsBefore(0));
  EXPECT_FALSE(fs::exists(fs::path(dir) / "TAKRO.REC"));
}

// Ctrl-S does not stop the program's writes to the screen while it has the
// terminal (it means nothing to the game), and flow control is back on at the end.
TEST_F(ShellTerminal, CtrlSDoesNotFreezeTheScreen) {
  ASSERT_NO_FATAL_FAILURE(LaunchFromShell());
  ASSERT_NE(Read(dir + "/before.txt").find(" ixon "), std::string::npos) << "no flow control to begin with";
  EXPECT_FALSE(PaneFlowControl()) << "flow control left on while the game runs";
  tmux.Keys({"C-s", "x"});
  ASSERT_TRUE(tmux.WaitFor("* TAKRO   -   Options *", kStepMs, 7)) << Screen();
  tmux.Keys({"C-s", "Escape"});
  ASSERT_TRUE(tmux.WaitFor("--- Press a key ---", kStepMs, 41)) << Screen();
  tmux.Keys({"C-s", "x"});
  ASSERT_NO_FATAL_FAILURE(ExpectTerminalAsBefore(0));
}

// The driver's click speaks the protocol the program switched on.
TEST(TmuxDriver, ClickUsesTheMouseProtocolOfThePane) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  struct {
    const char* mode;
    int bytes;
    const char* seen;
  } cases[] = {
      {"\\033[?1000h\\033[?1006h", 22, "1b 5b 3c 30 3b 32 32 3b 31 37 4d 1b 5b 3c 30 3b 32 32 3b 31 37 6d"},
      {"\\033[?1000h", 12, "1b 5b 4d 20 36 31 1b 5b 4d 23 36 31"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Tmux t;
    ASSERT_TRUE(t.Start("/bin/sh -c \"printf '" + std::string(c.mode) + "'; stty raw -echo; head -c " +
                            std::to_string(c.bytes) + " | od -An -tx1 | tr -s ' \\\\n' ' '; echo; echo END; sleep 5\"",
                        "/tmp"));
    bool on = false;
    for (int i = 0; i < 100 && !on; ++i) {
      on = t.Display("#{mouse_standard_flag}") == "1";
      if (!on) usleep(20000);
    }
    ASSERT_TRUE(on);
    usleep(100000);  // let stty take effect before the bytes arrive
    ASSERT_TRUE(t.Click(21, 16));
    ASSERT_TRUE(t.WaitFor("END", 5000));
    EXPECT_TRUE(t.WaitFor(c.seen, 100));
  }
}

// Runs the program on a pseudo-terminal of its own with TERM set to term (and
// its standard output sent to /dev/null when asked); everything it writes to the
// terminal in *out. Returns the exit code, -1 on a failure or timeout.
int RunOnPty(const std::string& term, bool outputToNull, std::string* out) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  std::string slave = ptsname(master);
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    int fd = open(slave.c_str(), O_RDWR);
    if (fd < 0) _exit(126);
    dup2(fd, 0);
    dup2(fd, 1);
    dup2(fd, 2);
    if (outputToNull) dup2(open("/dev/null", O_WRONLY), 1);
    setenv("TERM", term.c_str(), 1);
    unsetenv("DISPLAY");  // on a desktop the program would open its window instead
    unsetenv("WAYLAND_DISPLAY");
    execl(Program().c_str(), Program().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int waited = 0; waited < 10000; waited += 10) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 10) > 0) {
      char buf[512];
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;  // the program has closed the terminal
      out->append(buf, static_cast<std::size_t>(n));
    }
  }
  close(master);
  int status = 0;
  for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited += 10) {
    if (waited > 5000) kill(pid, SIGKILL);
    usleep(10000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Without a usable terminal the program says why in one line and fails.
TEST(NoTerminal, OneLineAndExitCodeOne) {
  if (!fs::exists(Program())) GTEST_SKIP() << "the program is not built yet";
  struct {
    const char* term;
    bool outputToNull;
    const char* says;
  } cases[] = {
      {"no-such-terminal", false, "TAKRO does not know the terminal type \"no-such-terminal\""},
      {"dumb", false, "TAKRO cannot place the cursor on a terminal of type \"dumb\""},
      {"", false, "TAKRO needs the TERM environment variable to name the terminal"},
      {"xterm-256color", true, "TAKRO needs a terminal: its standard input and output must not be redirected"},
  };
  for (auto& c : cases) {
    std::string out;
    EXPECT_EQ(RunOnPty(c.term, c.outputToNull, &out), 1) << c.says;
    EXPECT_EQ(out, std::string(c.says) + "\r\n");
  }
  std::string out;  // and with standard input not a terminal
  EXPECT_EQ(RunCommand({"/bin/sh", "-c", "env -u DISPLAY -u WAYLAND_DISPLAY " + Program() + " </dev/null 2>&1"}, 10000, &out), 1);
  EXPECT_EQ(out, "TAKRO needs a terminal: its standard input and output must not be redirected\n");
}

}  // namespace
