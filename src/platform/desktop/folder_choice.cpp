#include "platform/desktop/folder_choice.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/game_folder.h"

namespace plat::desktop {
namespace {

namespace fs = std::filesystem;

bool Has(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(folder / name, ec));
}

bool IsFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// An absolute path set in the environment; a relative one is noted in unused and
// passed over, as if unset.
const char* AbsoluteSetting(const char* (*env)(const char*), const char* name, std::vector<std::string>& unused) {
  const char* v = env(name);
  if (!v || !*v) return nullptr;
  if (*v == '/') return v;
  unused.push_back(std::string(name) + "=" + v);
  return nullptr;
}

std::string HomeFolder(const char* (*env)(const char*), std::vector<std::string>& unused) {
  if (const char* h = AbsoluteSetting(env, "HOME", unused)) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir == '/') return pw->pw_dir;
  return {};
}

// The shipped files: beside a program run from its build tree, the checkout's data/;
// beside an installed one, PREFIX/share/takro found from the program's own place (so
// that an unpacked package works where it lies), else where it was to be installed.
std::string FindShipped(const std::string& exe, const std::string& marker) {
  std::error_code ec;
  const fs::path bin = fs::weakly_canonical(exe, ec).parent_path();
  std::vector<fs::path> candidates;
#ifdef TAKRO_BUILD_TREE
  if (!bin.empty() && fs::equivalent(bin, TAKRO_BUILD_TREE, ec)) candidates.push_back(TAKRO_CHECKOUT_DATA);
#endif
  if (!bin.empty()) candidates.push_back(bin.parent_path() / "share" / "takro");
#ifdef TAKRO_INSTALLED_DATA
  candidates.push_back(TAKRO_INSTALLED_DATA);
#endif
  for (const fs::path& c : candidates)
    if (Has(c, marker)) return fs::weakly_canonical(c, ec).string();
  return {};
}

// The shipped files read from elsewhere: those that are there and that the folder lacks.
std::string ReadFromShipped(const FolderChoice& c, const std::vector<std::string>& shippedNames) {
  std::string from;
  for (const std::string& name : shippedNames)
    if (!c.shipped.empty() && !Has(c.folder, name) && Has(c.shipped, name)) from += (from.empty() ? "" : ", ") + name;
  return from;
}

}  // namespace

FolderChoice ChooseFolder(const std::string& named, const std::string& marker, const char* (*env)(const char*),
                          const std::string& exe) {
  FolderChoice c;
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  if (!named.empty()) {
    c.why = FolderChoice::Named;
    c.folder = fs::absolute(named, ec).lexically_normal().string();
  } else if (Has(here, marker)) {
    c.why = FolderChoice::StartedThere;
    c.folder = here.string();
  } else {
    // The base directory of user data: an absolute $XDG_DATA_HOME, else ~/.local/share.
    fs::path base;
    if (const char* x = AbsoluteSetting(env, "XDG_DATA_HOME", c.unused)) base = x;
    else if (std::string home = HomeFolder(env, c.unused); !home.empty()) base = fs::path(home) / ".local" / "share";
    if (base.empty()) {
      c.why = FolderChoice::NoHome;
      c.folder = here.string();
    } else {
      c.why = FolderChoice::PerUser;
      c.folder = (base / "takro").lexically_normal().string();
    }
  }
  if (c.folder.size() > 1 && c.folder.back() == '/') c.folder.pop_back();
  c.exists = IsFolder(c.folder);
  // Started where the book is, nothing else is read: the folder as it always was.
  if (c.why != FolderChoice::StartedThere) c.shipped = FindShipped(exe, marker);
  return c;
}

std::vector<std::string> DescribeFolder(const FolderChoice& c, const std::vector<std::string>& shippedNames) {
  const std::string marker = shippedNames.empty() ? "" : shippedNames[0];
  std::vector<std::string> lines{"Files: " + c.folder};
  switch (c.why) {
    case FolderChoice::Named:
      lines.push_back("  named by --data-dir");
      break;
    case FolderChoice::StartedThere:
      lines.push_back("  the folder TAKRO started in, which holds " + marker);
      break;
    case FolderChoice::PerUser:
      lines.push_back("  the per-user folder, as " + marker + " is not in the folder TAKRO started in");
      break;
    case FolderChoice::NoHome:
      lines.push_back("  the folder TAKRO started in: no home folder is known");
      break;
  }
  for (const std::string& setting : c.unused) lines.push_back("  " + setting + " is not used: it is not an absolute path");
  if (!c.exists) lines.push_back("  made at the first start");
  if (const std::string from = ReadFromShipped(c, shippedNames); !from.empty())
    lines.push_back(from + " read from " + c.shipped + " until the folder has its own");
  return lines;
}

bool FolderWorthReading(const FolderChoice& c, const std::vector<std::string>& shippedNames) {
  const bool usual = c.why == FolderChoice::StartedThere || c.why == FolderChoice::Named;
  return !usual || !c.exists || !c.unused.empty() || !ReadFromShipped(c, shippedNames).empty();
}

std::string EnterFolder(FolderChoice& c) {
  std::error_code ec;
  if (!IsFolder(c.folder)) {
    // Each missing folder on the way made for this user alone, as the desktop's own
    // folders are; anything of that name that is not a folder stops it.
    fs::path made;
    for (const fs::path& part : fs::path(c.folder)) {
      made /= part;
      if (IsFolder(made)) continue;
      if (::mkdir(made.c_str(), 0700) != 0 && !(errno == EEXIST && IsFolder(made))) {
        const std::string which = c.why == FolderChoice::PerUser ? "the per-user folder " : "the folder ";
        const std::string reason = errno == EEXIST ? "not a folder" : std::strerror(errno);
        return "cannot make " + which + c.folder + " for its files (" + made.string() + ": " + reason +
               "); --data-dir FOLDER names another";
      }
    }
  }
  fs::current_path(c.folder, ec);
  if (ec) return "cannot use the folder " + c.folder + ": " + ec.message();
  SetShippedFolder(c.shipped);
  return {};
}

}  // namespace plat::desktop
