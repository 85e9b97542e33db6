// The built program in its window on a virtual X server: the window's pixels read back
// from the server against the painter's picture of the cells the game itself draws
// (the same keys and clicks replayed on the scripted console), real keys and clicks
// in, and the ways out.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "book/book.h"
#include "platform/cp437.h"
#include "platform/desktop/folder_choice.h"
#include "platform/game_folder.h"
#include "platform/icon.h"
#include "platform/painter.h"
#include "platform/scripted_backend.h"
#include "play/play.h"
#include "program/program.h"
#include "types/types.h"
#include "window/xserver.h"

namespace takro {
namespace {

namespace fs = std::filesystem;
using testing::Program;
using testing::XServer;

constexpr int kStartMs = 20000;  // the sanitiser build starts slowly
constexpr int kStepMs = 10000;
constexpr int W = plat::TEXT_PIXEL_W, H = plat::TEXT_PIXEL_H;

const std::string& Binary() {
  static const std::string path = TAKRO_BUILD_DIR "/takro";
  return path;
}

using Script = std::function<void(plat::ScriptedBackend&)>;

// What the game shows after the script: its own cells, and whether it shows the pointer.
struct Expected {
  plat::Screen cells;
  bool pointer = false;
};

// A 0-based rectangle of cells.
struct Cells {
  int col0, row0, col1, row1;  // inclusive
  bool has(int c, int r) const { return c >= col0 && c <= col1 && r >= row0 && r <= row1; }
};

// The picture of a screen as 0xRRGGBB pixels.
std::vector<std::uint32_t> Picture(const plat::Screen& s, bool blinkOn, int pc, int pr) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(W) * H * 4);
  plat::PaintScreen(s, blinkOn, pc, pr, rgba.data());
  std::vector<std::uint32_t> out(static_cast<std::size_t>(W) * H);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::uint32_t>(rgba[4 * i]) << 16 | rgba[4 * i + 1] << 8 | rgba[4 * i + 2];
  return out;
}

// The players' clocks on the board screen, and the seconds of thinking, tick with real time.
const std::vector<Cells> kClocks = {{50, 26, 79, 26}, {50, 40, 79, 43}};

// The places a run can be ended from outside: in a match while the board waits for the
// human's click (its clocks ticking) and while the computers think, and on the options
// screen, where nothing changes until a key comes.
enum When { BoardWaits, ComputersThink, OptionsWait };
const char* const kWhenName[] = {" while the board waits", " while the computers think", " on the options screen"};

// A results file from earlier runs.
const std::string kOldResults = [] {
  std::string rec;
  for (int i = 0; i < 28; ++i) rec += static_cast<char>(0x41 + i);
  return rec;
}();

class WindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<XServer> x;
  std::string dir;
  fs::path home;
  Program program;
  unsigned long win = 0;
  // The pointer's cell while the mouse is over the window (-1: the mouse is off it).
  int mouseCol = -1, mouseRow = -1;
  // The window's size, and the picture's scale in it. The virtual screen (1600 x 1000)
  // holds the picture twice over.
  int scale = 2, winW = 2 * W, winH = 2 * H;

  void SetUp() override {
    if (!fs::exists(Binary())) GTEST_SKIP() << "the program is not built yet";
    x = std::make_unique<XServer>();
    if (!x->ok()) GTEST_SKIP() << "no virtual X server: " << x->why();
    char tmpl[] = "/tmp/takro-window-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    fs::path book = fs::path(TAKRO_SOURCE_DIR) / "data" / "TAKRO.APE";
    if (fs::exists(book)) fs::copy_file(book, fs::path(dir) / "TAKRO.APE");
    home = fs::current_path();
    setenv("TAKRO_SEED", "7", 1);
  }
  void TearDown() override {
    plat::UseBackend(nullptr);
    if (!home.empty()) fs::current_path(home);
    if (!dir.empty()) fs::remove_all(dir);
  }

  std::vector<std::string> Env() const {
    // No leak report at the end of the sanitiser build's run: the display libraries
    // keep what they allocate until the process ends.
    return {"DISPLAY=" + x->name(), "WAYLAND_DISPLAY=", "TAKRO_SEED=7", "TAKRO_SOUND=off",
            "ASAN_OPTIONS=detect_leaks=0"};
  }

  void Launch(std::vector<std::string> args = {}) {
    std::vector<std::string> argv{Binary(), "--window"};
    argv.insert(argv.end(), args.begin(), args.end());
    ASSERT_TRUE(program.Start(argv, dir, Env()));
    win = x->FindWindow("TAKRO", kStartMs);
    ASSERT_NE(win, 0u) << "no window titled TAKRO; stderr: " << File("stderr.txt");
  }

  std::string File(const std::string& name) const {
    std::ifstream f(fs::path(dir) / name, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }

  // The same game on the scripted console, in the same folder with the same seed.
  // What the program started in dir says of the folder it keeps its files in.
  std::vector<std::string> FolderLines() const {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const auto choice = plat::desktop::ChooseFolder("", APE_FILE_NAME, [](const char* n) -> const char* {
      return std::getenv(n);
    }, Binary());
    fs::current_path(before);
    return plat::desktop::DescribeFolder(choice, {APE_FILE_NAME, LIB_FILE_NAME});
  }

  Expected Replay(const Script& script, std::vector<std::string> args = {"takro"}) {
    plat::ScriptedBackend b;
    b.idleLimit = 20;  // a polling screen waits only a moment for input that never comes
    script(b);
    ResetSharedState();
    plat::UseBackend(&b);
    plat::ResetConsole(false);
    fs::current_path(dir);
    // The lines the program itself writes of its folder, started there.
    plat::SetFolderLines(FolderLines());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    try {
      TAKROMAIN(static_cast<int>(argv.size()), argv.data());
    } catch (const plat::ScriptExhausted&) {
    } catch (const plat::ProgramExit&) {
    }
    plat::SetFolderLines({});
    fs::current_path(home);
    EXPECT_TRUE(b.scriptEmpty()) << "the game did not take all the replayed input";
    Expected e{plat::CurrentScreen(), b.pointerShown};
    plat::UseBackend(nullptr);
    return e;
  }

  void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args{"key", "--window", std::to_string(win)};
    args.insert(args.end(), keys.begin(), keys.end());
    ASSERT_TRUE(testing::Xdotool(x->name(), args));
  }
  // The mouse onto 0-based cell (col, row) of the picture.
  void MouseTo(int col, int row) {
    int ox = (winW - W * scale) / 2, oy = (winH - H * scale) / 2;
    ASSERT_TRUE(testing::Xdotool(x->name(), {"mousemove", "--window", std::to_string(win),
                                             std::to_string(ox + (col * 9 + 4) * scale),
                                             std::to_string(oy + (row * 8 + 3) * scale)}));
    mouseCol = col;
    mouseRow = row;
  }
  void MouseOff() {
    ASSERT_TRUE(testing::Xdotool(x->name(), {"mousemove", "1590", "990"}));
    mouseCol = mouseRow = -1;
  }
  void Click(int col, int row) {
    MouseTo(col, row);
    ASSERT_TRUE(testing::Xdotool(x->name(), {"click", "--window", std::to_string(win), "1"}));
  }

  // Waits until the window shows the expected screen (either blink phase, or both by turns;
  // the pointer where the mouse is if the game shows it), cell for cell outside the cells
  // in skip and, when only is given, inside it: the picture scaled by scale in the middle
  // of the window, black around it.
  void ExpectWindowShows(const Expected& e, const std::vector<Cells>& skip = {}, const Cells* only = nullptr,
                         bool bothPhases = false) {
    int pc = e.pointer ? mouseCol : -1, pr = e.pointer ? mouseRow : -1;
    const auto on = Picture(e.cells, true, pc, pr), off = Picture(e.cells, false, pc, pr);
    int ox = (winW - W * scale) / 2, oy = (winH - H * scale) / 2;
    auto counted = [&](int px, int py) {
      int c = px / 9, r = py / 8;
      if (only && !only->has(c, r)) return false;
      for (const Cells& s : skip)
        if (s.has(c, r)) return false;
      return true;
    };
    if (bothPhases) {
      ASSERT_NE(on, off) << "nothing on this screen blinks";
    }
    bool seenOn = false, seenOff = false;
    std::string why;
    long deadline = testing::NowMs() + kStepMs;
    do {
      int w = 0, h = 0;
      std::vector<std::uint32_t> shot;
      if (!x->Capture(win, w, h, shot)) {
        why = "the window cannot be read";
      } else if (w != winW || h != winH) {
        why = "the window is " + std::to_string(w) + " x " + std::to_string(h);
      } else {
        bool matchOn = true, matchOff = true;
        int badX = -1, badY = -1;
        for (int y = 0; y < h && (matchOn || matchOff); ++y)
          for (int xx = 0; xx < w; ++xx) {
            int px = xx - ox, py = y - oy;
            std::uint32_t got = shot[static_cast<std::size_t>(y) * w + xx];
            if (px < 0 || py < 0 || px >= W * scale || py >= H * scale) {
              if (got != 0) matchOn = matchOff = false, badX = xx, badY = y;
              continue;
            }
            px /= scale;
            py /= scale;
            if (!counted(px, py)) continue;
            std::size_t i = static_cast<std::size_t>(py) * W + px;
            if (got != on[i]) matchOn = false;
            if (got != off[i]) matchOff = false;
            if (!matchOn && !matchOff && badX < 0) badX = xx, badY = y;
          }
        seenOn |= matchOn;
        seenOff |= matchOff;
        if (bothPhases ? seenOn && seenOff : matchOn || matchOff) return;
        if (matchOn || matchOff) {
          testing::SleepMs(20);
          continue;
        }
        std::ostringstream os;
        os << "window pixel (" << badX << ", " << badY << ") differs";
        if (badX >= ox && badY >= oy) {
          int c = (badX - ox) / scale / 9, r = (badY - oy) / scale / 8;
          const plat::Cell& cell = e.cells.cells[r][c];
          os << ": cell (" << c << ", " << r << ") should hold " << std::hex << int(cell.ch) << std::dec << " in "
             << int(cell.fg) << " on " << int(cell.bg) << "; game row: " << Row(e.cells, r);
        }
        why = os.str();
      }
      testing::SleepMs(20);
    } while (testing::NowMs() < deadline);
    if (bothPhases && (seenOn || seenOff)) why = seenOn ? "the blinking text never went off" : "the blinking text never showed";
    ADD_FAILURE() << why;
  }

  // Results from earlier runs in a file made long ago; its time, to see it written again.
  fs::file_time_type OldResults() {
    fs::path recFile = fs::path(dir) / "TAKRO.REC";
    {
      std::ofstream f(recFile, std::ios::binary | std::ios::trunc);
      f << kOldResults;
    }
    fs::last_write_time(recFile, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
    return fs::last_write_time(recFile);
  }
  // The results file written again whole, as at the regular exit (a match broken off is not in it).
  void ExpectResultsWrittenAgain(fs::file_time_type before) {
    fs::path recFile = fs::path(dir) / "TAKRO.REC";
    EXPECT_EQ(File("TAKRO.REC"), kOldResults);
    EXPECT_GT(fs::last_write_time(recFile), before) << "the results file was not written again";
    for (const auto& e : fs::directory_iterator(dir))
      EXPECT_FALSE(e.path().string().ends_with(".tmp~")) << "a save left half-done: " << e.path();
  }

  // Starts the program and takes it to when.
  void LaunchAndGetTo(When when) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    MouseOff();
    Keys({"space"});
    if (when == ComputersThink) {
      // Level 7 against level 7 for 255 matches: the program is thinking.
      Keys({"1", "q", "q", "q", "w", "w", "w", "p", "2", "5", "5", "Return"});
      auto options = Replay([](auto& b) {
        b.key(' ').key('1').key('q').key('q').key('q').key('w').key('w').key('w');
        b.key('p').key('2').key('5').key('5').key(plat::KEY_ENTER);
      });
      EXPECT_NE(RowWith(options.cells, "Number of Matches").find("255"), std::string::npos);
      ExpectWindowShows(options);
      Keys({"Return"});
      testing::SleepMs(1500);
    } else if (when == BoardWaits) {
      Keys({"Return"});
      ExpectWindowShows(Replay([](auto& b) { b.key(' ').key(plat::KEY_ENTER); }), kClocks);
    } else {
      ExpectWindowShows(Replay([](auto& b) { b.key(' '); }));
    }
  }

  static std::string RowWith(const plat::Screen& s, const std::string& text) {
    for (int r = 0; r < plat::ROWS; ++r)
      if (Row(s, r).find(text) != std::string::npos) return Row(s, r);
    return "";
  }
  static std::string Row(const plat::Screen& s, int r) {
    std::string t;
    for (int c = 0; c < plat::COLS; ++c) t += static_cast<char>(s.cells[r][c].ch);
    return plat::Cp437ToUtf8(t);
  }
};

TEST_F(WindowTest, ScreensKeysAndClicksAsTheGameDrawsThem) {
  Launch();
  MouseOff();
  ExpectWindowShows(Replay([](auto&) {}));  // the title screen
  Keys({"space"});
  ExpectWindowShows(Replay([](auto& b) { b.key(' '); }));  // the options
  Keys({"h"});  // a letter: Show Moves on
  auto showMoves = Replay([](auto& b) { b.key(' ').key('h'); });
  EXPECT_NE(RowWith(showMoves.cells, "Show Moves").find("On"), std::string::npos);
  ExpectWindowShows(showMoves);
  Keys({"Return"});  // Enter starts the game
  MouseTo(60, 12);
  auto board = Replay([](auto& b) { b.key(' ').key('h').key(plat::KEY_ENTER); });
  EXPECT_TRUE(board.pointer) << "the board waits for a click with the pointer shown";
  ExpectWindowShows(board, kClocks);
  Keys({"Right"});  // the keyboard cursor's marks one square to the right
  auto cursor = Replay([](auto& b) { b.key(' ').key('h').key(plat::KEY_ENTER).ext(plat::SCAN_RIGHT); });
  ASSERT_NE(std::memcmp(&cursor.cells, &board.cells, sizeof(plat::Screen)), 0) << "the arrow moves the cursor";
  ExpectWindowShows(cursor, kClocks);
  // A hint: the proposed square blinks, on and off by turns.
  Keys({"H"});
  auto hint = Replay([](auto& b) { b.key(' ').key('h').key(plat::KEY_ENTER).ext(plat::SCAN_RIGHT).key('H'); });
  ExpectWindowShows(hint, kClocks, nullptr, true);
  // A click on d3 plays Black's move there (the computer's reply cannot turn that disc).
  Click(21, 16);
  MouseOff();
  auto played = Replay([](auto& b) { b.key(' ').key('h').key(plat::KEY_ENTER).ext(plat::SCAN_RIGHT).key('H').click(21, 16); });
  const Cells d3{19, 15, 23, 18};
  bool squareChanged = false;
  for (int r = d3.row0; r <= d3.row1; ++r)
    for (int c = d3.col0; c <= d3.col1; ++c) squareChanged |= !(played.cells.cells[r][c] == board.cells.cells[r][c]);
  ASSERT_TRUE(squareChanged) << "the game puts a disc on d3";
  ExpectWindowShows(played, {}, &d3);
  // Esc ends the game: the rating panel and "Play again".
  Keys({"Escape"});
  auto ended = Replay([](auto& b) {
    b.key(' ').key('h').key(plat::KEY_ENTER).ext(plat::SCAN_RIGHT).key('H').click(21, 16).key(plat::KEY_ESC);
  });
  EXPECT_NE(Row(ended.cells, 0).find("Play again"), std::string::npos) << Row(ended.cells, 0);
  // (The computer's reply is not always the same: the board and the panel are not compared.)
  const Cells question{0, 0, 79, 0};
  ExpectWindowShows(ended, {}, &question);
}

// Without the opening book the start-up lines, the one that says so among them, stand
// in the window itself until a key; the title comes after it.
TEST_F(WindowTest, StartUpLinesWithoutTheBookStandInTheWindowUntilAKey) {
  // A book that cannot be read where the program starts: it works there, and no
  // book shipped with it stands in.
  fs::remove(fs::path(dir) / "TAKRO.APE");
  fs::create_directory(fs::path(dir) / "TAKRO.APE");
  Launch();
  MouseOff();
  auto lines = Replay([](auto&) {});
  ASSERT_EQ(Row(lines.cells, 3).substr(0, 32), "File delle aperture NON trovato!");
  ExpectWindowShows(lines);
  testing::SleepMs(2000);
  ExpectWindowShows(lines);
  Keys({"space"});
  auto title = Replay([](auto& b) { b.key(' '); });
  EXPECT_NE(RowWith(title.cells, "Please press a key"), "");
  ExpectWindowShows(title);
  std::string folder = "\n";
  for (const std::string& line : FolderLines()) folder += line + "\n";
  EXPECT_EQ(File("stdout.txt"), "Loading...\n\n" + std::string(26, ' ') + "...TAKRO is coming...!\n" +
                                    "File delle aperture NON trovato!\n" + folder);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramWithTheResultsSaved) {
  const auto before = OldResults();
  Launch({"t"});  // the tournament parameter, with the window
  MouseOff();
  Keys({"space"});
  auto options = Replay([](auto& b) { b.key(' '); }, {"takro", "t"});
  EXPECT_NE(RowWith(options.cells, "Tournament Play").find("On"), std::string::npos);
  ExpectWindowShows(options);
  Keys({"Return"});
  ExpectWindowShows(Replay([](auto& b) { b.key(' ').key(plat::KEY_ENTER); }, {"takro", "t"}), kClocks);
  ASSERT_TRUE(x->Close(win));
  int status = -1;
  ASSERT_TRUE(program.Wait(kStepMs, &status)) << "the program goes on after its window was closed";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(File("stderr.txt"), "");
  ExpectResultsWrittenAgain(before);
}

// The window carries the program's icon, as the desktop's task bar and switcher show it.
TEST_F(WindowTest, TheWindowCarriesTheProgramsIcon) {
  Launch();
  std::vector<unsigned long> icon;
  ASSERT_TRUE(x->Icon(win, icon)) << "no _NET_WM_ICON on the window";
  ASSERT_GE(icon.size(), 2u);
  const int n = static_cast<int>(icon[0]);
  ASSERT_EQ(icon[1], icon[0]);
  ASSERT_EQ(icon.size(), 2 + static_cast<std::size_t>(n) * n);
  const std::vector<std::uint8_t> want = plat::IconRgba(n);
  int wrong = 0;
  for (int i = 0; i < n * n; ++i) {
    const std::uint8_t* p = &want[static_cast<std::size_t>(4 * i)];
    const unsigned long argb = 0xFF000000ul | static_cast<unsigned long>(p[0]) << 16 | p[1] << 8 | p[2];
    wrong += (icon[2 + static_cast<std::size_t>(i)] & 0xFFFFFFFFul) != argb;
  }
  EXPECT_EQ(wrong, 0) << "of " << n * n << " pixels";
  ASSERT_TRUE(x->Close(win));
  int status = -1;
  ASSERT_TRUE(program.Wait(kStepMs, &status));
  EXPECT_EQ(status, 0);
}

// The desktop knows the window for the menu entry's own (its name and icon in the task
// bar, the start-up notice ended) by the window's class, which the entry names: the
// same class also for a copy of the program under another file name.
TEST_F(WindowTest, TheWindowsClassIsTheOneTheMenuEntryNames) {
  std::ifstream entry(TAKRO_SOURCE_DIR "/packaging/org.takro.Takro.desktop");
  ASSERT_TRUE(entry) << "no menu entry in packaging/";
  std::string line, named;
  while (std::getline(entry, line))
    if (line.rfind("StartupWMClass=", 0) == 0) named = line.substr(std::strlen("StartupWMClass="));
  ASSERT_NE(named, "") << "the menu entry names no window class";
  const fs::path copy = fs::path(dir) / "othello";
  fs::copy_file(Binary(), copy);
  for (const std::string& binary : {Binary(), copy.string()}) {
    SCOPED_TRACE(binary);
    Program run;
    ASSERT_TRUE(run.Start({binary, "--window"}, dir, Env()));
    const unsigned long w = x->FindWindow("TAKRO", kStartMs);
    ASSERT_NE(w, 0u) << "no window titled TAKRO; stderr: " << File("stderr.txt");
    EXPECT_EQ(x->Class(w), named + "." + named);
    ASSERT_TRUE(x->Close(w));
    int status = -1;
    ASSERT_TRUE(run.Wait(kStepMs, &status));
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(x->WaitGone(w, kStepMs));
  }
}

// Ctrl-C in the terminal the window was started from, kill and a hang-up end the program
// as closing its window does (a match in progress broken off and not counted, the results
// file written again whole), with the signal's exit code.
TEST_F(WindowTest, SignalsEndTheProgramAsClosingTheWindowDoes) {
  struct {
    const char* name;
    int sig, status;
  } sigs[] = {{"INT", SIGINT, 130}, {"TERM", SIGTERM, 143}, {"HUP", SIGHUP, 129}};
  for (const auto& c : sigs)
    for (When when : {BoardWaits, ComputersThink, OptionsWait}) {
      SCOPED_TRACE(std::string(c.name) + kWhenName[when]);
      const auto before = OldResults();
      ASSERT_NO_FATAL_FAILURE(LaunchAndGetTo(when));
      ASSERT_TRUE(program.Signal(c.sig));
      int status = -1;
      ASSERT_TRUE(program.Wait(kStepMs, &status)) << "the program goes on after the signal";
      // (and the next case must not find this window still there)
      ASSERT_TRUE(x->WaitGone(win, kStepMs));
      EXPECT_EQ(status, c.status) << "(a negative status: killed by that signal)";
      EXPECT_EQ(File("stderr.txt"), "");
      ExpectResultsWrittenAgain(before);
    }
}

// The display going away (the X server's end stands for an SSH connection or a desktop
// session that ends) ends the program as closing its window does, with one line on
// standard error and the exit code of a hang-up.
TEST_F(WindowTest, ALostDisplayEndsTheProgramAsClosingTheWindowDoes) {
  for (When when : {BoardWaits, ComputersThink, OptionsWait}) {
    SCOPED_TRACE(kWhenName[when]);
    if (!x) x = std::make_unique<XServer>();
    ASSERT_TRUE(x->ok()) << x->why();
    const auto before = OldResults();
    ASSERT_NO_FATAL_FAILURE(LaunchAndGetTo(when));
    x->Kill();
    x.reset();
    int status = -1;
    ASSERT_TRUE(program.Wait(kStepMs, &status)) << "the program goes on without its display";
    EXPECT_EQ(status, 129) << "(a negative status: killed by that signal)";
    EXPECT_EQ(File("stderr.txt"), "TAKRO: the display is gone; the game ends as when its window is closed\n");
    ExpectResultsWrittenAgain(before);
  }
}

// A second request ends the program at once. Here the first (Ctrl-C) is held up on its
// way out by the line that says the results file could not be read (a named pipe has its
// name), and kill meanwhile ends the program with its own exit code, the pipe left as it was.
TEST_F(WindowTest, ASecondSignalEndsTheProgramAtOnce) {
  fs::path recFile = fs::path(dir) / "TAKRO.REC";
  ASSERT_EQ(mkfifo(recFile.c_str(), 0644), 0);
  Launch();
  MouseOff();
  Keys({"space", "Return"});
  ExpectWindowShows(Replay([](auto& b) { b.key(' ').key(plat::KEY_ENTER); }), kClocks);
  ASSERT_TRUE(program.Signal(SIGINT));
  ASSERT_TRUE(x->WaitGone(win, kStepMs)) << "the window stays after Ctrl-C";
  ASSERT_TRUE(program.Signal(SIGTERM));
  int status = -1;
  ASSERT_TRUE(program.Wait(kStepMs, &status));
  EXPECT_EQ(status, 143) << "130: the second signal waited for the first one's way out";
  EXPECT_TRUE(fs::is_fifo(recFile));
}

TEST_F(WindowTest, ScaledByWholeFactorsAndLetterboxed) {
  Launch();
  MouseOff();
  auto title = Replay([](auto&) {});
  ExpectWindowShows(title);
  // 1400 x 700 holds the picture once (720 x 400), with black bands of 340 and 150.
  ASSERT_TRUE(testing::Xdotool(x->name(), {"windowsize", std::to_string(win), "1400", "700"}));
  scale = 1;
  winW = 1400;
  winH = 700;
  ExpectWindowShows(title);
}

// Without a display: --window says so in one line and ends with 2; without --window the
// terminal is tried (here there is none either). Nothing else reaches the terminal.
TEST(WindowChoice, WithoutADisplay) {
  if (!fs::exists(Binary())) GTEST_SKIP() << "the program is not built yet";
  struct Case {
    std::vector<std::string> args, env;
    int status;
    std::string starts;
  } cases[] = {
      {{"--window"}, {"DISPLAY=", "WAYLAND_DISPLAY="}, 2, "TAKRO cannot open its window: "},
      {{"--window", "T"}, {"DISPLAY=", "WAYLAND_DISPLAY=takro-none", "XDG_RUNTIME_DIR="}, 2, "TAKRO cannot open its window: "},
      {{"--window"}, {"DISPLAY=:32001", "WAYLAND_DISPLAY="}, 2, "TAKRO cannot open its window: "},
      {{}, {"DISPLAY=", "WAYLAND_DISPLAY=takro-none", "XDG_RUNTIME_DIR="}, 1, "TAKRO needs a terminal"},
      {{"--terminal"}, {"DISPLAY=:32001"}, 1, "TAKRO needs a terminal"},
  };
  char tmpl[] = "/tmp/takro-nodisplay-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  for (const Case& c : cases) {
    std::vector<std::string> argv{Binary()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::vector<std::string> env = c.env;
    env.push_back("TAKRO_SOUND=off");
    env.push_back("ASAN_OPTIONS=detect_leaks=0");  // the display libraries' own leftovers
    Program p;
    ASSERT_TRUE(p.Start(argv, tmpl, env));
    int status = -1;
    ASSERT_TRUE(p.Wait(kStepMs, &status));
    std::ifstream out(fs::path(tmpl) / "stdout.txt"), err(fs::path(tmpl) / "stderr.txt");
    std::stringstream o, e;
    o << out.rdbuf();
    e << err.rdbuf();
    std::string what = c.args.empty() ? "(no parameter)" : c.args[0], errors = e.str();
    EXPECT_EQ(status, c.status) << what;
    EXPECT_EQ(o.str(), "") << what;
    EXPECT_EQ(errors.rfind(c.starts, 0), 0u) << what << ": " << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << what << ": " << errors;
  }
  fs::remove_all(tmpl);
}

}  // namespace
}  // namespace takro
