#include "platform/web/yield.h"

extern "C" {
double takro_now_ms();
void takro_yield();
void takro_sleep(double ms);
}

namespace plat::web {
namespace {
double g_lastYield = 0;
unsigned g_polls = 0;
// The clock is read at one poll in this many: the search polls far more often
// than every few milliseconds, and reading the clock is not free.
constexpr unsigned kPollsPerClockRead = 16;
}  // namespace

double NowMs() { return takro_now_ms(); }

void YieldNow() {
  takro_yield();
  g_lastYield = takro_now_ms();
}

void SleepMs(double ms) {
  takro_sleep(ms);
  g_lastYield = takro_now_ms();
}

bool YieldIfDue() {
  if (++g_polls % kPollsPerClockRead != 0) return false;
  if (takro_now_ms() - g_lastYield < kYieldEveryMs) return false;
  YieldNow();
  return true;
}

}  // namespace plat::web
