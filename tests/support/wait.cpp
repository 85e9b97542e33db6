/*
 * Times deadlines independently of wall-clock changes, and pauses between polls.
 */
#include "support/wait.h"

#include <time.h>

namespace takro::testing {

long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void SleepMs(int ms) {
  // nanosleep needs tv_nsec below one second: 1500 gives 1 s and 500000000 ns.
  timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&ts, nullptr);
}

}  // namespace takro::testing
