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

std::string cut(std::string_view name) { return std::string(name.substr(0, 79)); }

WriteResult fail(const std::string& what) { return WriteResult{false, what}; }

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
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat sb {};
  if (::fstat(fd, &sb) == 0 && S_ISDIR(sb.st_mode)) {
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
  std::string path(name);
  if (path.empty()) return fail("no file name");
  if (g_fault)
    if (auto why = g_fault(name)) return fail(*why);
  std::string tmp = path + ".tmp~";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::strerror(errno));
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
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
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
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::strerror(errno));
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  std::string why = ok ? "" : std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  return ok ? WriteResult{} : fail(why);
}

void SetWriteFaultHook(std::function<std::optional<std::string>(std::string_view)> hook) {
  g_fault = std::move(hook);
}

}  // namespace plat
