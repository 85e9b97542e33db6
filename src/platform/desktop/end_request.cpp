#include "platform/desktop/end_request.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace plat::endreq {
namespace {

// Read by a thread that watches for it as well as by the game's own.
std::atomic<int> g_requested{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
void (*g_atOnce)() = nullptr;
// Written to by the handlers, so that a wait in the game's thread (or a thread that
// watches for it) wakes up whichever thread the signal was delivered to.
int g_wake[2] = {-1, -1};

constexpr int kRequests[] = {SIGINT, SIGTERM, SIGHUP};

// A request is noticed at the next wait or poll. A second one means the program is
// not getting there: end at once.
void onRequest(int sig) {
  if (g_requested) {
    if (g_atOnce) g_atOnce();
    _exit(128 + sig);
  }
  g_requested = sig;
  Wake();
}

// No restart: a wait for input or a sleep that the signal cuts short sees the request.
struct sigaction actionOf(void (*handler)(int)) {
  struct sigaction sa{};
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  sa.sa_handler = handler;
  return sa;
}

}  // namespace

bool Open() {
  if (g_wake[0] >= 0) return true;
  return pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) == 0;
}

void Close() {
  for (int& fd : g_wake) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void CatchUnlessIgnored(int sig, void (*handler)(int)) {
  struct sigaction old{};
  if (sigaction(sig, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) return;
  struct sigaction sa = actionOf(handler);
  sigaction(sig, &sa, nullptr);
}

void CatchRequests(void (*atOnce)()) {
  g_atOnce = atOnce;
  for (int s : kRequests) CatchUnlessIgnored(s, onRequest);
}

void AlsoCatch(int sig) {
  struct sigaction old{};
  if (sigaction(sig, nullptr, &old) != 0) return;
  if ((old.sa_flags & SA_SIGINFO) || (old.sa_handler != SIG_DFL && old.sa_handler != onRequest)) return;
  struct sigaction sa = actionOf(onRequest);
  sigaction(sig, &sa, nullptr);
}

void Release() {
  for (int s = 1; s <= SIGRTMAX; ++s) {
    struct sigaction old{};
    if (sigaction(s, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) && old.sa_handler == onRequest)
      std::signal(s, SIG_DFL);
  }
}

int Requested() { return g_requested; }

int WakeFd() { return g_wake[0]; }

void Wake() {
  if (g_wake[1] >= 0) {
    int saved = errno;
    [[maybe_unused]] ssize_t n = ::write(g_wake[1], "!", 1);  // a full pipe is awake enough
    errno = saved;
  }
}

void DrainWake() {
  char buf[64];
  while (g_wake[0] >= 0 && ::read(g_wake[0], buf, sizeof buf) > 0) {
  }
}

}  // namespace plat::endreq
