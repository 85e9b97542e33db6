#include "platform/threads.h"

#if defined(__linux__)
#include <sched.h>
#endif
#if !defined(__EMSCRIPTEN__)
#include <pthread.h>

#include <thread>
#endif

namespace plat {

int UsableCores() {
#if defined(__EMSCRIPTEN__)
  return 1;
#else
#if defined(__linux__)
  // A process started under taskset, or in a container given some of the
  // processors, sees only those here: more threads would crowd them.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
#endif
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
#endif
}

SignalsHeld::SignalsHeld() {
#if !defined(__EMSCRIPTEN__)
  sigset_t held;
  sigfillset(&held);
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) sigdelset(&held, s);
  pthread_sigmask(SIG_BLOCK, &held, &mask_);
#endif
}

SignalsHeld::~SignalsHeld() {
#if !defined(__EMSCRIPTEN__)
  pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
#endif
}

}  // namespace plat
