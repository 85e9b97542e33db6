// The game on a real terminal. Every change this program makes to the terminal
// (modes, alternate screen, cursor, mouse reporting, signal handlers) is made and
// undone in this one file, so that no way out leaves the terminal in a mess.
#include "platform/term/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/audio/audio.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/desktop/end_request.h"
#include "platform/desktop/host.h"
#include "platform/input_decode.h"
#include "platform/lookalike.h"
#include "platform/palette.h"

// Curses last: its macros (timeout, buttons, KEY_ENTER ...) would clash with our names.
#include <curses.h>
#include <term.h>
#undef timeout

namespace plat::term {
namespace {

constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1000l";
constexpr char kCursorOn[] = "\x1b[?25h";
constexpr long kPresentEveryMs = 40;  // at most 25 pictures a second unless forced
constexpr long kPollEveryMs = 5;      // the search asks for keys far more often than this
constexpr long kEscWaitMs = 25;       // a lone Esc is a key once nothing follows it this long
constexpr int kIdleWaitMs = 10;

volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_screenUp = 0;
volatile std::sig_atomic_t g_suspend = 0;

void writeAll(const char* s, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(STDOUT_FILENO, s, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;  // the terminal is gone: nothing more to do
    s += w;
    n -= static_cast<std::size_t>(w);
  }
}

long monoMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Mouse reporting off and the cursor shown, written straight to the terminal.
void leaveModes() {
  writeAll(kMouseOff, sizeof kMouseOff - 1);
  writeAll(kCursorOn, sizeof kCursorOn - 1);
}

// From a signal handler: the terminal given back before the program ends at once.
void giveBackNow() {
  if (g_screenUp) {
    writeAll(kMouseOff, sizeof kMouseOff - 1);
    endwin();
    leaveModes();
  }
}

void onSuspend(int) {
  g_suspend = 1;
  endreq::Wake();
}
void onResize(int) {
  g_resized = 1;
  endreq::Wake();
}

// A crash: give the terminal back, then die of the same signal as before.
void onCrash(int sig) {
  static volatile std::sig_atomic_t once = 0;
  if (!once) {
    once = 1;
    giveBackNow();
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// Ctrl-C, kill and a hang-up ask the program to end (end_request.h). Every other
// signal whose default action ends the program (Ctrl-\ among them), apart from
// the crashes below: each ends it through the same way out as Ctrl-C, unless
// someone else has taken it (a profiler its clock, a library the pipe) or
// ignores it. The real-time signals come on top.
constexpr int kOtherEndSignals[] = {
    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGIO, SIGXCPU,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// A crash or an abort: the program cannot go on.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGTRAP, SIGSYS};
// A write beyond the file size limit set on the program: ignored, so that the
// write fails and the save says so, and the game goes on.
bool g_fileSizeIgnored = false;

void installHandlers() {
  endreq::CatchRequests(giveBackNow);
  for (int s : kOtherEndSignals) endreq::AlsoCatch(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) endreq::AlsoCatch(s);
  struct sigaction old{};
  if (sigaction(SIGXFSZ, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_DFL) {
    std::signal(SIGXFSZ, SIG_IGN);
    g_fileSizeIgnored = true;
  }
  endreq::CatchUnlessIgnored(SIGTSTP, onSuspend);
  struct sigaction sa{};
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no restart: a waiting poll or sleep wakes up and sees the flag
  sa.sa_handler = onResize;
  sigaction(SIGWINCH, &sa, nullptr);
  sa.sa_handler = onCrash;
  sa.sa_flags = SA_RESETHAND;
  for (int s : kCrashSignals) sigaction(s, &sa, nullptr);
}

void defaultHandlers() {
  struct sigaction old{};
  endreq::Release();
  if (g_fileSizeIgnored) std::signal(SIGXFSZ, SIG_DFL);
  g_fileSizeIgnored = false;
  if (sigaction(SIGTSTP, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) std::signal(SIGTSTP, SIG_DFL);
  for (int s : kCrashSignals) std::signal(s, SIG_DFL);
  std::signal(SIGWINCH, SIG_DFL);
}

// Ctrl-S would stop every write to the screen, and the program with it, until
// Ctrl-Q: while the game has the terminal both come in as keys, which mean
// nothing to it. The terminal's own setting comes back with its other modes
// when the screen ends.
void flowControlOff() {
  termios t{};
  if (tcgetattr(STDOUT_FILENO, &t) != 0 || !(t.c_iflag & IXON)) return;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON);
  if (tcsetattr(STDOUT_FILENO, TCSADRAIN, &t) == 0) def_prog_mode();  // kept after a suspend too
}

[[noreturn]] void hangUp() { throw ProgramExit{128 + SIGHUP}; }

// Gives the terminal back if the process ends by exit() while the screen is up.
void (*g_restoreAtExit)() = nullptr;
void restoreAtExit() {
  if (g_restoreAtExit) g_restoreAtExit();
}

class TermBackend final : public desktop::DesktopBackend {
 public:
  TermBackend(std::unique_ptr<SpeakerSink> speaker, bool unicode)
      : speaker_(std::move(speaker)), unicode_(unicode) {}
  ~TermBackend() override { restore(); }

  void startScreen() override {
    if (up_) return;
    if (!scr_) {
      scr_ = newterm(nullptr, stdout, stdin);
      if (!scr_) throw std::runtime_error("cannot start the screen on this terminal");
      set_term(scr_);
      colors_ = 0;
      if (has_colors() && start_color() == OK) colors_ = COLORS;
      cbreak();
      noecho();
      nonl();
      intrflush(stdscr, FALSE);
      keypad(stdscr, FALSE);  // the keys are decoded here, not by curses
      meta(stdscr, TRUE);
      leaveok(stdscr, TRUE);
      flowControlOff();
      installHandlers();  // ours, not the ones curses may have put in
    } else {
      reset_prog_mode();
    }
    clear();
    refresh();  // onto the full screen first: the modes below belong to it
    curs_set(0);
    refresh();
    std::fflush(stdout);
    writeAll(kMouseOn, sizeof kMouseOn - 1);
    getmaxyx(stdscr, height_, width_);
    up_ = true;
    g_screenUp = 1;
    shadowValid_ = false;
    dec_ = InputDecoder();
    fitOrWait();
  }

  void endScreen() override {
    if (!up_) return;
    writeAll(kMouseOff, sizeof kMouseOff - 1);
    curs_set(1);
    endwin();
    std::fflush(stdout);
    // Some terminals keep modes per screen: repeat on the normal one.
    leaveModes();
    up_ = false;
    g_screenUp = 0;
  }

  // Gives the terminal back as it was; safe to call more than once.
  void restore() {
    endScreen();
    if (scr_) {
      delscreen(scr_);
      scr_ = nullptr;
    }
    std::fflush(stdout);
  }

  void present(const Screen& s, bool force) override {
    last_ = &s;
    if (!up_) return;
    checkResize();
    long now = monoMs();
    if (!force && shadowValid_ && now - lastPresentMs_ < kPresentEveryMs) return;
    lastPresentMs_ = now;
    draw(s);
  }

  void pump(std::deque<InputEvent>& out, int timeoutMs) override {
    checkStop();
    checkResize();
    if (timeoutMs == 0) {
      long now = monoMs();
      if (now - lastPollMs_ >= kPollEveryMs) {
        lastPollMs_ = now;
        if (wait(0) > 0) readInput();
        escTimeout(monoMs());
      }
      drain(out);
      return;
    }
    long deadline = timeoutMs > 0 ? monoMs() + timeoutMs : 0;
    for (;;) {
      drain(out);
      if (!out.empty()) return;
      checkStop();
      checkResize();
      int ms = -1;
      if (timeoutMs > 0) {
        long left = deadline - monoMs();
        if (left <= 0) return;
        ms = static_cast<int>(left);
      }
      if (dec_.pending() && (ms < 0 || ms > kEscWaitMs)) ms = static_cast<int>(kEscWaitMs);
      int r = wait(ms);
      if (r > 0)
        readInput();
      else if (r == 0 && dec_.pending())
        dec_.timeout();
    }
  }

  void idle(std::deque<InputEvent>& out) override {
    checkStop();
    checkResize();
    if (wait(kIdleWaitMs) > 0) readInput();
    lastPollMs_ = monoMs();
    escTimeout(lastPollMs_);
    drain(out);
    checkStop();
  }

  ClockTime now() override {
    return clock_.now();
  }

  void sleepMs(unsigned ms) override {
    checkStop();
    // Waits that follow one another closely (the notes of a sound effect) run
    // to chained deadlines, so the time spent between them does not add up.
    timespec end = preciseNow();
    if (chained_) {
      long sinceUs = (end.tv_sec - lastEnd_.tv_sec) * 1000000L + (end.tv_nsec - lastEnd_.tv_nsec) / 1000;
      if (sinceUs >= 0 && sinceUs < 20000) end = lastEnd_;
    }
    end.tv_sec += ms / 1000;
    end.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (end.tv_nsec >= 1000000000L) {
      end.tv_sec += 1;
      end.tv_nsec -= 1000000000L;
    }
    for (;;) {
      timespec now = preciseNow();
      long leftUs = (end.tv_sec - now.tv_sec) * 1000000L + (end.tv_nsec - now.tv_nsec) / 1000;
      if (leftUs <= 0) break;
      if (sleepUs(leftUs)) {
        checkStop();
        checkResize();
      }
    }
    lastEnd_ = end;
    chained_ = true;
    checkStop();
  }

  SpeakerSink& speaker() override { return *speaker_; }

 private:
  std::unique_ptr<SpeakerSink> speaker_;
  timespec lastEnd_{};   // where the last wait ended
  bool chained_ = false;
  bool unicode_;
  SCREEN* scr_ = nullptr;
  bool up_ = false;
  int colors_ = 0;
  int width_ = 0, height_ = 0;
  const Screen* last_ = nullptr;  // the picture to repaint after a resize
  Screen shadow_;                 // what the terminal shows now
  bool shadowValid_ = false;
  long lastPresentMs_ = 0;
  long lastPollMs_ = -1000;
  long lastByteMs_ = 0;
  InputDecoder dec_;
  short pairs_[16][8] = {};  // curses colour pair of each PC colour pair, 0 not yet made
  short nextPair_ = 1;
  desktop::LocalClock clock_;

  void checkStop() {
    if (int s = endreq::Requested()) throw ProgramExit{128 + s};
    if (g_suspend) suspend();
  }

  // Ctrl-Z: the terminal goes back to the shell while we are stopped, and the
  // screen comes back whole when we are continued.
  void suspend() {
    g_suspend = 0;
    bool wasUp = up_;
    if (wasUp) endScreen();
    std::signal(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);  // stopped here until continued
    installHandlers();
    if (wasUp) {
      startScreen();
      g_resized = 1;  // the terminal may have changed size meanwhile
      checkResize();
    }
  }

  // 1 input is waiting, 0 none came in ms milliseconds, -1 a signal came.
  static int wait(int ms) {
    pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {endreq::WakeFd(), POLLIN, 0}};
    int r = ::poll(p, 2, ms);
    if (r < 0) return -1;
    if (r == 0) return 0;
    if (p[1].revents) {
      endreq::DrainWake();
      return -1;
    }
    if (!(p[0].revents & POLLIN)) hangUp();  // POLLHUP / POLLERR: the terminal went away
    return 1;
  }

  static timespec preciseNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts;
  }

  // Sleeps up to us microseconds; true when a signal cut it short.
  static bool sleepUs(long us) {
    pollfd p{endreq::WakeFd(), POLLIN, 0};
    timespec t{static_cast<time_t>(us / 1000000), (us % 1000000) * 1000L};
    int r = ::ppoll(&p, 1, &t, nullptr);
    if (r > 0) endreq::DrainWake();
    return r != 0;
  }

  void readInput() {
    char buf[512];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) return;
      hangUp();
    }
    if (n == 0) hangUp();
    lastByteMs_ = monoMs();
    dec_.feed(buf, static_cast<std::size_t>(n));
  }

  void escTimeout(long now) {
    if (dec_.pending() && now - lastByteMs_ >= kEscWaitMs) dec_.timeout();
  }

  void drain(std::deque<InputEvent>& out) {
    InputEvent e;
    while (dec_.next(e)) out.push_back(e);
  }

  bool fits() const { return width_ >= COLS && height_ >= ROWS; }

  // The terminal's size now, and curses told of it.
  void readSize() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      resizeterm(ws.ws_row, ws.ws_col);
      height_ = ws.ws_row;
      width_ = ws.ws_col;
    }
  }

  void checkResize() {
    if (!g_resized || !up_) return;
    g_resized = 0;
    readSize();
    clear();
    shadowValid_ = false;
    if (fits()) {
      if (last_) draw(*last_);
      else refresh();
    } else {
      fitOrWait();
    }
  }

  // On a terminal too small for the screen: say so and wait, reading and
  // throwing away keys, until it is made big enough; then paint it all again.
  void fitOrWait() {
    if (fits()) return;
    dec_ = InputDecoder();
    int shownW = -1, shownH = -1;
    while (!fits()) {
      if (width_ != shownW || height_ != shownH) {
        shownW = width_;
        shownH = height_;
        std::string msg = "TAKRO needs a terminal of at least 80 x 50; this one is " + std::to_string(width_) +
                          " x " + std::to_string(height_);
        erase();
        attrset(A_NORMAL);
        mvaddnstr(0, 0, msg.c_str(), static_cast<int>(msg.size()));
        refresh();
      }
      checkStop();
      int r = wait(-1);
      if (r > 0) {
        char buf[256];
        ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) hangUp();
      }
      checkStop();
      if (g_resized) {
        g_resized = 0;
        readSize();
      }
    }
    clear();
    shadowValid_ = false;
    if (last_) draw(*last_);
    else refresh();
  }

  short pairFor(int fg, int bg, attr_t& attr) {
    TermColor t = MapPcColor(fg, bg, colors_);
    if (t.bold) attr |= A_BOLD;
    if (t.reverse) attr |= A_REVERSE;
    if (colors_ < 8) return 0;
    // Below 16 colours the bright half differs only by bold: it shares the pair.
    short& p = pairs_[colors_ >= 16 ? fg & 15 : fg & 7][bg & 7];
    if (p == 0) {
      if (nextPair_ >= COLOR_PAIRS) return 0;  // out of pairs: the terminal's own colours
      init_pair(nextPair_, t.fg, t.bg);
      p = nextPair_++;
    }
    return p;
  }

  void drawCell(int x, int y, const Cell& c) {
    attr_t attr = c.blink ? A_BLINK : A_NORMAL;
    short pair = pairFor(c.fg, c.bg, attr);
    if (unicode_) {
      wchar_t wc[2] = {static_cast<wchar_t>(Cp437ToUnicode(c.ch)), 0};
      cchar_t cc;
      setcchar(&cc, wc, attr, pair, nullptr);
      mvadd_wch(y, x, &cc);
    } else {
      mvaddch(y, x, static_cast<chtype>(static_cast<unsigned char>(AsciiLookalike(c.ch))) | attr | COLOR_PAIR(pair));
    }
  }

  // Sends the cells that changed since the last picture.
  void draw(const Screen& s) {
    if (!fits()) return;
    for (int y = 0; y < ROWS; ++y)
      for (int x = 0; x < COLS; ++x) {
        const Cell& c = s.cells[y][x];
        if (shadowValid_ && shadow_.cells[y][x] == c) continue;
        drawCell(x, y, c);
        shadow_.cells[y][x] = c;
      }
    shadowValid_ = true;
    refresh();
  }
};

// Picks a UTF-8 locale: the user's, else C.UTF-8; false when there is none and
// the screen must make do with ASCII.
bool setUpLocale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return true;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return true;
  std::setlocale(LC_CTYPE, "");
  return false;
}

// The reason this terminal cannot run the game, or empty when it can.
std::string unusableTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return "TAKRO needs a terminal: its standard input and output must not be redirected";
  const char* name = std::getenv("TERM");
  if (!name || !*name) return "TAKRO needs the TERM environment variable to name the terminal";
  int err = 0;
  if (setupterm(name, STDOUT_FILENO, &err) != OK)
    return std::string("TAKRO does not know the terminal type \"") + name + "\"";
  const char* cup = tigetstr("cup");
  bool canPlace = cup && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!canPlace) return std::string("TAKRO cannot place the cursor on a terminal of type \"") + name + "\"";
  return {};
}

}  // namespace

int Run(int argc, char** argv, int (*program)(int, char**)) {
  if (std::string why = unusableTerminal(); !why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  bool unicode = setUpLocale();
  if (!endreq::Open()) {
    std::fprintf(stderr, "TAKRO: cannot set up its signal handling\n");
    return 1;
  }
  // The sound device first: whatever handlers it brings, ours come after.
  std::unique_ptr<SpeakerSink> speaker = audio::OpenSpeaker();
  installHandlers();
  int code = 0;
  {
    static TermBackend* live = nullptr;
    TermBackend backend(std::move(speaker), unicode);
    live = &backend;
    g_restoreAtExit = [] {
      if (live) live->restore();
    };
    static const bool registered = std::atexit(restoreAtExit) == 0;
    (void)registered;
    UseBackend(&backend);
    try {
      code = program(argc, argv);
    } catch (const ProgramExit& e) {
      code = e.code;
    } catch (const std::exception& e) {
      backend.restore();
      std::fprintf(stderr, "TAKRO: %s\n", e.what());
      code = 1;
    } catch (...) {
      backend.restore();
      std::fprintf(stderr, "TAKRO: unexpected error\n");
      code = 1;
    }
    backend.restore();
    UseBackend(nullptr);
    live = nullptr;
  }
  defaultHandlers();
  endreq::Close();
  std::fflush(stdout);
  return code;
}

}  // namespace plat::term
