#include "platform/window/display_lost.h"

#ifdef TAKRO_HAVE_X11

#include <X11/Xlib.h>
#include <unistd.h>

namespace plat::window {
namespace {

void (*g_onLost)() = nullptr;

// Called inside the Xlib call that found the connection gone; returning would let Xlib
// end the program.
int lost(Display*) {
  if (g_onLost) g_onLost();
  _exit(1);
}

}  // namespace

void OnDisplayLost(void (*onLost)()) {
  g_onLost = onLost;
  XSetIOErrorHandler(lost);
}

}  // namespace plat::window

#else

namespace plat::window {
void OnDisplayLost(void (*)()) {}
}  // namespace plat::window

#endif
