#include "platform/console.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "platform/cp437.h"
#include "platform/scripted_backend.h"

namespace plat {
namespace {

constexpr int kStartMode = 3;  // colour 80 x 25, the mode a PC is in when the program starts

struct State {
  Screen scr;
  Screen shown;  // what the last forced present sent
  bool shownValid = false;
  bool written = true;  // scr may differ from shown: something was written since
  int cx = 1, cy = 1;
  int fg = LIGHTGRAY, bg = BLACK;
  bool blink = false;
  bool active = false;
  // The text written before the screen mode was first set (the loading lines), kept
  // so that the program can show it again on its screen.
  std::string beforeScreen;
  bool screenSet = false;
  std::deque<InputEvent> keys;
  std::deque<MouseEvent> mice;
  std::uint8_t port61 = 0x30;
  double spinDebtUs = 0;
  std::uint64_t rng = 0x853C49E6748FEA9BULL;
  // The mouse driver's show counter: the pointer is drawn while it is 0. Every hide
  // takes one off, a show adds one back up to 0, so nested hides need as many shows.
  int pointerLevel = -1;
};

State& st() {
  static State s;
  return s;
}

Backend* g_backend = nullptr;

void distribute(std::deque<InputEvent>& in) {
  auto& s = st();
  for (auto& e : in) {
    if (e.kind == InputEvent::Key)
      s.keys.push_back(e);
    else
      s.mice.push_back(e.mouse);
  }
  in.clear();
}

// The search polls the keyboard at every node: the buffer the backend fills is
// kept from poll to poll, so a poll allocates nothing.
std::deque<InputEvent>& inbox() {
  static std::deque<InputEvent> in;
  return in;
}

void pump(int timeoutMs) {
  auto& in = inbox();
  CurrentBackend().pump(in, timeoutMs);
  distribute(in);
}

void scrollUp() {
  auto& s = st();
  s.written = true;
  std::memmove(&s.scr.cells[0][0], &s.scr.cells[1][0], sizeof(Cell) * COLS * (ROWS - 1));
  for (int x = 0; x < COLS; ++x) s.scr.cells[ROWS - 1][x] = Cell{' ', static_cast<std::uint8_t>(s.fg),
                                                                  static_cast<std::uint8_t>(s.bg), false};
}

void newLine() {
  auto& s = st();
  s.cx = 1;
  if (++s.cy > ROWS) {
    scrollUp();
    s.cy = ROWS;
  }
}

void putCell(std::uint8_t ch) {
  auto& s = st();
  s.written = true;
  Cell& c = s.scr.at(s.cx, s.cy);
  c.ch = ch;
  c.fg = static_cast<std::uint8_t>(s.fg);
  c.bg = static_cast<std::uint8_t>(s.bg);
  c.blink = s.blink;
  if (++s.cx > COLS) newLine();
}

void blankScreen() {
  auto& s = st();
  s.written = true;
  for (auto& row : s.scr.cells)
    for (auto& c : row) c = Cell{' ', static_cast<std::uint8_t>(s.fg), static_cast<std::uint8_t>(s.bg), false};
  s.cx = s.cy = 1;
}

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Of the text before the screen, no more is kept than a screen holds (a tool that
// never sets up a screen writes all its output this way).
constexpr std::size_t kBeforeScreenKept = 4 * COLS * ROWS;

// Text while no screen mode is active goes to the backend's plain output.
void plainWrite(std::string_view utf8) {
  auto& s = st();
  if (!s.screenSet && s.beforeScreen.size() + utf8.size() <= kBeforeScreenKept) s.beforeScreen.append(utf8);
  CurrentBackend().plainWrite(utf8);
}

}  // namespace

void UseBackend(Backend* b) { g_backend = b; }

const std::string& TextBeforeScreen() { return st().beforeScreen; }

Backend& CurrentBackend() {
  if (!g_backend) {
    static ScriptedBackend headless;
    g_backend = &headless;
  }
  return *g_backend;
}

void TextColor(int c) {
  st().fg = c & 15;
  st().blink = (c & 128) != 0;
}
void TextBackground(int c) { st().bg = c & 7; }
int CurrentTextColor() { return st().fg | (st().blink ? 128 : 0); }
int CurrentBackground() { return st().bg; }

void GotoXY(int x, int y) {
  if (x < 1 || x > COLS || y < 1 || y > ROWS) return;
  st().cx = x;
  st().cy = y;
}
int WhereX() { return st().cx; }
int WhereY() { return st().cy; }

void ClrScr() { blankScreen(); }

void WriteChar(std::uint8_t ch) {
  if (!st().active) {
    plainWrite(Cp437ToUtf8(std::string(1, static_cast<char>(ch))));
    return;
  }
  putCell(ch);
}

void Write(std::string_view utf8) {
  if (!st().active) {
    plainWrite(utf8);
    return;
  }
  for (char ch : Utf8ToCp437(utf8)) {
    if (ch == '\n')
      newLine();
    else if (ch == '\r')
      st().cx = 1;
    else
      putCell(static_cast<std::uint8_t>(ch));
  }
}

void WriteInt(long n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  Write(s);
}

void WriteLn() {
  if (!st().active) {
    plainWrite("\n");
    return;
  }
  newLine();
}

const Cell& CellAt(int x, int y) { return st().scr.at(x, y); }

std::string RowText(int y) {
  std::string bytes;
  for (int x = 1; x <= COLS; ++x) bytes += static_cast<char>(st().scr.at(x, y).ch);
  return Cp437ToUtf8(bytes);
}

const Screen& CurrentScreen() { return st().scr; }

int LastMode() { return kStartMode; }

void TextMode(int mode) {
  auto& s = st();
  s.fg = LIGHTGRAY;
  s.bg = BLACK;
  s.blink = false;
  if (mode == kStartMode) {
    if (s.active) {
      blankScreen();
      CurrentBackend().present(s.scr, true);
      CurrentBackend().endScreen();
      s.active = false;
    }
    return;
  }
  if (!s.active) {
    CurrentBackend().startScreen();
    s.active = true;
    s.screenSet = true;
    s.shownValid = false;
  }
  blankScreen();
}

bool ScreenActive() { return st().active; }

void Flush() {
  auto& s = st();
  if (!s.active) return;
  // Only a changed screen is sent again: a sound effect waits a millisecond at
  // a time, or moves the cone some thousand times, and must not pay for a
  // redraw (nor a comparison of the whole screen) at every step.
  if (s.shownValid && !s.written) return;
  s.written = false;
  if (s.shownValid && std::memcmp(&s.scr, &s.shown, sizeof(Screen)) == 0) return;
  s.shown = s.scr;
  s.shownValid = true;
  CurrentBackend().present(s.scr, true);
}

bool KeyPressed() {
  auto& s = st();
  if (!s.keys.empty()) return true;
  if (s.active) CurrentBackend().present(s.scr, false);
  pump(0);
  return !s.keys.empty();
}

std::uint8_t ReadKey() {
  auto& s = st();
  while (s.keys.empty()) {
    Flush();
    pump(-1);
  }
  std::uint8_t k = s.keys.front().key;
  s.keys.pop_front();
  return k;
}

std::string ReadLine(std::size_t maxLen) {
  // The backend hears of the line's end however the reading ends.
  struct LineReading {
    explicit LineReading(std::size_t longest) { CurrentBackend().readingLine(true, longest); }
    ~LineReading() { CurrentBackend().readingLine(false, 0); }
  } reading(maxLen);
  std::string buf;
  for (;;) {
    std::uint8_t k = ReadKey();
    if (k == KEY_ENTER) break;
    if (k == 0) {
      ReadKey();
      continue;
    }
    if (k == KEY_BACKSPACE || k == 127) {
      if (!buf.empty()) {
        buf.pop_back();
        // Back over the last character typed, up onto the row above when the
        // line had wrapped.
        int x = WhereX() - 1, y = WhereY();
        if (x < 1 && y > 1) {
          x = COLS;
          --y;
        }
        if (x >= 1) {
          GotoXY(x, y);
          WriteChar(' ');
          GotoXY(x, y);
        }
      }
      continue;
    }
    if (k < 32 || buf.size() >= maxLen) continue;
    buf += static_cast<char>(k);
    WriteChar(k);
  }
  WriteLn();
  return Cp437ToUtf8(buf);
}

std::optional<long> ParseNumber(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool neg = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) neg = line[i++] == '-';
  // Counted in 64 bits whatever the width of long, and held to a LONGINT, so every
  // build reads the same numbers (a 32-bit long must not wrap 4294967297 to 1).
  constexpr std::int64_t kMax = INT32_MAX;
  std::int64_t v = 0;
  std::size_t digits = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    v = v * 10 + (line[i++] - '0');
    if (v > kMax + 1) return std::nullopt;
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (neg) v = -v;
  if (v > kMax) return std::nullopt;
  return static_cast<long>(v);
}

namespace {
void setPointerLevel(int level) {
  bool was = st().pointerLevel == 0;
  st().pointerLevel = level;
  if (was != (level == 0)) CurrentBackend().showPointer(level == 0);
}
}  // namespace

void MouseInit() { setPointerLevel(-1); }
void MouseDone() { setPointerLevel(-1); }
void MouseSetMode(int) {}
void MouseShow() {
  if (st().pointerLevel < 0) setPointerLevel(st().pointerLevel + 1);
}
void MouseHide() { setPointerLevel(st().pointerLevel - 1); }

bool MouseGetEvent(MouseEvent& ev) {
  auto& s = st();
  if (s.mice.empty()) {
    if (s.active) CurrentBackend().present(s.scr, false);
    pump(0);
  }
  if (s.mice.empty() && s.keys.empty()) {
    auto& in = inbox();
    CurrentBackend().idle(in);
    distribute(in);
  }
  if (s.mice.empty()) return false;
  ev = s.mice.front();
  s.mice.pop_front();
  return true;
}

void GetTime(unsigned& h, unsigned& m, unsigned& sec, unsigned& hund) {
  ClockTime t = CurrentBackend().now();
  h = t.h;
  m = t.m;
  sec = t.s;
  hund = t.hund;
}

bool TimePassesUnread() { return CurrentBackend().timePassesUnread(); }

void Delay(unsigned ms) {
  Flush();
  CurrentBackend().speaker().elapse(ms * 1000.0);
  CurrentBackend().sleepMs(ms);
}

void RandSeed(std::uint32_t seed) { st().rng = seed * 0x9E3779B97F4A7C15ULL + 1; }

void Randomize() {
  // A fixed seed for reproducible games: a number from 0 to 4294967295; anything
  // else there is ignored, the same in every build whatever the width of long.
  if (const char* env = std::getenv("TAKRO_SEED"); env && *env) {
    std::uint64_t seed = 0;
    const char* p = env;
    while (*p >= '0' && *p <= '9' && seed <= UINT32_MAX) seed = seed * 10 + static_cast<unsigned>(*p++ - '0');
    if (*p == '\0' && seed <= UINT32_MAX) {
      RandSeed(static_cast<std::uint32_t>(seed));
      return;
    }
  }
  ClockTime t = CurrentBackend().now();
  RandSeed(((t.h * 60 + t.m) * 60 + t.s) * 100 + t.hund);
}

unsigned Random(unsigned n) {
  if (n == 0) return 0;
  auto r = static_cast<std::uint32_t>(splitmix(st().rng) >> 32);
  return static_cast<unsigned>((static_cast<std::uint64_t>(r) * n) >> 32);
}

// Every speaker operation first shows the screen: what was written before a
// sound is on the screen when it is heard, whether the sound is a tone (timed
// by Delay) or a cone driven straight from the port (timed by SpinLoops).
void Sound(unsigned hz) {
  Flush();
  st().port61 |= 3;
  CurrentBackend().speaker().tone(hz);
}
void NoSound() {
  Flush();
  st().port61 &= static_cast<std::uint8_t>(~3);
  CurrentBackend().speaker().off();
}
std::uint8_t PortIn61() { return st().port61; }
void PortOut61(std::uint8_t v) {
  Flush();
  st().port61 = v;
  CurrentBackend().speaker().port(v);
}

void SpinLoops(long n) {
  if (n <= 0) return;
  Flush();
  CurrentBackend().speaker().elapse(static_cast<double>(n));
  st().spinDebtUs += static_cast<double>(n);
  if (st().spinDebtUs >= 1000) {
    auto ms = static_cast<unsigned>(st().spinDebtUs / 1000);
    st().spinDebtUs -= ms * 1000.0;
    CurrentBackend().sleepMs(ms);
  }
}

void Halt(int code) {
#ifdef __EMSCRIPTEN__
  // The page is built without exception handling (it would slow the engine down):
  // the program ends here, and the page learns of it from the runtime.
  std::exit(code);
#else
  throw ProgramExit{code};
#endif
}

void ResetConsole(bool screenActive) {
  auto& s = st();
  s.fg = LIGHTGRAY;
  s.bg = BLACK;
  s.blink = false;
  blankScreen();
  s.keys.clear();
  s.mice.clear();
  s.port61 = 0x30;
  s.spinDebtUs = 0;
  s.pointerLevel = -1;
  s.active = screenActive;
  s.screenSet = screenActive;
  s.beforeScreen.clear();
  s.shownValid = false;
}

}  // namespace plat
