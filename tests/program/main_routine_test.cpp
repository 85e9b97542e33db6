#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "book/book.h"
#include "comp/comp.h"
#include "platform/console.h"
#include "platform/game_folder.h"
#include "play/play.h"
#include "program/program.h"
#include "support/fixture.h"

namespace takro {
namespace {

namespace fs = std::filesystem;
using testing::GameTest;

// The scripted console that also keeps the picture shown while "Play again" waits.
struct WatchingBackend : plat::ScriptedBackend {
  std::optional<plat::Screen> atPlayAgain;
  // When a screen without the start-up lines was first shown, on the scripted clock.
  long linesGoneAtMs = -1;
  void present(const plat::Screen& s, bool force) override {
    ScriptedBackend::present(s, force);
    const std::string loading = "Loading...";
    if (force && linesGoneAtMs < 0 && !std::equal(loading.begin(), loading.end(), &s.cells[0][0],
                                                  [](char c, const plat::Cell& cell) { return cell.ch == c; }))
      linesGoneAtMs = nowMs();
    const std::string ask = "Play again? [Y/n] ";
    for (std::size_t i = 0; i < ask.size(); ++i)
      if (s.cells[0][i].ch != static_cast<std::uint8_t>(ask[i])) return;
    if (force) atPlayAgain = s;
  }
};

const std::string kBanner = "Loading...\n\n" + std::string(26, ' ') + "...TAKRO is coming...!\n";

// Without the opening book the start-up lines say so and wait for a key: the
// first key of every script here.
constexpr std::uint8_t kPastStartLines = ' ';

// The whole program on the scripted console, run in an empty folder of its own
// (no book files; the results file is written there).
class MainRoutineTest : public GameTest {
 protected:
  fs::path old, dir;
  WatchingBackend wb;
  void SetUp() override {
    GameTest::SetUp();
    plat::UseBackend(&wb);
    plat::ResetConsole(false);  // the program starts before any screen mode
    old = fs::current_path();
    dir = fs::temp_directory_path() / ("takro_main_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(old);
    fs::remove_all(dir);
    GameTest::TearDown();
  }
  int Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return TAKROMAIN(static_cast<int>(argv.size()), argv.data());
  }
};

TEST_F(MainRoutineTest, OneBrokenOffMatchAndNoMoreGames) {
  // Title, start from the options, Esc on the human's first turn, no more games,
  // a key for the closing screen. "Play again" waits behind the match's polls.
  wb.key(kPastStartLines).key(' ').key(plat::KEY_ENTER).key(plat::KEY_ESC);
  wb.after(1000000000).key('n').key(' ');
  EXPECT_EQ(Run({"takro"}), 0);
  EXPECT_TRUE(wb.scriptEmpty());
  EXPECT_EQ(wb.plain.substr(0, kBanner.size()), kBanner);
  EXPECT_EQ(wb.plain.find(" -  "), std::string::npos) << "no summary after a single match";
  EXPECT_EQ(wb.screenStarts, 1);
  EXPECT_FALSE(wb.screenStarted) << "the start mode is restored";
  EXPECT_EQ(fs::file_size("TAKRO.REC"), 28u);
  EXPECT_EQ(KEYCURR[1], 1);
  EXPECT_EQ(KEYCURR[2], 1);
  // While "Play again" waits: the question in yellow on red, and the rating
  // panel of the human's match below it.
  ASSERT_TRUE(wb.atPlayAgain.has_value());
  const plat::Screen& shot = *wb.atPlayAgain;
  EXPECT_EQ(shot.at(1, 1).fg, plat::YELLOW);
  EXPECT_EQ(shot.at(1, 1).bg, plat::RED);
  EXPECT_EQ(shot.at(15, 22).ch, 0xD5);  // the panel's top-left corner
  EXPECT_EQ(shot.at(15, 22).bg, plat::BLUE);
}

// The start-up lines come back on the program's own screen before the title: with
// the opening book, the banner alone for a moment of the clock and no key taken;
// without it, the line that says so too, until a key.
TEST_F(MainRoutineTest, StartUpLinesAreShownOnTheScreenBeforeTheTitle) {
  const fs::path book = fs::path(TAKRO_SOURCE_DIR) / "data" / "TAKRO.APE";
  if (!fs::exists(book)) GTEST_SKIP() << "no opening book in the source tree";
  for (bool withBook : {true, false}) {
    SCOPED_TRACE(withBook ? "with the book" : "without the book");
    ResetSharedState();
    plat::ResetConsole(false);
    fs::remove("TAKRO.APE");
    if (withBook) fs::copy_file(book, "TAKRO.APE");
    wb.clearScript();
    wb.keepShown = true;
    wb.shownScreens.clear();
    if (!withBook) wb.key(kPastStartLines);
    wb.key(' ').key(plat::KEY_ESC).key(' ');  // title, halt from the options, closing screen
    const long start = wb.nowMs();
    EXPECT_THROW(Run({"takro"}), plat::ProgramExit);
    EXPECT_TRUE(wb.scriptEmpty());
    ASSERT_FALSE(wb.shownScreens.empty());
    const plat::Screen& first = wb.shownScreens.front();
    auto row = [&](int y) {
      std::string t;
      for (int x = 1; x <= plat::COLS; ++x) t += static_cast<char>(first.at(x, y).ch);
      return t.substr(0, t.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(row(1), "Loading...");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(3), std::string(26, ' ') + "...TAKRO is coming...!");
    EXPECT_EQ(first.at(1, 1).fg, plat::LIGHTGRAY);
    EXPECT_EQ(first.at(1, 1).bg, plat::BLACK);
    if (withBook) {
      EXPECT_EQ(row(4), "");
      EXPECT_GE(wb.nowMs() - start, 1000) << "the banner is there long enough to be read";
    } else {
      EXPECT_EQ(row(4), "File delle aperture NON trovato!");
      EXPECT_EQ(row(5), "");
      EXPECT_EQ(row(6), std::string(52, ' ') + "--- Press a key ---");
    }
    // The lines written to standard output as before, once.
    EXPECT_EQ(wb.plain, kBanner + (withBook ? "" : "File delle aperture NON trovato!\n"));
    wb.plain.clear();
  }
  fs::remove("TAKRO.APE");
}

// The lines of the folders stay up long enough to be read when they tell the player
// something (the per-user folder, the book read from elsewhere), unless a key or a
// click ends them sooner (a key then also passes the title, as keys typed during the
// banner always have); the plain lines of the folder TAKRO started in, with its
// book, go by as quickly as the banner alone.
TEST_F(MainRoutineTest, FolderLinesThatTellSomethingStayUpToBeRead) {
  const fs::path book = fs::path(TAKRO_SOURCE_DIR) / "data" / "TAKRO.APE";
  if (!fs::exists(book)) GTEST_SKIP() << "no opening book in the source tree";
  fs::copy_file(book, "TAKRO.APE");
  const std::vector<std::string> perUser = {
      "Files: /home/ann/.local/share/takro", "  the per-user folder, as TAKRO.APE is not in the folder TAKRO started in",
      "  made at the first start", "TAKRO.APE read from /usr/share/takro until the folder has its own"};
  const std::vector<std::string> plain = {"Files: /home/ann/othello",
                                          "  the folder TAKRO started in, which holds TAKRO.APE"};
  struct Case {
    const char* what;
    const std::vector<std::string>* lines;
    bool toRead;
    long firstKeyPolls;  // polls before the first key comes (a poll is about 5 ms here)
    bool click;          // a click comes first
    long atLeastMs, atMostMs;
  } cases[] = {
      {"per-user folder, no key", &perUser, true, 100000, false, 6000, 12000},
      {"per-user folder, a key at once", &perUser, true, 200, false, 0, 1500},
      {"per-user folder, a click at once", &perUser, true, 200, true, 0, 1500},
      {"the folder it started in", &plain, false, 100000, false, 1000, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSharedState();
    plat::ResetConsole(false);
    plat::SetFolderLines(*c.lines, c.toRead);
    wb.clearScript();
    wb.linesGoneAtMs = -1;
    wb.after(c.firstKeyPolls);
    if (c.click) wb.click(0, 0);
    wb.key(' ').key(plat::KEY_ESC).key(' ');  // title, halt from the options, closing screen
    const long start = wb.nowMs();
    EXPECT_THROW(Run({"takro"}), plat::ProgramExit);
    EXPECT_TRUE(wb.scriptEmpty());
    ASSERT_GE(wb.linesGoneAtMs, 0) << "the start-up lines were never replaced";
    EXPECT_GE(wb.linesGoneAtMs - start, c.atLeastMs);
    EXPECT_LE(wb.linesGoneAtMs - start, c.atMostMs);
  }
  plat::SetFolderLines({});
  fs::remove("TAKRO.APE");
}

// An arrow pressed at the title's "Please press a key" is taken whole: its
// scan code does not reach the options screen as a letter (Right, 77, is M:
// the Mouse row; Up, 72, is H: Show Moves).
TEST_F(MainRoutineTest, ArrowOnTheTitleChangesNoOption) {
  wb.key(kPastStartLines).ext(plat::SCAN_RIGHT).key(plat::KEY_ESC).key(' ');  // title, options, closing screen
  EXPECT_THROW(Run({"takro"}), plat::ProgramExit);
  EXPECT_TRUE(wb.scriptEmpty());
  EXPECT_TRUE(MOUSEPRES);
  EXPECT_FALSE(SHOWMOSSE);
}

TEST_F(MainRoutineTest, CommandLineTournamentPreset) {
  struct Case {
    std::vector<std::string> args;
    bool tournament;
  };
  const Case cases[] = {
      {{"takro"}, false}, {{"takro", "x"}, false}, {{"takro", "t"}, true}, {{"takro", "x", "Tour"}, true}};
  for (const Case& c : cases) {
    ResetSharedState();
    plat::ResetConsole(false);
    wb.clearScript();
    wb.key(kPastStartLines).key(' ').key(plat::KEY_ESC).key(' ');  // title, halt from the options, closing screen
    try {
      Run(c.args);
      ADD_FAILURE() << "the options screen's halt ends the program";
    } catch (const plat::ProgramExit& e) {
      EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(TOURNAMENT, c.tournament) << c.args.back();
    EXPECT_EQ(TOTTIME, c.tournament ? 840 : 0) << c.args.back();
    EXPECT_EQ(LIVELLO[2], c.tournament ? 5 : 4) << c.args.back();
  }
}

TEST_F(MainRoutineTest, RunOfComputerMatchesEndsWithTheSummary) {
  // Options: Black to the computer, both at level 1, three matches, start.
  wb.key(kPastStartLines).key(' ').keys("1QQQQWWWWP").keys("3\r").key(plat::KEY_ENTER);
  wb.after(1000000000).key('n').key(' ');
  EXPECT_EQ(Run({"takro"}), 0);
  EXPECT_TRUE(wb.scriptEmpty());
  ASSERT_EQ(NPARTITE, 3);
  EXPECT_EQ(VINTE[1] + VINTE[2], 3);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(wb.plain, m, std::regex(R"((\d+) \((\d+)\)  -  (\d+) \((\d+)\)\n$)")))
      << wb.plain;
  EXPECT_EQ(std::stoi(m[1]), VINTE[1]);
  EXPECT_EQ(std::stoi(m[2]), GIRATE[1] / 3);
  EXPECT_EQ(std::stoi(m[3]), VINTE[2]);
  EXPECT_EQ(std::stoi(m[4]), GIRATE[2] / 3);
  EXPECT_GT(GIRATE[1] + GIRATE[2], 3 * 4);
  ASSERT_TRUE(wb.atPlayAgain.has_value());
  EXPECT_NE(wb.atPlayAgain->at(15, 22).ch, 0xD5) << "no rating panel without a human player";
}

// Every group of run state goes back to its program-start value at once.
TEST_F(MainRoutineTest, ResetPutsEveryGroupBack) {
  // The game's engine thinks once, and keeps what its search left.
  INITCAMPO(C);
  GIOCATORE = BLACK;
  BYTE X = 0, Y = 0;
  GAMETHINK(GAMEREQUEST(BLACK, Method::Search, 1), X, Y);
  ASSERT_EQ(GAMEENGINE().LastThinking().NUMM, 4);
  ASSERT_GT(GAMEENGINE().LastThinking().STATS.nodes, 0u);
  COMPUTER[1] = true;
  NPARTITE = 7;
  C(4, 4) = WHITE;
  TOT = 40;
  SITUAZIONE[3][1] = 9;
  QUANTELIB = 12;
  LIB[12].X = 5;
  LIBUNREAD = true;
  G = WHITE;
  WW = 3;
  ResetSharedState();
  EXPECT_FALSE(COMPUTER[1]);
  EXPECT_EQ(NPARTITE, 0);
  EXPECT_EQ(C, CAMPOTYPE{});
  EXPECT_EQ(TOT, 0);
  EXPECT_EQ(SITUAZIONE[3][1], 0);
  EXPECT_EQ(QUANTELIB, 0);
  EXPECT_EQ(LIB[12].X, 0);
  EXPECT_FALSE(LIBUNREAD);
  EXPECT_EQ(G, 0);
  EXPECT_EQ(WW, 0);
  EXPECT_EQ(GAMEENGINE().LastThinking().NUMM, 0);
  EXPECT_EQ(GAMEENGINE().LastThinking().TOTNOW, 0);
  EXPECT_EQ(GAMEENGINE().LastThinking().STATS.nodes, 0u);
}

// What one run of the program shows: a fingerprint of every screen it sent, in
// order, and the moves of its last match.
struct RunRecord {
  std::vector<std::uint64_t> screens;
  REWINDTYPE moves;
  BYTE played = 0;
  std::string plain;
};

struct RecordingBackend : plat::ScriptedBackend {
  std::vector<std::uint64_t> screens;
  void present(const plat::Screen& s, bool force) override {
    ScriptedBackend::present(s, force);
    if (!force) return;
    std::uint64_t h = 1469598103934665603ULL;
    for (const auto& row : s.cells)
      for (const plat::Cell& c : row) h = (h ^ (c.ch | c.fg << 8 | c.bg << 12 | c.blink << 15)) * 1099511628211ULL;
    screens.push_back(h);
  }
};

// Three matches of the computer against itself at level 1, each to the end
// through the solver, then no more games.
RunRecord PlayOneRun() {
  RecordingBackend rb;
  plat::UseBackend(&rb);
  plat::ResetConsole(false);
  rb.key(kPastStartLines).key(' ').keys("1QQQQWWWWP").keys("3\r").key(plat::KEY_ENTER);
  rb.after(1000000000).key('n').key(' ');
  std::vector<char*> argv;
  std::string name = "takro";
  argv.push_back(name.data());
  TAKROMAIN(1, argv.data());
  fs::remove("TAKRO.REC");  // the results file is the one thing a run hands the next on purpose
  RunRecord r{rb.screens, REWIND, MOSSEPARTITA, rb.plain};
  EXPECT_TRUE(rb.scriptEmpty());
  plat::UseBackend(nullptr);
  return r;
}

TEST_F(MainRoutineTest, ASecondRunInTheSameProcessStartsAsTheFirst) {
  ::setenv("TAKRO_SEED", "4242", 1);
  const RunRecord first = PlayOneRun();
  ResetSharedState();
  const RunRecord second = PlayOneRun();
  ::unsetenv("TAKRO_SEED");
  ASSERT_GT(first.screens.size(), 20u);
  ASSERT_GT(first.played, 10);
  EXPECT_EQ(second.screens.size(), first.screens.size());
  EXPECT_TRUE(second.screens == first.screens);
  EXPECT_EQ(second.played, first.played);
  EXPECT_TRUE(second.moves.SIT == first.moves.SIT);
  EXPECT_TRUE(second.moves.ULTX == first.moves.ULTX && second.moves.ULTY == first.moves.ULTY);
  EXPECT_EQ(second.plain, first.plain);
}

}  // namespace
}  // namespace takro
