// What a platform backend provides: the terminal (or the scripted console) behind the
// virtual PC text console, the keyboard and mouse, the clock and the speaker.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

constexpr int COLS = 80;
constexpr int ROWS = 50;

// One character cell of the PC text screen: a code page 437 byte and its attribute.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;   // 0..15
  std::uint8_t bg = 0;   // 0..7
  bool blink = false;
  bool operator==(const Cell&) const = default;
};

struct Screen {
  Cell cells[ROWS][COLS];
  const Cell& at(int x, int y) const { return cells[y - 1][x - 1]; }  // 1-based
  Cell& at(int x, int y) { return cells[y - 1][x - 1]; }
};

struct MouseEvent {
  enum Kind : std::uint8_t { Press, Release, Move };
  Kind kind = Press;
  std::uint8_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle (after the event)
  std::uint8_t changed = 0;  // the button that went down or up
  int x = 0;                 // 0-based text column
  int y = 0;                 // 0-based text row
};

struct InputEvent {
  enum Kind : std::uint8_t { Key, Mouse };
  Kind kind = Key;
  std::uint8_t key = 0;  // an extended key is two Key events: 0, then its scan code
  MouseEvent mouse{};
};

struct ClockTime {
  unsigned h = 0, m = 0, s = 0, hund = 0;
};

// The speaker as the PC had it: a tone generator and a cone moved by bit 1 of port 61h.
class SpeakerSink {
 public:
  virtual ~SpeakerSink() = default;
  virtual void tone(unsigned hz) = 0;            // timer tone on (gates bits 0 and 1)
  virtual void off() = 0;                        // tone off
  virtual void port(std::uint8_t value) = 0;     // a write to port 61h
  virtual void elapse(double microseconds) = 0;  // sound time passes in the current state
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Text written while no screen mode is active (the loading banner, the exit line).
  virtual void plainWrite(std::string_view utf8) = 0;
  virtual void startScreen() = 0;
  virtual void endScreen() = 0;
  // Show the screen. force=false lets the backend skip or delay the work.
  virtual void present(const Screen& s, bool force) = 0;
  // Move waiting input into out. timeoutMs: 0 poll, -1 wait for at least one event.
  virtual void pump(std::deque<InputEvent>& out, int timeoutMs) = 0;
  // A polling loop found nothing to do; a real terminal waits a little here.
  virtual void idle(std::deque<InputEvent>& out) = 0;
  // A file the program wrote is complete, just before it replaces the old one:
  // the backend makes it last (a disk writes it through). Returns why that failed.
  virtual std::optional<std::string> settleFile(const std::string& path) {
    (void)path;
    return std::nullopt;
  }
  // A file in the current folder was replaced, or (a text) appended to: the backend
  // keeps it where files outlive the program (a page's storage). Returns why that failed.
  virtual std::optional<std::string> keepFile(const std::string& name, bool appended) {
    (void)name;
    (void)appended;
    return std::nullopt;
  }

  virtual ClockTime now() = 0;
  // False for a clock that moves only when it is read or told to (a scripted one).
  virtual bool timePassesUnread() const { return true; }
  virtual void sleepMs(unsigned ms) = 0;
  virtual SpeakerSink& speaker() = 0;
  // The program shows or hides the mouse pointer (a terminal leaves that to itself).
  virtual void showPointer(bool visible) { (void)visible; }
  // The program starts (true) or ends (false) reading a typed line of at most longest
  // characters (0 when it ends): where the keyboard is the device's own (a phone's),
  // the backend brings it up meanwhile, taking no more than the line takes.
  virtual void readingLine(bool reading, std::size_t longest) {
    (void)reading;
    (void)longest;
  }
};

// Installs the backend the program runs on (not owned).
void UseBackend(Backend* b);
Backend& CurrentBackend();

}  // namespace plat
