// Files in the current directory: the existence test, fixed-size records read
// and written whole, and text files created or appended to.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// True when an entry of that name exists and is not a directory; false for the
// empty name. Names are cut to their first 79 characters first.
bool FileExists(std::string_view name);

// Reads up to n bytes from the start of the file. Returns the number read, or
// nothing when the file cannot be opened.
std::optional<std::size_t> ReadFileStart(std::string_view name, void* buf, std::size_t n);

struct WriteResult {
  bool ok = true;
  std::string error;  // why it failed, for the user
};

// Replaces the file with these bytes: written to a temporary file in the same
// folder, then renamed over the old one, so a failure never destroys it.
WriteResult WriteFileReplace(std::string_view name, const void* data, std::size_t n);

// Adds bytes at the end of a text file, creating it when missing.
WriteResult AppendFile(std::string_view name, std::string_view bytes);

// Test hook: when set and it returns a reason, the write to that name fails with it.
void SetWriteFaultHook(std::function<std::optional<std::string>(std::string_view name)> hook);

}  // namespace plat
