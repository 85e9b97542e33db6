/*
 * Runs a program in a detached tmux session on a server of its own, so that a test can type, click
 * and read the screen as a user would. Every request is a separate tmux command passed through
 * RunCommand, which collects its output and ends it at a deadline. Start comes first, since the
 * other calls address the session it creates; the waiting calls poll until the screen or the
 * pane's state answers them.
 */
#include "support/tmux.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "support/wait.h"

namespace takro::testing {
namespace {

constexpr int kCommandMs = 5000;  // no single tmux command may take longer

// Makes one shell word of s. An inner quote closes the string, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Gives exactly three characters a byte, two digits and a space, which Raw relies on to cut them
// apart.
std::string hexBytes(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (unsigned char c : bytes) {
    s += digits[c >> 4];
    s += digits[c & 15];
    s += ' ';
  }
  return s;
}

}  // namespace

// Returns the exit status, or -1 when the pipe or fork fails, the deadline passes or a signal
// ended the command. What was read before a timeout still reaches out.
int RunCommand(const std::vector<std::string>& argv, int timeoutMs, std::string* out) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return -1;
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, STDIN_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only if exec failed. _exit skips the exit handlers and stdio buffers copied from the
    // test process, which must not run or be flushed twice.
    _exit(127);
  }
  // While the parent held a write end of its own, read would never report the end of the output.
  close(fds[1]);
  std::string text;
  // One deadline covers both reading the output and waiting for the exit.
  long deadline = NowMs() + timeoutMs;
  bool killed = false;
  for (;;) {
    long left = deadline - NowMs();
    if (left <= 0) {
      kill(pid, SIGKILL);
      killed = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    int r = poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) continue;
    char buf[4096];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;  // the command closed its output: it has ended or is about to
    text.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  // The output is closed; the process ends at once, unless it left a child
  // holding nothing: never wait for it beyond the deadline.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (NowMs() > deadline) {
      kill(pid, SIGKILL);
      killed = true;
      waitpid(pid, &status, 0);
      break;
    }
    SleepMs(2);
  }
  if (out) *out = text;
  if (killed || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool Tmux::Available() {
  std::string out;
  return RunCommand({"tmux", "-V"}, kCommandMs, &out) == 0 && out.rfind("tmux ", 0) == 0;
}

Tmux::Tmux() {
  // The process id separates test processes running side by side, the counter separates objects
  // within one.
  static std::atomic<int> counter{0};
  socket_ = "takro-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

Tmux::~Tmux() { Kill(); }

int Tmux::tmux(const std::vector<std::string>& args, std::string* out) {
  // The private socket keeps the user's own tmux server out of reach, and the empty configuration
  // keeps their settings from changing the results.
  std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, kCommandMs, out);
}

bool Tmux::Start(const std::string& command, const std::string& dir, int width, int height,
                 const std::vector<std::string>& env) {
  // No display: the program runs in the terminal, as over SSH.
  std::string line = "exec env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color LANG=C.UTF-8 LC_ALL=";
  // These follow the fixed settings, so a caller's TERM or LANG wins.
  for (const auto& e : env) line += " " + quote(e);
  // Both execs replace their shell, so for a simple command the pane's process is the program
  // itself and the pane reports its exit status.
  line += " /bin/sh -c " + quote("exec " + command);
  // Should this test process die without ending the session (a crash, a
  // sanitiser abort), a hidden window ends the server soon after.
  std::string t = "tmux -L " + socket_ + " -f /dev/null";
  // kill -0 only asks whether the process exists. The socket path is fetched before kill-server,
  // as no server could answer afterwards.
  std::string watchdog = "while kill -0 " + std::to_string(getpid()) + " 2>/dev/null; do sleep 1; done; p=$(" + t +
                         " display-message -p '#{socket_path}'); " + t + " kill-server; rm -f \"$p\"";
  // One tmux command line: the options take effect before the command can end.
  int rc = tmux({"new-session", "-d", "-s", "e2e", "-x", std::to_string(width), "-y", std::to_string(height),
                 "-c", dir, line, ";", "set-option", "-g", "status", "off", ";", "set-option", "-g",
                 "remain-on-exit", "on", ";", "set-option", "-g", "history-limit", "0", ";", "new-window", "-d",
                 "-t", "e2e:9", "/bin/sh -c " + quote(watchdog)});
  // remain-on-exit keeps the dead pane, which WaitExit needs to read the status.
  running_ = rc == 0;
  if (running_) {
    socketPath_ = Display("#{socket_path}");
    Resize(width, height);
  }
  return running_;
}

void Tmux::Keys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", "e2e"};
  args.insert(args.end(), keys.begin(), keys.end());
  tmux(args);
}

// With -l no key names are looked up: Enter is typed as five letters, where Keys would press the
// key.
void Tmux::Type(const std::string& text) { tmux({"send-keys", "-t", "e2e", "-l", text}); }

void Tmux::Raw(const std::string& bytes) {
  std::vector<std::string> args = {"send-keys", "-t", "e2e", "-H"};
  std::string hex = hexBytes(bytes);
  // Two bytes give six characters, so i takes 0 and 3 and stops at 6.
  for (std::size_t i = 0; i + 2 < hex.size() + 1; i += 3) args.push_back(hex.substr(i, 2));
  tmux(args);
}

// Takes col and row from 0, unlike Background, Row and WaitFor, which count from 1. Sends nothing
// and returns false unless the program has standard mouse reporting on.
bool Tmux::Click(int col, int row) {
  std::string flags = Display("#{mouse_sgr_flag} #{mouse_standard_flag}");
  bool sgr = flags.rfind("1", 0) == 0;
  bool standard = flags.size() >= 3 && flags[2] == '1';
  if (!standard) return false;
  if (sgr) {
    // Column 4, row 2 is sent as 5;3, with M for the press and m for the release.
    std::string at = std::to_string(col + 1) + ";" + std::to_string(row + 1);
    Raw("\x1b[<0;" + at + "M\x1b[<0;" + at + "m");
  } else {
    std::string x10 = "\x1b[M";
    // The older form adds 32 to each value: button 0 is 32, release 35, and column 4 becomes 37.
    // One byte holds columns and rows up to 222.
    Raw(x10 + char(32) + char(33 + col) + char(33 + row) + x10 + char(35) + char(33 + col) + char(33 + row));
  }
  return true;
}

std::vector<std::string> Tmux::Capture(bool colours) {
  std::string out;
  std::vector<std::string> args = {"capture-pane", "-p", "-t", "e2e"};
  if (colours) args.push_back("-e");
  tmux(args, &out);
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t nl = out.find('\n', start);
    if (nl == std::string::npos) nl = out.size();
    rows.push_back(out.substr(start, nl - start));
    start = nl + 1;
  }
  return rows;
}

// Returns the colour number, -1 for the default background, or -2 when the captured text does not
// reach the cell. The colour carries over from row to row, so the scan starts at the top.
int Tmux::Background(int col, int row) {
  auto rows = Capture(true);
  int bg = -1;
  for (int y = 1; y <= static_cast<int>(rows.size()); ++y) {
    const std::string& r = rows[y - 1];
    int x = 1;
    for (std::size_t i = 0; i < r.size();) {
      if (r.compare(i, 2, "\x1b[") == 0) {
        std::size_t end = r.find_first_of("ABCDEFGHJKSTfmlh", i + 2);
        if (end == std::string::npos) break;
        if (r[end] == 'm') {
          // The parameters of one SGR sequence, in order.
          std::vector<int> ps;
          std::size_t p = i + 2;
          while (p < end) {
            std::size_t semi = std::min(r.find(';', p), end);
            ps.push_back(std::atoi(r.substr(p, semi - p).c_str()));
            p = semi + 1;
          }
          // A sequence without parameters is a reset, the same as 0.
          if (ps.empty()) ps.push_back(0);
          for (std::size_t k = 0; k < ps.size(); ++k) {
            if (ps[k] == 0 || ps[k] == 49) bg = -1;
            else if (ps[k] >= 40 && ps[k] <= 47) bg = ps[k] - 40;
            else if ((ps[k] == 48 || ps[k] == 38) && k + 2 < ps.size() && ps[k + 1] == 5) {
              // The foreground form is skipped too, or the 44 in 38;5;44 would be taken for
              // background 4.
              if (ps[k] == 48) bg = ps[k + 2];
              k += 2;
            }
          }
        }
        i = end + 1;
        continue;
      }
      if (y == row && x == col) return bg;
      // One character: a UTF-8 lead byte and its continuation bytes.
      ++i;
      while (i < r.size() && (static_cast<unsigned char>(r[i]) & 0xC0) == 0x80) ++i;
      ++x;
    }
    if (y == row) return -2;
  }
  return -2;
}

std::string Tmux::Row(int y) {
  auto rows = Capture();
  return y >= 1 && y <= static_cast<int>(rows.size()) ? rows[y - 1] : std::string();
}

// A y of 0 or less searches every row. The screen is read at least once, even with no time
// allowed.
bool Tmux::WaitFor(const std::string& text, int timeoutMs, int y) {
  long deadline = NowMs() + timeoutMs;
  for (;;) {
    auto rows = Capture();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
      if ((y <= 0 || i + 1 == y) && rows[i].find(text) != std::string::npos) return true;
    if (NowMs() > deadline) return false;
    SleepMs(50);
  }
}

bool Tmux::WaitExit(int timeoutMs, int* status) {
  long deadline = NowMs() + timeoutMs;
  for (;;) {
    std::string s = Display("#{pane_dead}|#{pane_dead_status}|#{pane_dead_signal}");
    if (s == "1||") {
      // The pane is dead but tmux has not reaped the process yet (it can miss
      // the signal); any job of its own makes it collect every ended child.
      tmux({"run-shell", "true"});
      s = Display("#{pane_dead}|#{pane_dead_status}|#{pane_dead_signal}");
    }
    // An exit with code 3 reads 1|3| and gives 3; death by signal 9 reads 1||9 and gives -9. The
    // search from 2 finds the second bar in both.
    if (s.rfind("1|", 0) == 0 && s != "1||") {
      std::size_t bar = s.find('|', 2);
      int code = std::atoi(s.c_str() + 2);
      int sig = bar == std::string::npos ? 0 : std::atoi(s.c_str() + bar + 1);
      if (status) *status = sig > 0 ? -sig : code;
      return true;
    }
    if (NowMs() > deadline) return false;
    SleepMs(50);
  }
}

std::string Tmux::Display(const std::string& format) {
  std::string out;
  tmux({"display-message", "-p", "-t", "e2e", format}, &out);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  // The line end must go, as WaitExit compares the whole answer.
  return out;
}

void Tmux::Resize(int width, int height) {
  tmux({"resize-window", "-t", "e2e", "-x", std::to_string(width), "-y", std::to_string(height)});
}

void Tmux::Kill() {
  if (!running_) return;
  tmux({"kill-server"});
  running_ = false;
  // An empty or unexpected path does not contain the socket's name, so no other file is removed.
  if (socketPath_.find(socket_) != std::string::npos) unlink(socketPath_.c_str());
}

}  // namespace takro::testing
