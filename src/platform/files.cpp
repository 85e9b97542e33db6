#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/backend.h"

namespace plat {
namespace {

std::function<std::optional<std::string>(std::string_view)> g_fault;

std::string cut(std::string_view name) { return std::string(name.substr(0, 79)); }

WriteResult fail(const std::string& what) { return WriteResult{false, what}; }

std::string lastError(const char* otherwise) {
  return errno != 0 ? std::string(std::strerror(errno)) : std::string(otherwise);
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

void removeQuietly(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace

bool FileExists(std::string_view name) {
  std::string n = cut(name);
  if (n.empty()) return false;
  std::error_code ec;
  auto st = std::filesystem::status(n, ec);
  return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

std::optional<std::size_t> ReadFileStart(std::string_view name, void* buf, std::size_t n) {
  std::string path(name);
  if (path.empty() || isDirectory(path)) return std::nullopt;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::size_t got = std::fread(buf, 1, n, f);
  std::fclose(f);
  return got;
}

WriteResult WriteFileReplace(std::string_view name, const void* data, std::size_t n) {
  std::string path(name);
  if (path.empty()) return fail("no file name");
  if (g_fault)
    if (auto why = g_fault(name)) return fail(*why);
  std::string tmp = path + ".tmp~";
  errno = 0;
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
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
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    removeQuietly(tmp);
    return fail(ec.message());
  }
  if (auto kept = CurrentBackend().keepFile(path, false)) return fail(*kept);
  return {};
}

WriteResult AppendFile(std::string_view name, std::string_view bytes) {
  std::string path(name);
  if (path.empty()) return fail("no file name");
  if (g_fault)
    if (auto why = g_fault(name)) return fail(*why);
  if (isDirectory(path)) return fail(std::strerror(EISDIR));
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

void SetWriteFaultHook(std::function<std::optional<std::string>(std::string_view)> hook) {
  g_fault = std::move(hook);
}

}  // namespace plat
