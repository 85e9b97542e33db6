// What the terminal and the window share of the machine they run on: the time of day
// as the PC clock gives it, a written file made to last on the disk, and plain text
// on the standard output.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace plat::desktop {

// The local time of day, read from the coarse clock (cheap enough for the search's
// clock step). The local-time offset changes twice a year: it is looked up once a
// minute.
class LocalClock {
 public:
  ClockTime now();

 private:
  bool tzKnown_ = false;
  long tzOffset_ = 0;
  long tzCheckedAt_ = 0;
};

// Writes the file at path through to the disk; why not, when it cannot.
std::optional<std::string> SettleFile(const std::string& path);

// A front end on this machine: saved files written through to the disk before they
// replace the old ones, plain text (the loading banner, the exit line) on stdout.
class DesktopBackend : public Backend {
 public:
  std::optional<std::string> settleFile(const std::string& path) override { return SettleFile(path); }
  void plainWrite(std::string_view utf8) override;
};

}  // namespace plat::desktop
