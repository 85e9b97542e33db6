#include "book/book.h"
#include "comp/comp.h"
#include "platform/console.h"
#include "play/play.h"
#include "screen/screen.h"

namespace takro {

void HINT() {
  // The hint thinks as the opponent would: with the computer's settings when
  // the computer plays the other side, with the defaults otherwise.
  const BYTE G3 = static_cast<BYTE>(3 - G);
  if (COMPUTER[G3]) {
    LIVELLO[G] = LIVELLO[G3];
    ALGORITMO[G] = ALGORITMO[G3];
  } else {
    LIVELLO[G] = 4;
    ALGORITMO[G] = 4;
  }
  DISEGNACAMPO(C, G3);
  MOSTRAMOSSE(G);

  unsigned h = 0, m = 0, s = 0, hund = 0;
  plat::GetTime(h, m, s, hund);
  SECONDIPRECEDENTI = static_cast<WORD>(s);
  SECONDI = 0;
  TIC = true;

  BYTE X = 0, Y = 0;
  if (!(CONTATOT() == 4 && MOSSAINIZIALE(G, X, Y))) {
    // Before any computer move of the match nobody has named the thinking side:
    // the search then scores with the asking side's algorithm, and the side is
    // unnamed again afterwards.
    const BYTE KEEP = GIOCATORE;
    if (GIOCATORE == 0) GIOCATORE = G;
    ULTIMOVALORE = GAMETHINK(GAMEREQUEST(G, Method::Search, LIVELLO[G]), X, Y);
    GIOCATORE = KEEP;
  }

  DISEGNACAMPO(C, G);
  MOSTRAMOSSE(G);
  if (X < 1 || X > 8 || Y < 1 || Y > 8) return;
  // The proposed square blinks among the legal-move marks until the next redraw.
  plat::MouseHide();
  plat::TextColor(plat::LIGHTGREEN + plat::BLINK);
  plat::TextBackground(plat::GREEN);
  SEGNAMOSSA(X, Y);
  NORMALCOLOR();
  plat::MouseShow();
}

}  // namespace takro
