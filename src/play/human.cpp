// The turn of a side played by a person: the clock, a move by mouse click or
// keyboard cursor, and the commands of the help lines.
#include <cstdint>
#include <string>
#include <utility>

#include "funzs/funzs.h"
#include "platform/console.h"
#include "play/play.h"
#include "prompts/domanda.h"
#include "screen/screen.h"
#include "sound/suoni.h"

namespace takro {
namespace {

// Tries square (MX, MY) for G: true when it is a legal move; otherwise the
// message at the foot of the board, in the colours the caller left.
BOOLEAN PROVAMOSSA(BYTE MX, BYTE MY) {
  BOOLEAN B = C(MX, MY) == EMPTY && ISLEGALMOSSA(MX, MY, G, C);
  plat::GotoXY(54, 49);
  if (!B) {
    plat::WriteInt(MX, 2);
    plat::Write(" ");
    plat::WriteInt(MY, 2);
    plat::Write(":   Illegal move!");
    S_ERRORE();
  } else {
    plat::TextBackground(plat::BLACK);
    plat::Write(std::string(22, ' '));
  }
  return B;
}

// One counted second of the player's clock, shown under the side panel.
void TICKCLOCK(WORD TEMPO) {
  plat::TextColor(plat::LIGHTMAGENTA);
  plat::TextBackground(plat::BLACK);
  plat::GotoXY(61, 42);
  plat::Write("Your Time:");
  NORMALCOLOR();
  plat::GotoXY(63, 44);
  plat::WriteInt(TEMPO, 3);
  plat::Write("\"");
  if (TIC)
    S_TIC();
  else
    S_TAC();
  TIC = !TIC;
}

// W: the two sides exchange players and settings. True when the colour to move
// has become the computer's: the turn ends and hands it the move.
BOOLEAN SWAPSIDES() {
  std::swap(COMPUTER[1], COMPUTER[2]);
  std::swap(LIVELLO[1], LIVELLO[2]);
  std::swap(ALGORITMO[1], ALGORITMO[2]);
  if (!COMPUTER[G]) return false;
  G = static_cast<BYTE>(3 - G);
  return true;
}

// After a command that put another position on the board (take-back, rewind,
// load): when the side to move has no move there, the turn ends at once, as if
// the other side had just moved. The game loop then does what it does after
// any move: announces the pass, or ends the match when neither side can move.
BOOLEAN NOMOVELEFT() {
  if (CISONOMOSSE(G, C)) return false;
  G = static_cast<BYTE>(3 - G);
  TEMPC = C;  // no move was played from the board before the command
  // The game loop records the position itself; an entry already holding it is
  // not kept twice.
  if (MOSSEPARTITA > 0 && REWIND.SIT[MOSSEPARTITA] == C) --MOSSEPARTITA;
  return true;
}

}  // namespace

void GIOCAHUMAN() {
  WORD TEMPO = 0;
  unsigned h, m, s, hund;
  plat::GetTime(h, m, s, hund);
  unsigned OLDT = s;
  TIC = true;
  // Clicks made while the computer was thinking do not count.
  plat::MouseEvent ev;
  while (plat::MouseGetEvent(ev)) {
  }
  BYTE MX = 0, MY = 0;
  BOOLEAN B = false;
  while (!B) {
    plat::GetTime(h, m, s, hund);
    if (s != OLDT) {
      OLDT = s;
      ++TEMPO;
      TICKCLOCK(TEMPO);
    }
    if (plat::MouseGetEvent(ev) && ev.kind == plat::MouseEvent::Press && (ev.changed & 1)) {
      plat::TextColor(plat::LIGHTCYAN);
      const SQUARE sq = SquareUnderMouse(ev.x, ev.y);
      if (sq.X != 0 && sq.Y != 0) {
        MX = sq.X;
        MY = sq.Y;
        B = PROVAMOSSA(MX, MY);
      }
    }
    if (B || !plat::KeyPressed()) continue;
    switch (LEGGITASTO()) {
      case plat::KEY_ESC:
        ENDPARTITA = true;
        BREAKPARTITA = true;
        S_INTERR();
        return;
      case 'H': HINT(); break;
      case 'B':
        BACK1MOVE(G);
        if (NOMOVELEFT()) return;
        break;
      case 'R':
        DOREWIND();
        if (NOMOVELEFT()) return;
        break;
      case 'S': SAVEGAME(); break;
      case 'L':
        LOADGAME();
        if (NOMOVELEFT()) return;
        break;
      case 'C':
        if (COMPUTER[3 - G]) {
          BYTE& L = LIVELLO[3 - G];
          L = L >= MAXLIV ? 1 : static_cast<BYTE>(L + 1);
          DISEGNACAMPO(C, G);
        }
        break;
      case 'W':
        if (SWAPSIDES()) return;
        break;
      case '4':
        if (KEYCURR[1] > 1) DISCURS(KEYCURR[1] - 1, KEYCURR[2]);
        break;
      case '6':
        if (KEYCURR[1] < 8) DISCURS(KEYCURR[1] + 1, KEYCURR[2]);
        break;
      case '8':
        if (KEYCURR[2] > 1) DISCURS(KEYCURR[1], KEYCURR[2] - 1);
        break;
      case '2':
        if (KEYCURR[2] < 8) DISCURS(KEYCURR[1], KEYCURR[2] + 1);
        break;
      case plat::KEY_ENTER:
        if (KEYCURR[1] < 1 || KEYCURR[2] < 1) break;  // no cursor placed yet
        DISCURS(KEYCURR[1], KEYCURR[2]);
        MX = KEYCURR[1];
        MY = KEYCURR[2];
        B = PROVAMOSSA(MX, MY);
        break;
      default: break;
    }
  }
  METTIPEDINA(MX, MY, G, C);
  ULTX = MX;
  ULTY = MY;
  MOSSE(MX, MY) = {G, static_cast<BYTE>(TOT - 3)};
  ++TOT;
  TEMPI[G] = static_cast<WORD>(TEMPI[G] + TEMPO);
}

}  // namespace takro
