/*
 * Forks child processes and polls them against deadlines, so that a test can run a private X
 * display, a program on it and xdotool side by side. The XServer constructor learns the display
 * number through a pipe and then connects; the window methods share that one connection and return
 * at once with a failure value when it is null. Process ids follow one rule: an id above 0 is a
 * child still to be reaped, and -1 means there is none. Calls usually run FindWindow, then
 * Capture, Icon or Class with the id it gave, then Close and WaitGone.
 */
#include "window/xserver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace takro::testing {
namespace {

constexpr int kStartMs = 10000;

// The header keeps the connection as void*, which spares its users the Xlib headers and their
// macros.
Display* dpy(void* d) { return static_cast<Display*>(d); }

// Runs argv and waits for it (up to timeoutMs, then kills it); its exit code or -1.
int RunQuiet(const std::vector<std::string>& argv, const std::vector<std::string>& env, int timeoutMs) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    // putenv keeps the pointer and not a copy; the strings live in the child's copy of memory
    // until exec replaces it.
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit skips the exit handlers and stdio buffers copied from the test by fork, which exit
    // would run and flush a second time.
    _exit(127);
  }
  long deadline = NowMs() + timeoutMs;
  int status = 0;
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A waitpid that fails also ends up here, since r is then -1 and the loop runs on to the
    // deadline.
    if (NowMs() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    SleepMs(5);
  }
}

// A failed request (a window gone meanwhile) is a failed call here, not the end of the test.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// A destroyed window makes the attribute request fail, which reads as not viewable as long as
// IgnoreXErrors is installed.
bool Viewable(Display* d, Window w) {
  XWindowAttributes a;
  return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

}  // namespace

XServer::XServer() {
  int fds[2];
  if (pipe(fds) != 0) {
    why_ = "no pipe";
    return;
  }
  pid_ = fork();
  if (pid_ < 0) {
    why_ = "cannot fork";
    return;
  }
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // should the test die, the server goes with it
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    close(fds[0]);
    std::string fd = std::to_string(fds[1]);
    // -displayfd: the server takes a free display number and writes it on the pipe.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's write end closed, a server that dies early leaves the pipe without a writer,
  // so read returns 0 and the loop ends at once instead of after kStartMs.
  close(fds[1]);
  std::string number;
  long deadline = NowMs() + kStartMs;
  for (;;) {
    // The time left is worked out anew for each byte, so kStartMs bounds the whole number. The
    // bytes "9", "9" and a newline give "99", hence the name ":99".
    long left = deadline - NowMs();
    if (left <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char c;
    ssize_t n = read(fds[0], &c, 1);
    if (n <= 0 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    why_ = "Xvfb did not start (is the Debian package xvfb installed?)";
    return;
  }
  name_ = ":" + number;
  // The handler holds for the whole process, not just for this connection.
  XSetErrorHandler(IgnoreXErrors);
  display_ = XOpenDisplay(name_.c_str());
  if (!display_) why_ = "cannot connect to Xvfb on " + name_;
}

XServer::~XServer() {
  if (display_) XCloseDisplay(dpy(display_));
  // The guard matters because kill with -1 would signal every process the user may signal.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status;
    long deadline = NowMs() + 3000;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (NowMs() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      SleepMs(5);
    }
  }
}

void XServer::Kill() {
  // Our own connection first: Xlib would end the test when it finds the server gone.
  if (display_) XCloseDisplay(dpy(display_));
  // Null makes the other methods return early and keeps the destructor from closing the connection
  // twice.
  display_ = nullptr;
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    int status;
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
}

// Looks only at direct children of the root, by exact WM_NAME, and takes viewable ones only, so a
// window created but not yet mapped is waited for. The body runs before the time check, so a
// timeout of 0 still gets one look.
unsigned long XServer::FindWindow(const std::string& title, int timeoutMs) {
  if (!display_) return 0;
  Display* d = dpy(display_);
  long deadline = NowMs() + timeoutMs;
  do {
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n)) {
      for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(d, kids[i], &name) && name) {
          if (title == name && Viewable(d, kids[i])) found = kids[i];
          XFree(name);
        }
      }
      if (kids) XFree(kids);
    }
    if (found) return found;
    SleepMs(20);
  } while (NowMs() < deadline);
  return 0;
}

bool XServer::Capture(unsigned long win, int& w, int& h, std::vector<std::uint32_t>& rgb) {
  if (!display_) return false;
  Display* d = dpy(display_);
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, win, &a)) return false;
  // The server refuses the image of a window that is not viewable; img is then null and the
  // caller's w, h and rgb stay as they were.
  XImage* img = XGetImage(d, win, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes,
                          ZPixmap);
  if (!img) return false;
  w = a.width;
  h = a.height;
  rgb.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned long p = XGetPixel(img, x, y);
      // The 24-bit TrueColor visual of Xvfb: red, green and blue in the usual masks.
      rgb[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint32_t>(p & 0xFFFFFF);
    }
  XDestroyImage(img);
  return true;
}

bool XServer::Icon(unsigned long win, std::vector<unsigned long>& icon) {
  if (!display_) return false;
  Display* d = dpy(display_);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length is counted in 32-bit units, so up to 1 << 20 items are read. A missing property
  // still returns Success, with format 0 and no data.
  if (XGetWindowProperty(d, win, XInternAtom(d, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) != Success)
    return false;
  // Xlib hands 32-bit items over as longs.
  const unsigned long* items = reinterpret_cast<const unsigned long*>(data);
  // Only format 32 is laid out as longs; anything else gives an empty range and so false.
  icon.assign(items, items + (data && format == 32 ? count : 0));
  if (data) XFree(data);
  return !icon.empty();
}

std::string XServer::Class(unsigned long win) {
  if (!display_) return {};
  XClassHint hint{};
  // Xlib allocates the two strings separately, so each is freed by itself below.
  if (!XGetClassHint(dpy(display_), win, &hint)) return {};
  std::string both = std::string(hint.res_name ? hint.res_name : "") + "." + (hint.res_class ? hint.res_class : "");
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return both;
}

// True means only that the event was sent; whether the window closes is up to the program, and
// WaitGone tells.
bool XServer::Close(unsigned long win) {
  if (!display_) return false;
  Display* d = dpy(display_);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = win;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  bool sent = XSendEvent(d, win, False, NoEventMask, &e) != 0;
  // No reply is awaited here, so without the flush the event could stay in Xlib's buffer.
  XFlush(d);
  return sent;
}

bool XServer::WaitGone(unsigned long win, int timeoutMs) {
  if (!display_) return false;
  long deadline = NowMs() + timeoutMs;
  do {
    // An id that names no window counts as gone on the first look.
    if (!Viewable(dpy(display_), win)) return true;
    SleepMs(10);
  } while (NowMs() < deadline);
  return false;
}

bool Xdotool(const std::string& display, const std::vector<std::string>& args) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunQuiet(argv, {"DISPLAY=" + display}, 5000) == 0;
}

bool Program::Start(const std::vector<std::string>& argv, const std::string& dir,
                    const std::vector<std::string>& env) {
  // True means only that the fork worked. A failed chdir or file open shows up later as exit
  // status 126 from Wait, a failed execv as 127.
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // should the test die, the program goes with it
    // This comes first so that the output files, and a relative argv[0], are resolved inside dir.
    if (chdir(dir.c_str()) != 0) _exit(126);
    int in = open("/dev/null", O_RDONLY);
    int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    setsid();  // no controlling terminal: the program cannot fall back on the test's
    for (const auto& e : env) {
      auto eq = e.find('=');
      // For "HOME=" eq is 4 and the size 5, so HOME is unset; for "A=1" eq is 1 and the size 3, so
      // it is set.
      if (eq + 1 == e.size())
        unsetenv(e.substr(0, eq).c_str());
      else
        putenv(const_cast<char*>(e.c_str()));
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return true;
}

bool Program::Wait(int timeoutMs, int* status) {
  if (pid_ <= 0) return false;
  long deadline = NowMs() + timeoutMs;
  int st = 0;
  for (;;) {
    pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) break;
    // After a timeout pid_ is kept, so Wait can be called again or Signal sent first.
    if (r < 0 || NowMs() > deadline) return false;
    SleepMs(5);
  }
  // Once reaped, the id may be given to another process; -1 keeps Signal and the destructor off
  // it.
  pid_ = -1;
  // Exit status 3 gives 3, and an end by SIGKILL gives -9.
  if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -WTERMSIG(st);
  return true;
}

bool Program::Signal(int sig) { return pid_ > 0 && kill(pid_, sig) == 0; }

Program::~Program() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    int st;
    waitpid(pid_, &st, 0);
  }
}

}  // namespace takro::testing
