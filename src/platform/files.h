// Files in the current directory: the existence test, fixed-size records read
// and written whole, and text files created or appended to. Two copies of the
// program may share the folder: neither undoes the other's saves.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// True when an entry of that name exists and is not a directory; false for the
// empty name. Names are cut to their first 79 characters first.
bool FileExists(std::string_view name);

// Reads up to n bytes from the start of the file. Returns the number read, or
// nothing when the file cannot be opened or is no regular file: a pipe or a
// device is never opened, so the read cannot wait for ever or never end.
std::optional<std::size_t> ReadFileStart(std::string_view name, void* buf, std::size_t n);

struct WriteResult {
  bool ok = true;
  std::string error;  // why it failed, for the user
};

// Replaces the file with these bytes: written to a temporary file of this save's
// own in the same folder, then renamed over the old one, so a failure never
// destroys it; of two saves at once, the one renamed last is the file. A name
// that is a symbolic link stands for the file it leads to, which is the one
// replaced. Temporaries of that file left by saves cut short (the saving copy
// gone) are removed first. Anything there that is not a regular file is left
// alone and the write fails.
WriteResult WriteFileReplace(std::string_view name, const void* data, std::size_t n);

// Replaces the file with what `change` makes of it as it is now: `bytes` holds
// its first n bytes or fewer (none when the file is missing), and what `change`
// leaves there is written as WriteFileReplace does. Copies of the program that
// update a file of that folder wait for each other, so each one's change is
// made to what the other saved. A file that is there but cannot be read is left
// as it was, and the update fails.
WriteResult UpdateFile(std::string_view name, std::size_t n,
                       const std::function<void(std::vector<std::uint8_t>& bytes)>& change);

// Adds bytes at the end of a text file, creating it when missing; only a
// regular file is written to. When not all of them can be written, the file
// is cut back to what it held before (and one created here goes again).
WriteResult AppendFile(std::string_view name, std::string_view bytes);

// Gives the file a new name that nothing has yet; fails, changing nothing, when
// something already has it.
WriteResult RenameFileAside(std::string_view name, std::string_view newName);

// Test hook: when set and it returns a reason, the write to that name fails with it.
void SetWriteFaultHook(std::function<std::optional<std::string>(std::string_view name)> hook);

// Test hook: when set and it returns true, the file of that name cannot be read
// (as a file without read permission, which a privileged user reads all the same).
void SetReadFaultHook(std::function<bool(std::string_view name)> hook);

}  // namespace plat
