// A protocol driven line by line in the test, its answers kept.
#pragma once
#include <regex>
#include <string>
#include <vector>

#include "engine/player.h"
#include "engine/protocol_io.h"
#include "records/game.h"

namespace takro::engine::testing {

struct ScriptedIo {
  std::vector<std::string> sent;
  bool stop = false;
  // A ping that comes once a line starting so has been sent (empty: none).
  std::string stopOnceSent;
  double clock = 0;
  ProtocolIo io() {
    ProtocolIo s;
    s.send = [this](const std::string& line) {
      sent.push_back(line);
      if (!stopOnceSent.empty() && line.rfind(stopOnceSent, 0) == 0) stop = true;
    };
    s.stop = [this] { return stop; };
    s.seconds = [this] { return clock += 0.25; };
    return s;
  }
  // The lines sent since the last call.
  std::vector<std::string> take() {
    std::vector<std::string> r;
    r.swap(sent);
    return r;
  }
};

// Settings that keep a test quick under the sanitizers.
inline PlayerSettings Quick() {
  PlayerSettings s;
  s.depth = 3;
  s.exactFrom = 10;
  s.useBook = false;
  return s;
}

// The lines that match the pattern.
inline std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& pattern) {
  std::vector<std::string> r;
  for (const std::string& l : lines)
    if (std::regex_match(l, std::regex(pattern))) r.push_back(l);
  return r;
}

// A GGF record of the moves from the opening position.
std::string GgfOf(const std::string& moves);

// Moves after which Black, to move, has no move while White has one.
extern const char* const kBlackMustPass;
// Moves after which White, to move, has none while Black has (two squares left).
extern const char* const kWhiteMustPass;

}  // namespace takro::engine::testing
