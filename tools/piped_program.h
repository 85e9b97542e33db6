// A program run as a GUI runs an engine: a process of its own, its standard input and
// output through pipes, lines written to it and read from it. For the engine's bench
// and the tests that talk to the engine program.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace takro::piped {

class PipedProgram {
 public:
  // Starts path with args, in folder (the current one when empty); quiet sends its
  // error output to /dev/null, else it shares this process's.
  PipedProgram(const std::string& path, const std::vector<std::string>& args, const std::string& folder = "",
               bool quiet = false) {
    int in[2], out[2];
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) {
      close(in[0]);
      close(in[1]);
      return;
    }
    signal(SIGPIPE, SIG_IGN);  // a program that died is a failed write, not the end of this one
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      if (quiet) {
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, STDERR_FILENO);
      }
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
      std::vector<char*> argv{const_cast<char*>(path.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(path.c_str(), argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (pid_ < 0) {
      close(in[1]);
      close(out[0]);
      return;
    }
    in_ = in[1];
    out_ = out[0];
  }

  // Kills the program if it has not ended.
  ~PipedProgram() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  PipedProgram(const PipedProgram&) = delete;
  PipedProgram& operator=(const PipedProgram&) = delete;

  // Sends one line (the line end added); false if the program no longer reads.
  bool Send(const std::string& line) {
    const std::string text = line + "\n";
    return in_ >= 0 && write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }

  // The next line the program writes, waiting at most ms (for ever when ms < 0);
  // false if none came.
  bool Line(std::string& line, long ms) {
    const long deadline = NowMs() + ms;
    for (;;) {
      const std::size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return true;
      }
      pollfd p{out_, POLLIN, 0};
      const long left = ms < 0 ? -1 : deadline - NowMs();
      if (out_ < 0 || (ms >= 0 && left <= 0) || poll(&p, 1, static_cast<int>(left)) <= 0) return false;
      char buf[4096];
      const ssize_t n = read(out_, buf, sizeof buf);
      if (n <= 0) return false;
      buffer_.append(buf, static_cast<std::size_t>(n));
    }
  }

  // Lines until one starts with prefix (kept in upTo, that line last), waiting at
  // most ms in all (for ever when ms < 0); false if none came.
  bool Until(const std::string& prefix, std::vector<std::string>& upTo, long ms) {
    const long deadline = NowMs() + ms;
    std::string line;
    while (Line(line, ms < 0 ? -1 : deadline - NowMs())) {
      upTo.push_back(line);
      if (line.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }

  // Closes the program's input and waits for its end, at most ms (for ever when
  // ms < 0): its exit status, 128 + the signal that ended it, or -1 if it did not end
  // in time.
  int Finish(long ms) {
    if (in_ >= 0) close(in_);
    in_ = -1;
    if (pid_ <= 0) return -1;
    const long deadline = NowMs() + ms;
    int status = 0;
    for (;;) {
      const pid_t r = waitpid(pid_, &status, ms < 0 ? 0 : WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (r < 0 || (ms >= 0 && NowMs() >= deadline)) return -1;
      usleep(10000);
    }
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffer_;

  static long NowMs() {
    using namespace std::chrono;
    return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
};

}  // namespace takro::piped
