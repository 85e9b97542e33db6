// Entries in a test folder that are not plain files (named pipes, devices,
// sockets, links), what an entry is now, and a guard that keeps a test from
// hanging when the code under test waits on a named pipe.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace takro::testing {

inline bool MakeFifo(const std::string& name) { return ::mkfifo(name.c_str(), 0644) == 0; }
inline bool MakeLink(const std::string& to, const std::string& name) { return ::symlink(to.c_str(), name.c_str()) == 0; }
// A bound unix socket; the descriptor is closed, the entry stays.
inline bool MakeSocket(const std::string& name) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, name.c_str(), sizeof a.sun_path - 1);
  bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

// What the entry of that name is, and for a plain file what it holds: two
// snapshots are equal only when nothing about the entry changed.
inline std::string Snapshot(const std::string& name) {
  struct stat sb {};
  if (::lstat(name.c_str(), &sb) != 0) return "nothing";
  if (S_ISLNK(sb.st_mode)) {
    char to[4096];
    ssize_t n = ::readlink(name.c_str(), to, sizeof to);
    return "link to " + std::string(to, n > 0 ? static_cast<std::size_t>(n) : 0);
  }
  if (S_ISFIFO(sb.st_mode)) return "named pipe";
  if (S_ISSOCK(sb.st_mode)) return "socket";
  if (S_ISDIR(sb.st_mode)) return "folder";
  if (!S_ISREG(sb.st_mode)) return "device";
  std::ifstream f(name, std::ios::binary);
  return "file: " + std::string(std::istreambuf_iterator<char>(f), {});
}

// Should the code under test open a named pipe in dir and wait there for the
// other end, after two seconds this opens every pipe in the folder itself, so
// that the wait ends and the test can fail instead of hanging.
class PipeGuard {
 public:
  explicit PipeGuard(std::filesystem::path dir) : dir_(std::move(dir)) {
    ::signal(SIGPIPE, SIG_IGN);  // a writer let through may find the pipe closed again
    thread_ = std::thread([this] { watch(); });
  }
  ~PipeGuard() { Stop(); }
  PipeGuard(const PipeGuard&) = delete;
  PipeGuard& operator=(const PipeGuard&) = delete;

  // True when the code had to be let through: it waited on a pipe.
  bool Stop() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    ::signal(SIGPIPE, SIG_DFL);
    return blocked_;
  }

 private:
  std::filesystem::path dir_;
  std::atomic<bool> done_{false}, blocked_{false};
  std::thread thread_;

  void watch() {
    for (int i = 0; i < 200 && !done_; ++i) ::usleep(10000);
    while (!done_) {
      std::error_code ec;
      for (auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
           !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_fifo(ec)) continue;
        blocked_ = true;
        int fd = ::open(it->path().c_str(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) {
          ::usleep(20000);
          ::close(fd);
        }
      }
      ::usleep(10000);
    }
  }
};

}  // namespace takro::testing
