// Going back in the match: taking back the human's last move, and browsing the
// recorded positions to continue from one of them.
#include <cstdint>

#include "funzs/funzs.h"
#include "platform/console.h"
#include "play/play.h"
#include "screen/screen.h"

namespace takro {

void BACK1MOVE(BYTE G) {
  C = OLDC[G];
  TOT = CONTATOT(C);
  // The record goes back to the last time this board was seen.
  BYTE n = MOSSEPARTITA;
  while (n > 0 && !(REWIND.SIT[n] == C)) --n;
  MOSSEPARTITA = n;
  DISEGNACAMPO(C, G);
}

void DOREWIND() {
  REWINDING = true;
  BYTE N = MOSSEPARTITA;
  DISEGNACAMPO(C, G);
  bool done = false;
  while (!done) {
    const BYTE OLDN = N;
    std::uint8_t k = plat::ReadKey();
    if (k == 0) {
      switch (plat::ReadKey()) {
        case plat::SCAN_LEFT:
          if (N > 1) --N;
          break;
        case plat::SCAN_RIGHT:
          if (N < MOSSEPARTITA) ++N;
          break;
        case plat::SCAN_HOME:
          if (MOSSEPARTITA > 0) N = 1;  // nothing recorded: nothing to show
          break;
        case plat::SCAN_END: N = MOSSEPARTITA; break;
        default: break;
      }
    } else if (k == plat::KEY_ESC) {
      N = MOSSEPARTITA;
      done = true;
    } else if (k == plat::KEY_ENTER) {
      done = true;
      if (N > 0) {
        MOSSEPARTITA = N;  // later entries are dropped
        G = REWIND.TURN[N];
        GIOCATORE = G;
        C = REWIND.SIT[N];
      }
    }
    if (N > 0) {
      ULTX = REWIND.ULTX[N];
      ULTY = REWIND.ULTY[N];
    }
    if (done) {
      // Back to the game, also when nothing was accepted: the help lines return
      // to the human's commands and the board shown is the one in play.
      REWINDING = false;
      DISEGNACAMPO(C, G);
    } else if (N != OLDN) {
      DISEGNACAMPO(REWIND.SIT[N], REWIND.TURN[N]);
    }
  }
  TOT = CONTATOT(C);
  ENDGAME = false;
}

}  // namespace takro
