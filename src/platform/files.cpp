#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/backend.h"

// Written with the standard library and the POSIX file calls alone, so that
// every front end (a terminal, a window, a web page) shares it; making a
// written file last is the backend's.
namespace plat {
namespace {

namespace fs = std::filesystem;

std::function<std::optional<std::string>(std::string_view)> g_fault;
std::function<bool(std::string_view)> g_readFault;

std::string cut(std::string_view name) { return std::string(name.substr(0, 79)); }

WriteResult fail(const std::string& what) { return WriteResult{false, what}; }
WriteResult fail(const std::error_code& ec) { return fail(ec.message()); }

std::string lastError(const char* otherwise) {
  return errno != 0 ? std::string(std::strerror(errno)) : std::string(otherwise);
}

constexpr char kNotRegular[] = "not a regular file";
constexpr int kMostLinks = 40;  // as many as the system itself follows
// The suffix of a temporary; an earlier version named its one temporary NAME + this.
constexpr std::string_view kTmpSuffix = ".tmp~";
// A copy holds a lock for the few milliseconds of a save. One that holds it
// longer than this has stopped: the save goes ahead without it.
constexpr auto kLongestLockWait = std::chrono::seconds(5);

// What is there under that name, its links followed.
fs::file_status statusOf(const std::string& path) {
  std::error_code ec;
  return fs::status(path, ec);
}

bool isRegular(const std::string& path) { return fs::is_regular_file(statusOf(path)); }

// Why an entry that is there may not be written: empty when it may (a regular
// file), or when nothing of that name is there yet.
std::string notWritable(const std::string& path) {
  const fs::file_status st = statusOf(path);
  if (!fs::exists(st) || fs::is_regular_file(st)) return {};
  return fs::is_directory(st) ? std::strerror(EISDIR) : kNotRegular;
}

// The name a path stands for once its symbolic links are followed: a link's
// target, relative to the link's own folder unless it starts at the root. The
// end of the chain need not exist yet. Nothing when the links go round in circles.
std::optional<std::string> followLinks(std::string path) {
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    fs::path to = fs::read_symlink(path, ec);
    if (ec || to.empty()) return path;  // changed meanwhile: as it is
    if (to.is_relative()) to = fs::path(path).parent_path() / to;
    path = to.string();
  }
  return std::nullopt;
}

std::string folderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

void removeQuietly(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// Takes the descriptor's exclusive lock, waiting while another copy holds it,
// though not for ever. False when it was not had (also where the file system
// keeps no locks): the caller goes on all the same.
bool lockExclusive(int fd) {
  const auto giveUp = std::chrono::steady_clock::now() + kLongestLockWait;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// True when the open file is still the entry of that name.
bool stillNamed(int fd, const std::string& name) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 && ::lstat(name.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

bool writeAll(int fd, const void* data, std::size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    errno = 0;
    const ssize_t put = ::write(fd, p, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

// Is this the name of a temporary of the file `base`: base.PID-N.tmp~?
bool isTemporaryOf(std::string_view entry, std::string_view base) {
  if (entry.size() <= base.size() + 1 + kTmpSuffix.size() || entry.substr(0, base.size()) != base ||
      entry[base.size()] != '.' || entry.substr(entry.size() - kTmpSuffix.size()) != kTmpSuffix)
    return false;
  const std::string_view tag = entry.substr(base.size() + 1, entry.size() - base.size() - 1 - kTmpSuffix.size());
  const std::size_t dash = tag.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == tag.size()) return false;
  for (std::size_t i = 0; i < tag.size(); ++i)
    if (i != dash && (tag[i] < '0' || tag[i] > '9')) return false;
  return true;
}

// A temporary whose save is still at work is locked by it; one that nobody
// holds was left by a save that ended before its rename, and goes.
void removeIfAbandoned(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      stillNamed(fd, name))
    ::unlink(name.c_str());
  ::close(fd);
}

// Takes away what saves of this file cut short have left next to it: the one
// temporary of an earlier version, whatever it has become (a folder only when
// empty: one that holds something is no save's), and this version's
// temporaries that no save holds any longer.
void removeStaleTemporaries(const std::string& path) {
  removeQuietly(path + std::string(kTmpSuffix));
  const std::string folder = folderOf(path), base = fs::path(path).filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (isTemporaryOf(entry, base)) removeIfAbandoned(it->path().string());
  }
}

// A new temporary of this save's own next to the file, locked for as long as
// the save holds it: what tells another copy's clean-up that it is at work.
struct Temporary {
  std::string name;
  int fd = -1;      // written through this one
  int lockFd = -1;  // holds the lock until the rename is done
  ~Temporary() {
    if (fd >= 0) ::close(fd);
    if (lockFd >= 0) ::close(lockFd);
  }
};

std::atomic<unsigned> g_temporaries{0};

std::optional<std::string> createTemporary(const std::string& path, Temporary& t) {
  // Names are tried until one is free: a killed copy may have used this one,
  // or another's clean-up taken it away before it was locked.
  for (int tries = 0; tries < 100; ++tries) {
    std::string name = path + "." + std::to_string(::getpid()) + "-" + std::to_string(g_temporaries++) +
                       std::string(kTmpSuffix);
    errno = 0;
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return lastError("cannot create the file");
    }
    lockExclusive(fd);
    if (!stillNamed(fd, name)) {
      ::close(fd);
      continue;
    }
    t.name = std::move(name);
    t.fd = fd;
    t.lockFd = ::dup(fd);
    return std::nullopt;
  }
  return std::string(std::strerror(EEXIST));
}

// The exclusive lock of a folder, held while this object lives: updates of
// files in it wait for each other.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) lockExclusive(fd_);
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

}  // namespace

bool FileExists(std::string_view name) {
  std::string n = cut(name);
  if (n.empty()) return false;
  const fs::file_status st = statusOf(n);
  return fs::exists(st) && !fs::is_directory(st);
}

std::optional<std::size_t> ReadFileStart(std::string_view name, void* buf, std::size_t n) {
  std::string path(name);
  if (path.empty()) return std::nullopt;
  if (g_readFault && g_readFault(name)) return std::nullopt;
  // Looked at before it is opened: opening a pipe waits for a writer, and
  // opening a device may do something by itself.
  if (!isRegular(path)) return std::nullopt;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::size_t got = std::fread(buf, 1, n, f);
  std::fclose(f);
  return got;
}

WriteResult WriteFileReplace(std::string_view name, const void* data, std::size_t n) {
  if (name.empty()) return fail("no file name");
  std::optional<std::string> path = followLinks(std::string(name));
  if (!path) return fail(std::strerror(ELOOP));
  removeStaleTemporaries(*path);
  if (g_fault)
    if (auto why = g_fault(name)) return fail(*why);
  if (std::string why = notWritable(*path); !why.empty()) return fail(why);
  Temporary tmp;
  if (auto why = createTemporary(*path, tmp)) return fail(*why);
  bool ok = writeAll(tmp.fd, data, n);
  std::string why = ok ? "" : lastError("the file could not be written");
  errno = 0;
  const int closed = ::close(tmp.fd);
  tmp.fd = -1;
  if (closed != 0 && ok) {
    ok = false;
    why = lastError("the file could not be written");
  }
  if (ok)
    if (auto settled = CurrentBackend().settleFile(tmp.name)) {
      ok = false;
      why = *settled;
    }
  if (!ok) {
    removeQuietly(tmp.name);
    return fail(why);
  }
  std::error_code ec;
  fs::rename(tmp.name, *path, ec);
  if (ec) {
    removeQuietly(tmp.name);
    return fail(ec);
  }
  if (auto kept = CurrentBackend().keepFile(*path, false)) return fail(*kept);
  return {};
}

WriteResult UpdateFile(std::string_view name, std::size_t n,
                       const std::function<void(std::vector<std::uint8_t>& bytes)>& change) {
  if (name.empty()) return fail("no file name");
  std::optional<std::string> path = followLinks(std::string(name));
  if (!path) return fail(std::strerror(ELOOP));
  if (std::string why = notWritable(*path); !why.empty()) return fail(why);
  FolderLock lock(folderOf(*path));
  std::vector<std::uint8_t> bytes(n);
  if (fs::exists(statusOf(*path))) {
    std::optional<std::size_t> got = ReadFileStart(name, bytes.data(), n);
    if (!got) return fail("it could not be read");
    bytes.resize(*got);
  } else {
    bytes.clear();
  }
  change(bytes);
  return WriteFileReplace(name, bytes.data(), bytes.size());
}

WriteResult AppendFile(std::string_view name, std::string_view bytes) {
  std::string path(name);
  if (path.empty()) return fail("no file name");
  if (g_fault)
    if (auto why = g_fault(name)) return fail(*why);
  if (std::string why = notWritable(path); !why.empty()) return fail(why);
  std::error_code ec;
  const bool wasThere = fs::exists(fs::symlink_status(path, ec));  // a link, even one that leads nowhere yet
  errno = 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return fail(lastError("cannot open the file"));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(kNotRegular);
  }
  // Another copy printing to the same file waits meanwhile, so that what is
  // cut back below is this printout and nothing of the other's.
  lockExclusive(fd);
  ::fstat(fd, &st);
  const off_t before = st.st_size;
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  std::string why = ok ? "" : lastError("the file could not be written");
  // Half a diagram at the end of the file is worse than none.
  if (!ok && ::ftruncate(fd, before) != 0) why += "; a part of it was left at the end of the file";
  errno = 0;
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = lastError("the file could not be written");
    if (::truncate(path.c_str(), before) != 0) why += "; a part of it may be left at the end of the file";
  }
  if (!ok) {
    if (!wasThere && before == 0) removeQuietly(path);
    return fail(why);
  }
  if (auto kept = CurrentBackend().keepFile(path, true)) return fail(*kept);
  return {};
}

WriteResult RenameFileAside(std::string_view name, std::string_view newName) {
  std::string from(name), to(newName);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) return fail(std::strerror(EEXIST));
  fs::rename(from, to, ec);
  if (ec) return fail(ec);
  if (auto kept = CurrentBackend().keepFile(to, false)) return fail(*kept);
  return {};
}

void SetWriteFaultHook(std::function<std::optional<std::string>(std::string_view)> hook) {
  g_fault = std::move(hook);
}

void SetReadFaultHook(std::function<bool(std::string_view)> hook) { g_readFault = std::move(hook); }

}  // namespace plat
