// A fresh engine on the scripted console, watched by the thinking display as the
// computer turn watches it: tables filled, algorithm 4 for both sides, no random
// term, no cut-off, no candidate scores on the board, no time limit.
#pragma once
#include <cstdio>
#include <ostream>
#include <string>

#include "comp/comp.h"
#include "comp/eval.h"
#include "comp/positions.h"
#include "comp/search.h"
#include "comp/stats.h"
#include "platform/console.h"
#include "screen/thinking.h"
#include "support/fixture.h"

namespace takro::testing {

class SearchTest : public GameTest {
 protected:
  ThinkingDisplay display;
  ShowThinking shown{display};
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
  }
  // What a caller does before thinking: the clock reset to this second, tick first.
  void StartClock() {
    SECONDI = 0;
    unsigned h, m, s, hund;
    plat::GetTime(h, m, s, hund);
    SECONDIPRECEDENTI = static_cast<WORD>(s);
    TIC = true;
    STATS = {};
  }
  INTEGER Think(BYTE colour, int liv, BYTE& x, BYTE& y) {
    GIOCATORE = colour;
    StartClock();
    return PENSACOMP(colour, static_cast<BYTE>(liv), x, y);
  }
  INTEGER Solve(BYTE colour, BYTE& x, BYTE& y) {
    GIOCATORE = colour;
    StartClock();
    return PENSAFINEPARTITA(colour, x, y);
  }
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
