// The analysis of a game: for every move the value of the move played and of the
// best move, from the side that moved, and the discs each mistake lost. Values
// are exact where the solver reaches the end (from the settings' exactFrom empty
// squares down), midgame estimates in discs before.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/player.h"
#include "records/game.h"

namespace takro::engine {

struct MoveReview {
  int square = PASS_SQUARE;  // the move played
  BYTE colour = BLACK;
  int best = PASS_SQUARE;    // the best move found
  double played = 0, bestValue = 0;  // discs, from the side that moved
  double lost = 0;                   // bestValue - played, never below 0
  bool exact = false;
};

struct GameReview {
  std::vector<MoveReview> moves;  // one for each move of the game, passes included
  double lostBy[3] = {0, 0, 0};    // [BLACK], [WHITE]: the discs lost by each side's mistakes
  int mistakes[3] = {0, 0, 0};
  double startValue = 0;  // the value of the start position for Black
  bool startExact = false;
};

// progress(done, all) after each position valued.
GameReview ReviewGame(const records::Game& g, const PlayerSettings& s,
                      const std::function<void(std::size_t, std::size_t)>& progress = {},
                      const StopSignal& stop = {});

// One aligned line a move, then the totals.
std::string ReviewTable(const records::Game& g, const GameReview& r);
// The same as JSON.
std::string ReviewJson(const records::Game& g, const GameReview& r);

}  // namespace takro::engine
