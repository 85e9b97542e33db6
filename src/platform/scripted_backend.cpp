/*
 * Plays a queued script of keys and mouse events to the program in place of a terminal. The
 * builder calls append steps to script_, and pump hands them out in order, holding a step back
 * while its poll delay runs. Time is a count of milliseconds since midnight, moved by calls and
 * not by the real clock. Once the script is empty, a waiting pump or too many idle polls throw
 * ScriptExhausted with the screen's text, so a run ends instead of hanging.
 */
#include "platform/scripted_backend.h"

#include "platform/console.h"

namespace plat {

ScriptedBackend::ScriptedBackend() { setTime(10, 0, 0, 0); }

void ScriptedBackend::push(const InputEvent& ev) {
  script_.push_back({ev, pendingDelay_});
  pendingDelay_ = 0;
}

ScriptedBackend& ScriptedBackend::key(std::uint8_t k) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = k;
  push(e);
  return *this;
}

ScriptedBackend& ScriptedBackend::keys(std::string_view s) {
  for (char c : s) key(static_cast<std::uint8_t>(c));
  return *this;
}

ScriptedBackend& ScriptedBackend::ext(std::uint8_t scan) {
  // key() goes through push, so a delay set by after() lands on the 0.
  key(0);
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = scan;
  script_.push_back({e, 0});  // the scan code arrives with its 0
  return *this;
}

ScriptedBackend& ScriptedBackend::mouse(const MouseEvent& m) {
  InputEvent e;
  e.kind = InputEvent::Mouse;
  e.mouse = m;
  push(e);
  return *this;
}

ScriptedBackend& ScriptedBackend::click(int col0, int row0, int button) {
  std::uint8_t bit = button == 2 ? 2 : button == 3 ? 4 : 1;
  MouseEvent down{MouseEvent::Press, bit, bit, col0, row0};
  MouseEvent up{MouseEvent::Release, 0, bit, col0, row0};
  mouse(down);
  mouse(up);
  return *this;
}

ScriptedBackend& ScriptedBackend::after(long polls) {
  // Held until the next push, which takes it and resets it to 0; a second call before that
  // replaces the first instead of adding to it.
  pendingDelay_ = polls;
  return *this;
}

void ScriptedBackend::setTime(unsigned h, unsigned m, unsigned s, unsigned hund) {
  ms_ = ((static_cast<long>(h) * 60 + m) * 60 + s) * 1000 + hund * 10;
}

// Wraps at midnight: 23:59:59.99 plus 10 ms gives 0.
void ScriptedBackend::advanceMs(long ms) { ms_ = (ms_ + ms) % (24L * 3600 * 1000); }

ClockTime ScriptedBackend::now() {
  if (onClockRead) onClockRead(*this);
  long t = ms_;
  ClockTime c;
  c.hund = static_cast<unsigned>((t % 1000) / 10);
  t /= 1000;
  c.s = static_cast<unsigned>(t % 60);
  t /= 60;
  c.m = static_cast<unsigned>(t % 60);
  c.h = static_cast<unsigned>(t / 60);
  return c;
}

void ScriptedBackend::pump(std::deque<InputEvent>& out, int timeoutMs) {
  // With after(2), two zero-timeout polls find nothing and the third gets the event; a pump with
  // any other timeout ignores what is left of the delay.
  if (!script_.empty() && script_.front().delayPolls > 0 && timeoutMs == 0) {
    --script_.front().delayPolls;
    return;
  }
  if (script_.empty()) {
    if (timeoutMs != 0)
      throw ScriptExhausted("the program waits for a key, but the test script has no more input.\n" +
                            screenDump());
    return;
  }
  idlePolls_ = 0;
  out.push_back(script_.front().ev);
  script_.pop_front();
  // An extended key's scan code travels with its 0.
  if (out.back().kind == InputEvent::Key && out.back().key == 0 && !script_.empty()) {
    out.push_back(script_.front().ev);
    script_.pop_front();
  }
}

void ScriptedBackend::idle(std::deque<InputEvent>& out) {
  advanceMs(idleStepMs);
  if (script_.empty() && ++idlePolls_ > idleLimit)
    throw ScriptExhausted("the program keeps polling for input, but the test script has no more.\n" +
                          screenDump());
  (void)out;
}

std::string ScriptedBackend::screenDump() const {
  std::string s = "screen:\n";
  for (int y = 1; y <= ROWS; ++y) s += RowText(y) + "\n";
  return s;
}

}  // namespace plat
