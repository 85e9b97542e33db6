// What the engine's threads need of the system: how many processors there are
// for them, and that they leave the program's signals to the game's own thread.
#pragma once

#if !defined(__EMSCRIPTEN__)
#include <signal.h>
#endif

namespace plat {

// The processors the system lets this process use (its affinity mask, where the
// system has one), at least 1; 1 in the page.
int UsableCores();

// While it lives, the signals a program answers (Ctrl+C, Ctrl+Z, a resize, the
// end of a session) are held on this thread, and so on every thread started
// meanwhile, which keeps them: they reach the thread that started it. Faults
// stay open, as they belong to the thread that makes them.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
#if !defined(__EMSCRIPTEN__)
  sigset_t mask_{};
#endif
};

}  // namespace plat
