// A run of matches: the set-up of each match, the turns in alternation with
// passes, the record of every position for take-back and rewind, the end of the
// match with its statistics and the printout offer.
#include <string>

#include "comp/comp.h"
#include "funzs/funzs.h"
#include "platform/console.h"
#include "play/play.h"
#include "prompts/domanda.h"
#include "screen/screen.h"
#include "sound/suoni.h"

namespace takro {
namespace {

void STARTMATCH() {
  ULTIMOVALORE = 0;
  if (!SETUPPING) INITCAMPO(C);
  TOT = CONTATOT(C);
  G = SETUPPING ? SETUPG : BLACK;
  OLDC[1] = C;
  OLDC[2] = C;
  TEMPI = {};
  ENDGAME = false;
  ENDPARTITA = false;
  BREAKPARTITA = false;
  SETUPPING = false;  // only the first match of a run starts from the set-up position
  REWINDING = false;
  TOTLIV = 0;
  TOTMOSSE = 0;
  MOSSEPARTITA = 0;
  if (TOURNAMENT) {
    LIVELLO[1] = 4;
    LIVELLO[2] = 4;
  }
  plat::ClrScr();
  DISEGNACAMPO(C, G);
  plat::MouseShow();
}

// The position after a move, for take-back and rewind. The record holds 61
// entries; a longer match keeps its first 61.
void RECORDMOVE() {
  if (MOSSEPARTITA >= MAXREWIND) return;
  BYTE n = ++MOSSEPARTITA;
  REWIND.SIT[n] = C;
  REWIND.TURN[n] = static_cast<BYTE>(3 - G);
  REWIND.ULTX[n] = ULTX;
  REWIND.ULTY[n] = ULTY;
}

// The side to move has no move: the same side stays on and the board says so.
void TURNJUMP() {
  DISEGNACAMPO(C, G);
  plat::GotoXY(20, 24);
  plat::TextColor(plat::YELLOW);
  plat::TextBackground(plat::RED);
  plat::Write(" Turn Jump ");
  S_NOMOSSE();
  NORMALCOLOR();
}

void PLAYMATCH() {
  STARTMATCH();
  // A set-up position can be any pattern of discs: a side to move without a
  // move passes at once, and a position where neither side can move is over.
  if (!CISONOMOSSE(G, C)) {
    if (CISONOMOSSE(static_cast<BYTE>(3 - G), C)) {
      G = static_cast<BYTE>(3 - G);
      TURNJUMP();
    } else {
      ENDPARTITA = true;
    }
  }
  while (!ENDPARTITA) {
    TEMPC = C;
    if (COMPUTER[G])
      GIOCACOMPUTER();
    else
      GIOCAHUMAN();
    S_POGGIA();
    OLDC[G] = TEMPC;
    if (!ENDPARTITA) CONTROLLAENDPARTITA();
    if (ENDPARTITA) break;  // the move that ended the match is not recorded
    RECORDMOVE();
    if (CISONOMOSSE(static_cast<BYTE>(3 - G), C)) {
      G = static_cast<BYTE>(3 - G);
      DISEGNACAMPO(C, G);
      if (SHOWMOSSE) MOSTRAMOSSE(G);
    } else {
      TURNJUMP();  // G stays to move
    }
  }
  DISEGNACAMPO(C, G);
  S_ENDPART();
  plat::Delay(500);
  if (!BREAKPARTITA && NPARTITE == 1) {
    if (COMPUTER[1] != COMPUTER[2]) {
      BYTE HUMAN = COMPUTER[1] ? WHITE : BLACK;
      if (CONTA(HUMAN, C) > CONTA(static_cast<BYTE>(3 - HUMAN), C)) S_VINTO();
    }
    plat::GotoXY(1, 1);
    plat::Write(std::string(40, ' '));
    plat::GotoXY(1, 1);
    if (ASK("Do you want to print the match", false)) PRINTMATCH();
  }
  AGGIORNA();
}

}  // namespace

void GIOCA() {
  // The match counter is a byte: NPARTITE counts modulo 256.
  const BYTE MATCHES = static_cast<BYTE>(NPARTITE & 0xFF);
  for (int w = 1; w <= MATCHES; ++w) {
    WW = static_cast<BYTE>(w);
    PLAYMATCH();
  }
}

void CONTROLLAENDPARTITA() {
  if (!CISONOMOSSE(BLACK, C) && !CISONOMOSSE(WHITE, C)) ENDPARTITA = true;
  // Esc between turns stops a match between two computer players.
  if (plat::KeyPressed()) {
    std::uint8_t k = plat::ReadKey();
    if (k == 0) {
      plat::ReadKey();  // an extended key is dropped whole
    } else if (k == plat::KEY_ESC) {
      ENDPARTITA = true;
      BREAKPARTITA = true;
    }
  }
}

void AGGIORNA() {
  if (BREAKPARTITA) return;
  WORD N1 = CONTA(BLACK, C);
  WORD N2 = CONTA(WHITE, C);
  auto won = [](BYTE LIV, int who) {
    if (LIV >= 1 && LIV <= MAXLIV) SITUAZIONE[LIV][who] = static_cast<WORD>(SITUAZIONE[LIV][who] + 1);
  };
  if (COMPUTER[1] && !COMPUTER[2]) {
    if (N1 > N2) won(LIVELLO[1], 1);
    if (N2 > N1) won(LIVELLO[1], 2);
  } else if (COMPUTER[2] && !COMPUTER[1]) {
    if (N2 > N1) won(LIVELLO[2], 1);
    if (N1 > N2) won(LIVELLO[2], 2);
  } else if (COMPUTER[1] && COMPUTER[2]) {
    // A draw goes to White.
    if (N1 > N2)
      VINTE[1] = static_cast<BYTE>(VINTE[1] + 1);
    else
      VINTE[2] = static_cast<BYTE>(VINTE[2] + 1);
    GIRATE[1] = static_cast<WORD>(GIRATE[1] + N1);
    GIRATE[2] = static_cast<WORD>(GIRATE[2] + N2);
  }
}

}  // namespace takro
