// The Go Text Protocol as GUIs use it for Othello: one command a line, an optional
// number before it; each answer "= result" or "? error" and an empty line.
#pragma once
#include <string>
#include <vector>

#include "engine/player.h"
#include "engine/protocol_io.h"
#include "records/game.h"

namespace takro::engine {

class GtpProtocol {
 public:
  GtpProtocol(ProtocolIo io, PlayerSettings settings, std::string version);
  // One line from the GUI; false after "quit".
  bool Handle(const std::string& line);
  const records::Game& game() const { return game_; }

 private:
  ProtocolIo io_;
  PlayerSettings settings_;
  std::string version_;
  records::Game game_;
  // The game's length before each move the GUI counts: one for every play and genmove,
  // a pass among them, with the pass the rules made for it when the GUI left one out.
  std::vector<std::size_t> turns_;

  // The answer to a command: the lines of result after "=" (or of the error after "?").
  void Answer(const std::string& id, bool ok, const std::string& text);
  bool Colour(const std::string& word, BYTE& colour) const;
  bool Play(BYTE colour, const std::string& move, std::string& why);
  std::string Board() const;
};

}  // namespace takro::engine
