// Drives the game in a detached tmux session at a fixed terminal size, for
// end-to-end tests: keys and clicks in, the pane's text and colours out.
// Every call has a time limit; nothing here can hang a test.
#pragma once
#include <string>
#include <vector>

namespace takro::testing {

// Runs a program with arguments; its standard output in *out. Killed after
// timeoutMs. Returns the exit code, or -1 when it could not run or was killed.
int RunCommand(const std::vector<std::string>& argv, int timeoutMs, std::string* out = nullptr);

class Tmux {
 public:
  // True when a tmux that can run the tests is installed.
  static bool Available();

  Tmux();
  ~Tmux();  // kills the session's server
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // Starts command in dir on a width x height pane, with TERM=xterm-256color,
  // LANG=C.UTF-8, no DISPLAY or WAYLAND_DISPLAY and the extra "NAME=value" settings
  // (which may override them).
  // The command is a program and its arguments as /bin/sh reads them
  // (redirections allowed); it replaces the shell, so signals reach it and the
  // exit status is its own. The pane stays readable after the command has ended.
  bool Start(const std::string& command, const std::string& dir, int width = 80, int height = 50,
             const std::vector<std::string>& env = {});
  // Keys by tmux name ("Enter", "Escape", "Up", "C-c") or single characters.
  void Keys(const std::vector<std::string>& keys);
  // Text typed as it is.
  void Type(const std::string& text);
  // Bytes sent to the program as they are (escape sequences).
  void Raw(const std::string& bytes);
  // A left click on 0-based cell (col, row), in the mouse protocol the program
  // has switched on (SGR, else X10). False when the program has no mouse reporting on.
  bool Click(int col, int row);
  // The pane as text rows (trailing blanks dropped); with colours, tmux's SGR
  // codes stay in. Blanks the program cleared rather than wrote do not show.
  std::vector<std::string> Capture(bool colours = false);
  // The 256-colour background of 1-based cell (col, row) now: -1 the terminal's
  // default, -2 a cell past the end of its row's captured text. (tmux gives a colour
  // only where it changes, so the cell's is the last one given before it.)
  int Background(int col, int row);
  // Row y (1-based) of the pane now.
  std::string Row(int y);
  // Waits until text shows anywhere on the pane (or on row y when y > 0).
  bool WaitFor(const std::string& text, int timeoutMs, int y = 0);
  // Waits until the command has ended; its exit status in *status, or -n when
  // signal n killed it.
  bool WaitExit(int timeoutMs, int* status = nullptr);
  // A tmux format for the pane, e.g. "#{alternate_on}".
  std::string Display(const std::string& format);
  void Resize(int width, int height);
  void Kill();

 private:
  std::string socket_;
  std::string socketPath_;  // the server's socket file, removed again by Kill
  bool running_ = false;
  int tmux(const std::vector<std::string>& args, std::string* out = nullptr);
};

}  // namespace takro::testing
