// The game on a web page. Every wait of the program (a key, the mouse, the delays
// of the sounds) and, every few milliseconds, the search's polling of the keyboard
// give the browser its turn here, so the page draws, takes input and plays sound
// while the program runs as if it had the machine to itself.
#include "platform/web/page.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <deque>
#include <emscripten.h>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/key_hints.h"
#include "platform/painter.h"
#include "platform/web/web_speaker.h"
#include "platform/web/yield.h"

extern "C" {
// The page (takro_page.js).
void takro_plain_write(const char* utf8, int n);
void takro_screen(int on);
void takro_blit(const std::uint8_t* rgba);
int takro_take_events(std::int32_t* out, int max);
int takro_wait_input(double ms);
double takro_local_ms();
int takro_mount_files();
int takro_sync_files();
void takro_offer_download(const char* name);
void takro_offer_keys(const char* letters);
void takro_line_input(int on, int longest);
void takro_ended(int code);
}

namespace plat::web {
namespace {

constexpr char kFolder[] = "/takro";  // the page's storage
constexpr char kShipped[] = "/page";  // the files that come with the page
constexpr double kPresentEveryMs = 16;
constexpr double kIdleWaitMs = 10;
constexpr unsigned kPresentPollsPerClockRead = 16;

// One input event as the page queues it: kind and five numbers.
enum PageEvent : std::int32_t { Char = 0, KeyByte = 1, Extended = 2, Mouse = 3, Tap = 4 };
constexpr int kEventInts = 6;

class PageBackend final : public Backend {
 public:
  explicit PageBackend(std::unique_ptr<SpeakerSink> speaker)
      : speaker_(std::move(speaker)), rgba_(TEXT_PIXEL_W * TEXT_PIXEL_H * 4) {}

  void plainWrite(std::string_view utf8) override {
    takro_plain_write(utf8.data(), static_cast<int>(utf8.size()));
  }

  void startScreen() override {
    screenOn_ = true;
    painted_ = false;
    takro_screen(1);
  }

  void endScreen() override {
    screenOn_ = false;
    takro_screen(0);
    offerKeys(ScreenKeys{});
  }

  void present(const Screen& s, bool force) override {
    if (!screenOn_) return;
    // The search asks at every node; the clock is read at one of every few asks.
    if (!force && ++presentPolls_ % kPresentPollsPerClockRead != 0) return;
    const double now = NowMs();
    if (!force && now - lastPresent_ < kPresentEveryMs) return;
    lastPresent_ = now;
    if (std::memcmp(&s, &screen_, sizeof(Screen)) != 0) {
      screen_ = s;
      painted_ = false;
      offerKeys(FindScreenKeys(screen_));
    }
    paintIfNeeded();
  }

  void pump(std::deque<InputEvent>& out, int timeoutMs) override {
    if (timeoutMs == 0) {
      // The search polls at every node: the browser gets its turn only every few
      // milliseconds of real time, which is all the page needs; keys and clicks
      // can only have come in during such a turn.
      YieldIfDue();
      if (Turns() != takenAt_) take(out);
      return;
    }
    // Only a wait here is a wait for a key alone: the program's loops that also
    // take the mouse poll.
    waitingForKey_ = true;
    for (;;) {
      take(out);
      if (!out.empty()) break;
      paintIfNeeded();
      takro_wait_input(untilBlinkMs());
      CountTurn();
    }
    waitingForKey_ = false;
  }

  void idle(std::deque<InputEvent>& out) override {
    // A polling loop with nothing to do: its next look at the screen is not put off.
    presentPolls_ = kPresentPollsPerClockRead - 1;
    paintIfNeeded();
    takro_wait_input(std::min(kIdleWaitMs, untilBlinkMs()));
    CountTurn();
    take(out);
  }

  ClockTime now() override {
    auto ms = static_cast<long long>(takro_local_ms());
    ClockTime t;
    t.hund = static_cast<unsigned>(ms / 10 % 100);
    t.s = static_cast<unsigned>(ms / 1000 % 60);
    t.m = static_cast<unsigned>(ms / 60000 % 60);
    t.h = static_cast<unsigned>(ms / 3600000 % 24);
    return t;
  }

  void sleepMs(unsigned ms) override {
    paintIfNeeded();
    SleepMs(ms);
  }

  SpeakerSink& speaker() override { return *speaker_; }

  std::optional<std::string> keepFile(const std::string& name, bool appended) override {
    const int refused = takro_sync_files();
    CountTurn();
    if (refused != 0) return std::string("the browser did not store the file");
    // A text appended to is a match printout: the user gets it as a download.
    if (appended) takro_offer_download(name.c_str());
    return std::nullopt;
  }

  // The text-mode pointer is drawn exactly while the program shows it.
  void showPointer(bool visible) override {
    pointerShown_ = visible;
    painted_ = false;
  }

  // The page's text field, for the phone's own keyboard, is there while a line is
  // read, and holds no more than the line does.
  void readingLine(bool reading, std::size_t longest) override {
    readingLine_ = reading;
    takro_line_input(reading ? 1 : 0, static_cast<int>(longest < INT_MAX ? longest : INT_MAX));
  }

 private:
  bool blinkOn() const { return static_cast<long long>(NowMs() / BLINK_PHASE_MS) % 2 == 0; }

  double untilBlinkMs() const {
    const double now = NowMs();
    return BLINK_PHASE_MS - (now - static_cast<long long>(now / BLINK_PHASE_MS) * BLINK_PHASE_MS) + 1;
  }

  bool anyBlink() const {
    for (const auto& row : screen_.cells)
      for (const Cell& c : row)
        if (c.blink) return true;
    return false;
  }

  // Paints the last screen shown when it, the blink phase or the pointer changed.
  void paintIfNeeded() {
    if (!screenOn_) return;
    const bool blink = blinkOn();
    const int col = pointerShown_ ? mouseCol_ : -1, row = pointerShown_ ? mouseRow_ : -1;
    if (painted_ && (blink == paintedBlink_ || !anyBlink()) && col == paintedCol_ && row == paintedRow_) return;
    PaintScreen(screen_, blink, col, row, rgba_.data());
    takro_blit(rgba_.data());
    painted_ = true;
    paintedBlink_ = blink;
    paintedCol_ = col;
    paintedRow_ = row;
  }

  // The page shows buttons for the letters and digits the screen offers.
  void offerKeys(ScreenKeys keys) {
    keys_ = std::move(keys);
    std::string letters = keys_.letters();
    if (letters == offered_) return;
    offered_ = std::move(letters);
    takro_offer_keys(offered_.c_str());
  }

  // A tap on a screen that waits for any key is a key (a space, which no such
  // wait takes for more); a tap on a key's text on the screen is that key;
  // anywhere else it is a left click on that cell. A "press a key" left on the
  // screen after its wait is over turns no tap into a key, and while a line is
  // typed no tap types into it.
  void tap(std::deque<InputEvent>& out, int col, int row) {
    InputEvent ie;
    const bool anyKey = keys_.anyKey && waitingForKey_ && !readingLine_;
    const KeyHint* hint = anyKey || readingLine_ ? nullptr : keys_.at(col, row);
    if (anyKey || hint) {
      ie.key = anyKey ? static_cast<std::uint8_t>(' ') : static_cast<std::uint8_t>(hint->keys[0]);
      out.push_back(ie);
      return;
    }
    ie.kind = InputEvent::Mouse;
    ie.mouse = {MouseEvent::Press, 1, 1, col, row};
    out.push_back(ie);
    ie.mouse = {MouseEvent::Release, 0, 1, col, row};
    out.push_back(ie);
    // No pointer stays behind where a finger was.
    if (mouseCol_ != -1) mouseMoved_ = true;
    mouseCol_ = mouseRow_ = -1;
  }

  void take(std::deque<InputEvent>& out) {
    takenAt_ = Turns();
    std::int32_t ev[16 * kEventInts];
    for (;;) {
      const int n = takro_take_events(ev, 16);
      for (int i = 0; i < n; ++i) add(out, ev + i * kEventInts);
      if (n < 16) break;
    }
    if (!out.empty() || mouseMoved_) {
      mouseMoved_ = false;
      paintIfNeeded();
    }
  }

  void add(std::deque<InputEvent>& out, const std::int32_t* e) {
    InputEvent ie;
    switch (e[0]) {
      case Char: {
        const std::uint8_t k = UnicodeToCp437(static_cast<char32_t>(e[1]));
        if (k == 0) return;  // nothing in code page 437 looks like it
        ie.key = k;
        out.push_back(ie);
        return;
      }
      case KeyByte:
        ie.key = static_cast<std::uint8_t>(e[1]);
        out.push_back(ie);
        return;
      case Extended:
        ie.key = 0;
        out.push_back(ie);
        ie.key = static_cast<std::uint8_t>(e[1]);
        out.push_back(ie);
        return;
      case Mouse: {
        ie.kind = InputEvent::Mouse;
        ie.mouse.kind = static_cast<MouseEvent::Kind>(e[1]);
        ie.mouse.buttons = static_cast<std::uint8_t>(e[2]);
        ie.mouse.changed = static_cast<std::uint8_t>(e[3]);
        ie.mouse.x = e[4];
        ie.mouse.y = e[5];
        if (ie.mouse.x != mouseCol_ || ie.mouse.y != mouseRow_) mouseMoved_ = true;
        mouseCol_ = ie.mouse.x;
        mouseRow_ = ie.mouse.y;
        out.push_back(ie);
        return;
      }
      case Tap:
        tap(out, e[4], e[5]);
        return;
      default:
        return;
    }
  }

  std::unique_ptr<SpeakerSink> speaker_;
  std::vector<std::uint8_t> rgba_;
  Screen screen_{};
  bool screenOn_ = false;
  bool painted_ = false;
  bool paintedBlink_ = true;
  int paintedCol_ = -1, paintedRow_ = -1;
  double lastPresent_ = -1e9;
  unsigned presentPolls_ = 0;
  unsigned long takenAt_ = ~0UL;  // the browser's turn after which the input was last taken
  bool pointerShown_ = false;
  int mouseCol_ = -1, mouseRow_ = -1;
  bool mouseMoved_ = false;
  bool waitingForKey_ = false;  // the program waits for a key and nothing else
  bool readingLine_ = false;
  ScreenKeys keys_;      // what the screen last shown offers
  std::string offered_;  // the letters on the page's buttons
};

// The page's storage as the current folder, with the files that come with the
// page: the opening book always as shipped (it is never written), the library
// as last saved, or as shipped the first time.
void openFiles() {
  namespace fs = std::filesystem;
  takro_mount_files();
  std::error_code ec;
  const fs::path folder(kFolder), shipped(kShipped);
  fs::copy_file(shipped / "TAKRO.APE", folder / "TAKRO.APE", fs::copy_options::overwrite_existing, ec);
  if (fs::exists(shipped / "TAKRO.LIB", ec) && !fs::exists(folder / "TAKRO.LIB", ec))
    fs::copy_file(shipped / "TAKRO.LIB", folder / "TAKRO.LIB", ec);
  fs::current_path(folder, ec);
}

}  // namespace

// For the page's tests: the program's own cells, painted, and as text.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* takro_test_paint(int blinkOn) {
  static std::vector<std::uint8_t> rgba(TEXT_PIXEL_W * TEXT_PIXEL_H * 4);
  PaintScreen(CurrentScreen(), blinkOn != 0, -1, -1, rgba.data());
  return rgba.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* takro_test_text() {
  static std::string text;
  text.clear();
  for (int y = 1; y <= ROWS; ++y) text += RowText(y) + "\n";
  return text.c_str();
}

int Run(int argc, char** argv, int (*program)(int, char**)) {
  openFiles();
  static PageBackend backend(OpenPageSpeaker());
  UseBackend(&backend);
  const int code = program(argc, argv);
  takro_ended(code);
  return code;
}

}  // namespace plat::web
