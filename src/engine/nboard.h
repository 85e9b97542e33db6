// The NBoard protocol, version 2, as the NBoard GUI and others speak it to an
// engine: one command a line from the GUI, every answer a line of its own. Lines it
// does not know are ignored; a record or a move it cannot take gets a status line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/player.h"
#include "engine/protocol_io.h"
#include "records/game.h"

namespace takro::engine {

class NBoardProtocol {
 public:
  NBoardProtocol(ProtocolIo io, PlayerSettings settings);
  // One line from the GUI; false after "quit".
  bool Handle(const std::string& line);
  const records::Game& game() const { return game_; }

 private:
  ProtocolIo io_;
  PlayerSettings settings_;
  records::Game game_;
  records::Position now_;
  int contempt_ = 0;  // taken as the GUI sends it: the book holds no draws for it to value

  void Status(const std::string& text) { io_.send("status " + text); }
  void SetGame(const std::string& ggf);
  void MoveMade(const std::string& move);
  void Go();
  // The time for the engine's move from the game's clock (TI and the times of the
  // moves), 0 when the record gives none.
  double TimeForMove() const;
  // The hint deepens, the N best moves' lines sent after each depth: the GUI shows
  // them while the search goes on.
  void Hint(int n);
  // What the engine thinks of a move: the value of the position after it, from
  // the side that played it.
  struct Candidate {
    int square;
    Choice choice;
  };
  // The moves at the settings' depth, best first, their nodes added to nodes: the
  // one the player chooses, or with eachMove every legal move by the position it
  // leaves (book the book's move, marked so). False when stopped.
  bool Rank(const PlayerSettings& s, bool eachMove, int book, std::vector<Candidate>& all,
            std::uint64_t& nodes) const;
  void Analyze();
  bool Number(const std::vector<std::string>& w, std::size_t i, int lo, int hi, int& n, const char* what);
};

}  // namespace takro::engine
