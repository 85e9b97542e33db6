// Computer-against-computer matches through the real game loop on the scripted
// console, watched move by move. The watch rides on the speaker: the game loop
// sets a disc down with a sound after every turn and ends every match with one,
// so each sound is a moment when the board is a settled position. There the
// watch checks that the board is legal, that it is the last one plus exactly one
// legal move of the side whose turn it was, that the match record holds the
// position before it, that the move filling the board is valued at the final
// count, and at the end of a match that no side can move.
// Shared by the short soak in the tests and the long one of `make soak`.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "book/book.h"
#include "comp/comp.h"
#include "funzs/funzs.h"
#include "platform/console.h"
#include "platform/scripted_backend.h"
#include "play/play.h"
#include "setup/setup.h"
#include "types/types.h"

namespace takro::soak {

// The settings of one run of matches.
struct RunSettings {
  BYTE level[2];
  BYTE algo[2];
  bool jumpOn;      // the search's cut-off
  WORD randomInfluence;
  bool endComplete;
  WORD matches;
};

inline std::string Describe(const RunSettings& s) {
  return "levels " + std::to_string(s.level[0]) + "/" + std::to_string(s.level[1]) + ", algorithms " +
         std::to_string(s.algo[0]) + "/" + std::to_string(s.algo[1]) + ", cut-off " +
         (s.jumpOn ? "on" : "off") + ", random " + std::to_string(s.randomInfluence) + ", endgame " +
         (s.endComplete ? "perfect" : "just win") + ", " + std::to_string(s.matches) + " matches";
}

// Settings drawn at random within what the options screen allows: levels 1-3.
inline RunSettings Draw(std::mt19937& rng, WORD matches) {
  static constexpr WORD kInfluence[] = {0, 4, 7, 12, 20, 50};
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  RunSettings s{};
  for (int i = 0; i < 2; ++i) {
    s.level[i] = static_cast<BYTE>(1 + pick(3));
    s.algo[i] = static_cast<BYTE>(1 + pick(MAXALG));
  }
  s.jumpOn = pick(2) == 0;
  s.randomInfluence = kInfluence[pick(6)];
  s.endComplete = pick(2) == 0;
  s.matches = matches;
  return s;
}

class Watcher : public plat::ScriptedBackend {
 public:
  std::vector<std::string> faults;
  long moves = 0;         // moves seen over every match
  int matchesEnded = 0;   // matches seen to their end
  long finalDiscs[3] = {0, 0, 0};  // Black and White discs summed over the final boards

  // A run starts its matches from 1 again.
  void newRun() { match_ = 0; }

  void tone(unsigned hz) override {
    watch();
    plat::ScriptedBackend::tone(hz);
  }
  void off() override {
    watch();
    plat::ScriptedBackend::off();
  }
  void port(std::uint8_t v) override {
    watch();
    plat::ScriptedBackend::port(v);
  }
  void elapse(double) override {
    watch();
    // The log of a long soak would only grow: nothing reads it.
    speakerLog.clear();
  }

 private:
  int match_ = 0;        // WW of the match being watched
  bool ended_ = false;   // its end has been checked
  CAMPOTYPE last_;       // the last settled position
  BYTE toMove_ = BLACK;  // who must move from it
  int inMatch_ = 0;      // moves of this match

  void fault(const std::string& what) {
    if (faults.size() < 20)
      faults.push_back("match " + std::to_string(WW) + ", move " + std::to_string(inMatch_ + 1) + ": " + what);
  }

  void watch() {
    if (WW != match_) {  // the first sound of a new match
      match_ = WW;
      ended_ = false;
      const BYTE tot = TOT;  // the opening position, without touching the game's count
      INITCAMPO(last_);
      TOT = tot;
      toMove_ = BLACK;
      inMatch_ = 0;
    }
    if (ended_) return;
    if (ENDPARTITA) {
      ended_ = true;
      ++matchesEnded;
      checkSettled();
      if (BREAKPARTITA) fault("the match was broken off");
      if (CISONOMOSSE(BLACK, C) || CISONOMOSSE(WHITE, C)) fault("match ended while a side could still move");
      finalDiscs[1] += CONTA(BLACK, C);
      finalDiscs[2] += CONTA(WHITE, C);
      return;
    }
    if (C == last_) return;  // a pass notice, or the same sound going on
    checkSettled();
    if (G != toMove_) fault("side " + std::to_string(G) + " moved, side " + std::to_string(toMove_) + " had the turn");
    if (ULTX < 1 || ULTX > 8 || ULTY < 1 || ULTY > 8 || last_(ULTX, ULTY) != EMPTY ||
        !ISLEGALMOSSA(ULTX, ULTY, G, last_)) {
      fault("illegal move at " + std::to_string(ULTX) + "," + std::to_string(ULTY));
    } else {
      CAMPOTYPE expect = last_;
      METTIPEDINA(ULTX, ULTY, G, expect);
      if (!(expect == C)) fault("board is not the last position plus the move played");
    }
    // The move that fills the board is the solver's, and it ends the game: its
    // value is the final count, from the side of the player who did not move.
    if (TOT == 64 && ULTIMOVALORE != CONTA(static_cast<BYTE>(3 - G), C) - CONTA(G, C))
      fault("the move that fills the board is valued " + std::to_string(ULTIMOVALORE));
    const int recorded = inMatch_ < MAXREWIND ? inMatch_ : MAXREWIND;
    if (MOSSEPARTITA != recorded) fault("match record holds " + std::to_string(MOSSEPARTITA) + " positions");
    if (recorded > 0 && !(REWIND.SIT[recorded] == last_)) fault("match record does not end with the last position");
    last_ = C;
    toMove_ = CISONOMOSSE(static_cast<BYTE>(3 - G), C) ? static_cast<BYTE>(3 - G) : G;
    ++inMatch_;
    ++moves;
  }

  void checkSettled() {
    int n = 0;
    for (BYTE v : C.b) {
      if (v > WHITE) {
        fault("square holding " + std::to_string(v));
        return;
      }
      n += v != EMPTY;
    }
    if (n != TOT) fault("TOT is " + std::to_string(TOT) + " with " + std::to_string(n) + " discs on the board");
  }
};

// Start-up as the program does it, without the screen: the evaluators' tables,
// the square order, the default options, and the opening book from bookDir when
// it holds one (the library stays empty: nothing is ever written).
inline void StartUp(const std::string& bookDir) {
  ResetSharedState();
  INITLATO();
  char here[4096];
  const bool back = ::getcwd(here, sizeof here) != nullptr;
  if (!bookDir.empty() && ::chdir(bookDir.c_str()) == 0) {
    INITAPERT();
    if (back) (void)!::chdir(here);
  }
  INITORDMOSSE();
  INITOPT();
}

// One run of matches with these settings, the way the options screen hands it to
// the game loop. The counters of the run must add up to the matches watched.
inline void PlayRun(Watcher& w, const RunSettings& s) {
  COMPUTER[1] = COMPUTER[2] = true;
  LIVELLO[1] = s.level[0];
  LIVELLO[2] = s.level[1];
  ALGORITMO[1] = s.algo[0];
  ALGORITMO[2] = s.algo[1];
  TOURNAMENT = false;
  LIMITE = 0;
  SUONO = false;  // no ticks: every sound is then a settled position
  SHOWMOSSE = false;
  JUMPON = s.jumpOn;
  SHOWPUNT = !s.jumpOn || (s.randomInfluence & 1) == 0;  // the complete search always shows scores
  RANDOMINFLUENCE = s.randomInfluence;
  ENDCOMPLETE = s.endComplete;
  NPARTITE = s.matches;
  SETUPPING = REWINDING = FORCEENDGAME = false;
  VINTE = {};
  GIRATE = {};
  w.newRun();
  const int endedBefore = w.matchesEnded;
  const long discsBefore[3] = {0, w.finalDiscs[1], w.finalDiscs[2]};
  GIOCA();
  const int played = w.matchesEnded - endedBefore;
  auto note = [&](const std::string& what) { w.faults.push_back(Describe(s) + ": " + what); };
  if (played != s.matches) note(std::to_string(played) + " matches ended");
  if (VINTE[1] + VINTE[2] != played) note("wins do not add up to the matches");
  if (GIRATE[1] != static_cast<WORD>(w.finalDiscs[1] - discsBefore[1]) ||
      GIRATE[2] != static_cast<WORD>(w.finalDiscs[2] - discsBefore[2]))
    note("disc totals differ from the final boards");
}

}  // namespace takro::soak
