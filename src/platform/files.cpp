#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/backend.h"

// Written with the standard library alone, so that every front end (a terminal,
// a window, a web page) shares it; making a written file last is the backend's.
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

void removeQuietly(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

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
  // A save killed before its rename leaves its temporary behind: never reuse it
  // (it may no longer be a plain file), take it away and start afresh.
  std::string tmp = *path + ".tmp~";
  removeQuietly(tmp);
  if (g_fault)
    if (auto why = g_fault(name)) return fail(*why);
  if (std::string why = notWritable(*path); !why.empty()) return fail(why);
  errno = 0;
  // "x": created here and now, never an entry that appeared under that name meanwhile.
  std::FILE* f = std::fopen(tmp.c_str(), "wbx");
  if (!f) return fail(lastError("cannot create the file"));
  bool ok = std::fwrite(data, 1, n, f) == n && std::fflush(f) == 0;
  std::string why = ok ? "" : lastError("the file could not be written");
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    why = lastError("the file could not be written");
  }
  if (ok)
    if (auto settled = CurrentBackend().settleFile(tmp)) {
      ok = false;
      why = *settled;
    }
  if (!ok) {
    removeQuietly(tmp);
    return fail(why);
  }
  std::error_code ec;
  fs::rename(tmp, *path, ec);
  if (ec) {
    removeQuietly(tmp);
    return fail(ec);
  }
  if (auto kept = CurrentBackend().keepFile(*path, false)) return fail(*kept);
  return {};
}

WriteResult AppendFile(std::string_view name, std::string_view bytes) {
  std::string path(name);
  if (path.empty()) return fail("no file name");
  if (g_fault)
    if (auto why = g_fault(name)) return fail(*why);
  if (std::string why = notWritable(path); !why.empty()) return fail(why);
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return fail(lastError("cannot open the file"));
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  std::string why = ok ? "" : lastError("the file could not be written");
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    why = lastError("the file could not be written");
  }
  if (!ok) return fail(why);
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
