/*
 * Keeps the folder settings in process-wide variables and reads a file from the current folder, or
 * from the shipped one when the name is absent there.
 */
#include "platform/game_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace plat {
namespace {

std::string g_shipped;
std::vector<std::string> g_lines;
bool g_toRead = false;

}  // namespace

void SetShippedFolder(std::string folder) { g_shipped = std::move(folder); }
const std::string& ShippedFolder() { return g_shipped; }

std::optional<std::size_t> ReadFileOrShipped(std::string_view name, void* buf, std::size_t n) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present: its read fails and
  // the shipped copy is not used.
  const bool here = !name.empty() && fs::exists(fs::symlink_status(std::string(name), ec));
  if (here || g_shipped.empty()) return ReadFileStart(name, buf, n);
  return ReadFileStart((fs::path(g_shipped) / std::string(name)).string(), buf, n);
}

void SetFolderLines(std::vector<std::string> lines, bool toRead) {
  g_lines = std::move(lines);
  g_toRead = toRead;
}
const std::vector<std::string>& FolderLines() { return g_lines; }
bool FolderLinesToRead() { return g_toRead; }

}  // namespace plat
