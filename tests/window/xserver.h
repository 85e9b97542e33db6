// A virtual X server (Xvfb) of the test's own, the program started on it, and the
// window read back from the server and driven with real input (xdotool).
// Every wait has a time limit; nothing here can hang a test.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/wait.h"

namespace takro::testing {

class XServer {
 public:
  // Starts Xvfb on a free display number (of its own choosing), 1600 x 1000 x 24.
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  bool ok() const { return display_ != nullptr; }
  const std::string& why() const { return why_; }  // why it could not start
  const std::string& name() const { return name_; }  // ":N"

  // The first top-level window titled title, waiting up to timeoutMs; 0 none.
  unsigned long FindWindow(const std::string& title, int timeoutMs);
  // The window's size and its pixels as 0xRRGGBB, row by row; false when it cannot be read.
  bool Capture(unsigned long win, int& w, int& h, std::vector<std::uint32_t>& rgb);
  // The window's _NET_WM_ICON: each icon's width, height and 0xAARRGGBB pixels, as the
  // property holds them; false when the window has none.
  bool Icon(unsigned long win, std::vector<unsigned long>& icon);
  // The window's WM_CLASS as "name.class" (how desktops tell whose window it is);
  // "" when it has none.
  std::string Class(unsigned long win);
  // Asks the window to close as a window manager does when its close button is used.
  bool Close(unsigned long win);
  // Waits up to timeoutMs for the window to be gone (destroyed, or no longer shown).
  bool WaitGone(unsigned long win, int timeoutMs);
  // Ends the server at once, as a display goes away with the session it belonged to.
  void Kill();

 private:
  pid_t pid_ = -1;
  void* display_ = nullptr;
  std::string name_, why_;
};

// xdotool with arguments on display; true when it ran and succeeded.
bool Xdotool(const std::string& display, const std::vector<std::string>& args);

// A program running in the background with its output in files.
class Program {
 public:
  // Starts argv in dir with these extra "NAME=value" settings ("NAME=" alone unsets
  // NAME); standard input from /dev/null, output into dir/stdout.txt and dir/stderr.txt.
  bool Start(const std::vector<std::string>& argv, const std::string& dir, const std::vector<std::string>& env);
  // Waits for the end; the exit status, or -n when killed by signal n, in *status.
  bool Wait(int timeoutMs, int* status);
  // Sends it signal sig, as kill does; false when it has already been waited for.
  bool Signal(int sig);
  ~Program();  // kills it if still running

 private:
  pid_t pid_ = -1;
};

}  // namespace takro::testing
