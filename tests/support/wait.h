// Real time for the tests that drive the program from outside: a monotonic clock
// in milliseconds and a sleep.
#pragma once

namespace takro::testing {

long NowMs();
void SleepMs(int ms);

}  // namespace takro::testing
