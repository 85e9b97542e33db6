// The console backend without a terminal: scripted keys and clicks, a settable clock, the
// screen readable cell by cell and the speaker recorded. The game cannot tell it
// from the terminal. It is also what tools and benchmarks run on.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace plat {

// Thrown when the program waits for input that the script does not hold.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One recorded speaker operation.
struct SpeakerOp {
  enum Kind : std::uint8_t { Tone, Off, Port, Elapse };
  Kind kind;
  double value;   // hertz, port byte, or microseconds
  int shown = 0;  // how many screens had been shown (forced presents) by then
};

class ScriptedBackend : public Backend, public SpeakerSink {
 public:
  ScriptedBackend();

  // ---- Script ----
  // Queues a key (one character as typed; letters as given).
  ScriptedBackend& key(std::uint8_t k);
  // Queues every character of s as a key.
  ScriptedBackend& keys(std::string_view s);
  // Queues an extended key: 0, then the scan code.
  ScriptedBackend& ext(std::uint8_t scan);
  // Queues a mouse press (and its release) at a 0-based text cell. button: 1 left, 2 right.
  ScriptedBackend& click(int col0, int row0, int button = 1);
  ScriptedBackend& mouse(const MouseEvent& ev);
  // The next scripted event becomes visible only after this many more input polls.
  ScriptedBackend& after(long polls);
  bool scriptEmpty() const { return script_.empty(); }
  std::size_t scriptLeft() const { return script_.size(); }
  void clearScript() { script_.clear(); }

  // ---- Clock ----
  void setTime(unsigned h, unsigned m, unsigned s, unsigned hund = 0);
  void advanceMs(long ms);
  long nowMs() const { return ms_; }
  // Called on every clock read, before the time is returned (tests move the clock here).
  std::function<void(ScriptedBackend&)> onClockRead;
  // Virtual time that passes when a polling loop finds nothing to do.
  long idleStepMs = 10;
  // Consecutive idle polls after which the program is taken to wait for input the
  // script will never give.
  long idleLimit = 100000;

  // ---- What the program did ----
  std::string plain;               // text written while no screen mode was active
  std::vector<SpeakerOp> speakerLog;
  int presents = 0;
  // With keepShown, every screen shown (forced presents), in order: what the
  // player saw at a speaker operation is shownScreens[op.shown - 1].
  bool keepShown = false;
  std::vector<Screen> shownScreens;
  // The screen shown at a speaker operation; nullptr when none was shown yet
  // (or the screens were not kept).
  const Screen* shownAt(const SpeakerOp& op) const {
    if (op.shown < 1 || static_cast<std::size_t>(op.shown) > shownScreens.size()) return nullptr;
    return &shownScreens[static_cast<std::size_t>(op.shown) - 1];
  }
  bool screenStarted = false;
  int screenStarts = 0;
  bool pointerShown = false;       // the program shows the mouse pointer now

  // Backend
  void plainWrite(std::string_view utf8) override { plain.append(utf8); }
  void startScreen() override {
    screenStarted = true;
    ++screenStarts;
  }
  void endScreen() override { screenStarted = false; }
  void present(const Screen& s, bool force) override {
    if (!force) return;
    ++presents;
    if (keepShown) shownScreens.push_back(s);
  }
  void pump(std::deque<InputEvent>& out, int timeoutMs) override;
  void idle(std::deque<InputEvent>& out) override;
  ClockTime now() override;
  bool timePassesUnread() const override { return false; }
  void sleepMs(unsigned ms) override { advanceMs(ms); }
  SpeakerSink& speaker() override { return *this; }
  void showPointer(bool visible) override { pointerShown = visible; }

  // SpeakerSink
  void tone(unsigned hz) override { speakerLog.push_back({SpeakerOp::Tone, double(hz), presents}); }
  void off() override { speakerLog.push_back({SpeakerOp::Off, 0, presents}); }
  void port(std::uint8_t v) override { speakerLog.push_back({SpeakerOp::Port, double(v), presents}); }
  void elapse(double us) override { speakerLog.push_back({SpeakerOp::Elapse, us, presents}); }

 private:
  struct Step {
    InputEvent ev;
    long delayPolls = 0;
  };
  std::deque<Step> script_;
  long pendingDelay_ = 0;
  long ms_ = 0;  // virtual milliseconds since midnight
  long idlePolls_ = 0;
  void push(const InputEvent& ev);
  std::string screenDump() const;
};

}  // namespace plat
