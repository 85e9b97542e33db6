// The game's engine on the scripted console, watched by the thinking display as
// the computer turn watches it: tables filled, algorithm 4 for both sides, no
// random term, no cut-off, no candidate scores on the board, no time limit. The
// straightforward engine is watched by the same display.
#pragma once
#include <cstdio>
#include <ostream>
#include <string>

#include "comp/comp.h"
#include "comp/eval.h"
#include "comp/positions.h"
#include "comp/search.h"
#include "oracle/oracle.h"
#include "platform/console.h"
#include "play/play.h"
#include "screen/thinking.h"
#include "support/fixture.h"

namespace takro::testing {

class SearchTest : public GameTest {
 protected:
  ThinkingDisplay display;
  // Whoever watches both engines think.
  ThinkingReport* watcher = &display;
  // The game engine's last answer, its counts and whether it was stopped.
  EngineResult last;
  STATSTYPE STATS;
  bool stopped = false;

  void SetUp() override {
    GameTest::SetUp();
    INITLATO();
    INITORDMOSSE();
    ALGORITMO[1] = ALGORITMO[2] = 4;
    GIOCATORE = BLACK;
    RANDOMINFLUENCE = 0;
    JUMPON = false;
    SHOWPUNT = false;
    ENDCOMPLETE = true;
    LIMITE = 0;
    oracle::WATCHER = watcher;
  }
  void TearDown() override {
    oracle::WATCHER = &NOWATCHER;
    GameTest::TearDown();
  }
  // Whoever watches both engines from now on.
  void Watch(ThinkingReport& r) { oracle::WATCHER = watcher = &r; }
  // What a caller does before thinking: the clock reset to this second, tick first.
  void StartClock() {
    SECONDI = 0;
    unsigned h, m, s, hund;
    plat::GetTime(h, m, s, hund);
    SECONDIPRECEDENTI = static_cast<WORD>(s);
    TIC = true;
    STATS = {};
  }
  // The game's engine asked as the game asks it, on C with the game's settings.
  INTEGER Ask(BYTE colour, Method method, int liv, BYTE& x, BYTE& y) {
    GIOCATORE = colour;
    StartClock();
    last = GAMEENGINE().Think(GAMEREQUEST(colour, method, static_cast<BYTE>(liv)), *watcher);
    STATS = last.counts;
    stopped = last.stopped;
    x = last.move >= 0 ? static_cast<BYTE>(last.move / 8 + 1) : 0;
    y = last.move >= 0 ? static_cast<BYTE>(last.move % 8 + 1) : 0;
    return static_cast<INTEGER>(-last.value);
  }
  INTEGER Think(BYTE colour, int liv, BYTE& x, BYTE& y) { return Ask(colour, Method::Search, liv, x, y); }
  INTEGER Solve(BYTE colour, BYTE& x, BYTE& y) { return Ask(colour, Method::Solve, 0, x, y); }
  // What the game engine's last search and solve left.
  static const ThinkState& Left() { return GAMEENGINE().LastThinking(); }
  // The score field of square (x, y) as the board shows it.
  static std::string ScoreField(const SQUARE& s) { return Text(ScoreFieldOf(s.X, s.Y), 5); }
  static const plat::Cell& ScoreCell(const SQUARE& s) { return CellAt(ScoreFieldOf(s.X, s.Y).right(4)); }
  static std::string Padded(int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%*d", width, v);
    return buf;
  }
  bool Sounded(double hz) const {
    for (const plat::SpeakerOp& op : tb.speakerLog)
      if (op.kind == plat::SpeakerOp::Tone && op.value == hz) return true;
    return false;
  }
};

}  // namespace takro::testing

namespace takro {
inline bool operator==(const SQUARE& a, const SQUARE& b) { return a.X == b.X && a.Y == b.Y; }
inline void PrintTo(const SQUARE& s, std::ostream* os) { *os << "(" << int(s.X) << "," << int(s.Y) << ")"; }
}  // namespace takro
