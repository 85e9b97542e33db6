// The game's folder as the front end chose it: the program runs in it (its files are
// named as in the current folder), the opening book and library shipped with the
// program stand in for the ones the folder lacks, and a few lines say which folder
// it is and why, for the start-up lines.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The folder that holds the files shipped with the program; empty for none (the
// game then reads only its own folder, as a page or a test does).
void SetShippedFolder(std::string folder);
const std::string& ShippedFolder();

// Reads up to n bytes of a file of the game's folder, as ReadFileStart does; when
// the folder has no entry of that name at all, of the copy shipped with the program.
// An entry that is there but cannot be read is never passed over for the shipped one.
std::optional<std::size_t> ReadFileOrShipped(std::string_view name, void* buf, std::size_t n);

// What the start-up lines say of the folders; none unless a front end set them.
// toRead: they tell the player something to know (where the files are kept, away
// from the folder the game started in), so they stay up long enough to be read.
void SetFolderLines(std::vector<std::string> lines, bool toRead = false);
const std::vector<std::string>& FolderLines();
bool FolderLinesToRead();

}  // namespace plat
