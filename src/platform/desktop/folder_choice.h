// Where the game keeps its files on this machine. Started in a folder that holds the
// opening book (as from the checkout's data/), it works there as it always has;
// anywhere else in one per-user folder, $XDG_DATA_HOME/takro (~/.local/share/takro
// by default), so that results and saved games do not end up wherever a shell or a
// desktop menu happened to start it; or in the folder the user named. The book and
// library shipped with the program (installed, or the checkout's data/ for a program
// run from its build tree) stand in for the ones that folder lacks.
#pragma once
#include <string>
#include <vector>

namespace plat::desktop {

struct FolderChoice {
  enum Why { Named, StartedThere, PerUser, NoHome } why = StartedThere;
  std::string folder;   // absolute
  bool exists = false;  // already there (else made when the game starts)
  std::string shipped;  // the folder of the shipped book; empty when none was found
  // Settings of the environment left unused, as NAME=value: a relative HOME or
  // XDG_DATA_HOME names no folder of its own (it would move with the current folder).
  std::vector<std::string> unused;
};

// The folder for the game's files: named (when not empty), else the current folder
// when it holds marker (the opening book's name), else the per-user folder. env
// looks up an environment variable (nullptr when unset); exe is the running
// program's path, from which the shipped files are found. A HOME that is not an
// absolute path counts as unset, as a relative XDG_DATA_HOME does.
FolderChoice ChooseFolder(const std::string& named, const std::string& marker, const char* (*env)(const char*),
                          const std::string& exe);

// The lines that say which folder is used and why, and where the shipped book and
// library come from when the folder has none of its own; for --help and the start-up.
std::vector<std::string> DescribeFolder(const FolderChoice& choice, const std::vector<std::string>& shippedNames);

// Whether those lines tell the player something to know: the files are kept
// elsewhere than in the folder TAKRO started in or the one named, the folder is
// made now, a shipped file is read from elsewhere, or a setting is not used. Not
// when the game simply works in the folder that holds its book, as always.
bool FolderWorthReading(const FolderChoice& choice, const std::vector<std::string>& shippedNames);

// Makes the folder when it is missing (only the folders missing, for this user alone),
// makes it the current folder and tells the file layer where the shipped files are.
// Empty on success, else why it failed. Nothing in any folder is moved or written.
std::string EnterFolder(FolderChoice& choice);

}  // namespace plat::desktop
