#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

std::function<std::optional<std::string>(std::string_view)> g_fault;
std::function<bool(std::string_view)> g_readFault;

std::string cut(std::string_view name) { return std::string(name.substr(0, 79)); }

WriteResult fail(const std::string& what) { return WriteResult{false, what}; }
WriteResult failErrno() { return fail(std::strerror(errno)); }

constexpr char kNotRegular[] = "not a regular file";
constexpr int kMostLinks = 40;  // as many as the system itself follows

bool writeAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Why an entry that is there may not be written: empty when it may (a regular
// file), or when nothing of that name is there yet.
std::string notWritable(const std::string& path) {
  struct stat sb {};
  if (::stat(path.c_str(), &sb) != 0 || S_ISREG(sb.st_mode)) return {};
  return S_ISDIR(sb.st_mode) ? std::strerror(EISDIR) : kNotRegular;
}

// The name a path stands for once its symbolic links are followed: a link's
// target, relative to the link's own folder unless it starts at the root. The
// end of the chain need not exist yet. Nothing when the links go round in circles.
std::optional<std::string> followLinks(std::string path) {
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    struct stat sb {};
    if (::lstat(path.c_str(), &sb) != 0 || !S_ISLNK(sb.st_mode)) return path;
    std::string to(static_cast<std::size_t>(sb.st_size > 0 ? sb.st_size : 255) + 1, '\0');
    ssize_t len = ::readlink(path.c_str(), to.data(), to.size());
    if (len < 0 || static_cast<std::size_t>(len) >= to.size()) return path;  // changed meanwhile: as it is
    to.resize(static_cast<std::size_t>(len));
    if (to.empty()) return path;
    if (to[0] != '/') {
      std::size_t slash = path.rfind('/');
      if (slash != std::string::npos) to = path.substr(0, slash + 1) + to;
    }
    path = std::move(to);
  }
  return std::nullopt;
}

}  // namespace

bool FileExists(std::string_view name) {
  std::string n = cut(name);
  if (n.empty()) return false;
  struct stat sb {};
  if (::stat(n.c_str(), &sb) != 0) return false;
  return !S_ISDIR(sb.st_mode);
}

std::optional<std::size_t> ReadFileStart(std::string_view name, void* buf, std::size_t n) {
  std::string path(name);
  if (g_readFault && g_readFault(name)) return std::nullopt;
  // Looked at before it is opened: opening a pipe waits for a writer, and
  // opening a device may do something by itself.
  struct stat sb {};
  if (::stat(path.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) return std::nullopt;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {  // replaced in between
    ::close(fd);
    return std::nullopt;
  }
  std::size_t got = 0;
  auto* p = static_cast<char*>(buf);
  while (got < n) {
    ssize_t r = ::read(fd, p + got, n - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  ::close(fd);
  return got;
}

WriteResult WriteFileReplace(std::string_view name, const void* data, std::size_t n) {
  if (name.empty()) return fail("no file name");
  std::optional<std::string> path = followLinks(std::string(name));
  if (!path) return fail(std::strerror(ELOOP));
  // A save killed before its rename leaves its temporary behind: never reuse it
  // (it may no longer be a plain file), take it away and start afresh.
  std::string tmp = *path + ".tmp~";
  ::unlink(tmp.c_str());
  if (g_fault)
    if (auto why = g_fault(name)) return fail(*why);
  if (std::string why = notWritable(*path); !why.empty()) return fail(why);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return failErrno();
  if (!writeAll(fd, static_cast<const char*>(data), n) || ::fsync(fd) != 0) {
    std::string why = std::strerror(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  if (::close(fd) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  if (::rename(tmp.c_str(), path->c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  return {};
}

WriteResult AppendFile(std::string_view name, std::string_view bytes) {
  std::string path(name);
  if (path.empty()) return fail("no file name");
  if (g_fault)
    if (auto why = g_fault(name)) return fail(*why);
  if (std::string why = notWritable(path); !why.empty()) return fail(why);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return failErrno();
  struct stat sb {};
  if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {  // replaced in between
    ::close(fd);
    return fail(kNotRegular);
  }
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  std::string why = ok ? "" : std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  return ok ? WriteResult{} : fail(why);
}

WriteResult RenameFileAside(std::string_view name, std::string_view newName) {
  std::string from(name), to(newName);
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return failErrno();
  // A file system that cannot promise not to replace: look first.
  struct stat sb {};
  if (::lstat(to.c_str(), &sb) == 0) return fail(std::strerror(EEXIST));
  if (::rename(from.c_str(), to.c_str()) != 0) return failErrno();
  return {};
}

void SetWriteFaultHook(std::function<std::optional<std::string>(std::string_view)> hook) {
  g_fault = std::move(hook);
}

void SetReadFaultHook(std::function<bool(std::string_view)> hook) { g_readFault = std::move(hook); }

}  // namespace plat
