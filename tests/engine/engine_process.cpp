/*
 * Runs takro-engine as a child process and talks to it line by line through two pipes, in_ leading
 * to its standard input and out_ coming from its standard output. Output read but not yet handed
 * out waits in buffer_ between calls. Finish ends the input, so nothing can be sent after it,
 * though lines still in the pipe can be read.
 */
#include "engine/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/wait.h"

namespace takro::engine::testing {

using takro::testing::NowMs;
using takro::testing::SleepMs;

EngineProcess::EngineProcess(const std::vector<std::string>& args) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return;
  signal(SIGPIPE, SIG_IGN);  // an engine that died fails the test instead of ending it
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, STDERR_FILENO);
    // If the child kept in[1], its own input would never reach its end when the parent closes in_.
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    if (chdir(TAKRO_SOURCE_DIR "/data") != 0) _exit(126);
    const std::string program = TAKRO_BUILD_DIR "/takro-engine";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  in_ = in[1];
  out_ = out[0];
}

EngineProcess::~EngineProcess() {
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  // Finish sets pid_ to -1 once it has collected the child; a result of 0 here means it is still
  // running.
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool EngineProcess::Send(const std::string& line) {
  const std::string text = line + "\n";
  return in_ >= 0 && write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool EngineProcess::Line(std::string& line, long ms) {
  const long deadline = NowMs() + ms;
  for (;;) {
    // One read may bring several lines or part of one: from "=\n\n= 2" come "=", then "", and "=
    // 2" waits for its newline.
    const std::size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return true;
    }
    pollfd p{out_, POLLIN, 0};
    const long left = deadline - NowMs();
    if (out_ < 0 || left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    buffer_.append(buf, static_cast<std::size_t>(n));
  }
}

bool EngineProcess::Until(const std::string& prefix, std::vector<std::string>& upTo, long ms) {
  const long deadline = NowMs() + ms;
  std::string line;
  // Each line gets only the time left, so steady output cannot stretch the limit.
  while (Line(line, deadline - NowMs())) {
    upTo.push_back(line);
    if (line.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

int EngineProcess::Finish(long ms) {
  if (in_ >= 0) close(in_);
  in_ = -1;
  const long deadline = NowMs() + ms;
  int status = 0;
  while (NowMs() < deadline) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // Death by a signal shows as 128 plus its number, 137 for SIGKILL (9).
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    SleepMs(10);
  }
  return -1;
}

}  // namespace takro::engine::testing
