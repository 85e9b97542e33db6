// What a protocol needs of the program around it: a way to send a line
// (sent at once), the stop signal of a search, and a clock.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_call.h"

namespace takro::engine {

struct ProtocolIo {
  std::function<void(const std::string&)> send;  // one line, without its line end
  StopSignal stop;                               // true while a line waiting says to stop thinking
  std::function<double()> seconds;               // a clock, in seconds from any start
};

// A value in discs as the protocols write it: "-1.00", "12.50".
std::string DiscsText(double discs);
// The square in capitals as the GUIs write it ("F5"), "PA" for a pass.
std::string MoveText(int square);
// The words of a line, split at blanks.
std::vector<std::string> Words(const std::string& line);

}  // namespace takro::engine
