#include "platform/web/yield.h"

extern "C" {
double takro_now_ms();
void takro_yield();
void takro_sleep(double ms);
}

namespace plat::web {
namespace {
double g_lastYield = 0;
unsigned long g_turns = 0;
unsigned g_polls = 0;
// The clock is read at one poll in this many: the search polls far more often
// than every few milliseconds, and reading the clock is not free.
constexpr unsigned kPollsPerClockRead = 16;
// Where the waits of a sound should have ended by now; lateness beyond a moment is
// forgiven rather than made up for.
double g_deadline = 0;
constexpr double kForgiveLateMs = 20;
constexpr double kTimerSlackMs = 5;
}  // namespace

double NowMs() { return takro_now_ms(); }

unsigned long Turns() { return g_turns; }
void CountTurn() { ++g_turns; }

void YieldNow() {
  takro_yield();
  ++g_turns;
  g_lastYield = takro_now_ms();
}

void SleepMs(double ms) {
  // The waits of a sound come one after another: each ends at its own time after
  // the end of the last, so that the browser's late timers (held to 4 ms once they
  // nest) do not stretch the sound; the last few milliseconds are waited out in
  // turns of the event loop, which no timer holds back.
  double now = takro_now_ms();
  if (g_deadline < now - kForgiveLateMs) g_deadline = now;
  g_deadline += ms;
  if (g_deadline <= now) {
    YieldIfDue();
    return;
  }
  for (double left = g_deadline - now; left > 0; left = g_deadline - now) {
    if (left > kTimerSlackMs)
      takro_sleep(left - kTimerSlackMs);
    else
      takro_yield();
    ++g_turns;
    now = takro_now_ms();
  }
  g_lastYield = now;
}

bool YieldIfDue() {
  if (++g_polls % kPollsPerClockRead != 0) return false;
  if (takro_now_ms() - g_lastYield < kYieldEveryMs) return false;
  YieldNow();
  return true;
}

}  // namespace plat::web
