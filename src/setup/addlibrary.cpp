#include <string>

#include "book/book.h"
#include "comp/comp.h"
#include "funzs/funzs.h"
#include "platform/console.h"
#include "play/play.h"
#include "prompts/domanda.h"
#include "screen/screen.h"
#include "setup/libmessages.h"
#include "setup/setup.h"

namespace takro {

void ADDLIBRARY() {
  TOT = CONTATOT(C);
  if (TOT > MAXPEDAPERT) {
    LIBREFUSE(5, 20, "Library accepted with less then " + std::to_string(MAXPEDAPERT) + " stones!");
    return;
  }
  if (QUANTELIB >= MAXLIB) {
    LIBREFUSE(10, 20, "Sorry - Library Table full.");
    return;
  }
  BYTE X = 0, Y = 0;
  if (ISINLIB(C, X, Y) != _NOTHING) {
    LIBREFUSE(5, 21, "Already existing Position! (No dups implemented by now)");
    return;
  }
  const BYTE before = SETUPG;
  plat::TextColor(plat::LIGHTRED);
  plat::TextBackground(plat::BLACK);
  plat::GotoXY(5, 22);
  if (SETUPG == BLACK)
    SETUPG = ASK("Black should move. Keep Black's Turn", true) ? BLACK : WHITE;
  else
    SETUPG = ASK("White should move. Keep White's Turn", true) ? WHITE : BLACK;
  // A library entry is a reply of the side to move: without a move there is
  // nothing to analyse, and no non-move may reach the board or the table.
  if (!CISONOMOSSE(SETUPG, C)) {
    SETUPG = before;
    LIBREFUSE(5, 23, "No legal move for the side to move!");
    return;
  }
  plat::GotoXY(5, 23);
  plat::Write("Now TAKRO will calculate next move with level ");
  plat::WriteInt(LIVELLO[SETUPG]);
  plat::WriteLn();
  NORMALCOLOR();
  PRESS();
  plat::ClrScr();
  DISEGNACAMPO(C, SETUPG);

  GIOCATORE = SETUPG;
  const CAMPOTYPE kept = C;
  SECONDI = 0;
  const INTEGER PTS = GAMETHINK(GAMEREQUEST(SETUPG, Method::Search, LIVELLO[SETUPG]), X, Y);
  C = kept;  // the search gives the board back as it found it; make sure of it
  if (!ISREALMOVE(X, Y, SETUPG, C)) {
    DISEGNACAMPO(C, SETUPG);
    LIBREFUSE(5, 20, "No move found for this position!");
    return;
  }
  METTIPEDINA(X, Y, SETUPG, C);
  SETUPG = static_cast<BYTE>(3 - SETUPG);
  DISEGNACAMPO(C, SETUPG);

  plat::TextColor(plat::LIGHTRED);
  plat::TextBackground(plat::BLACK);
  plat::GotoXY(5, 20);
  plat::Write("Add this ");
  plat::WriteInt(-static_cast<long>(PTS));
  if (!ASK(" Pts Posn to Library", true)) {
    NORMALCOLOR();
    return;
  }
  ++QUANTELIB;
  LIB[QUANTELIB].C = kept;
  LIB[QUANTELIB].X = X;
  LIB[QUANTELIB].Y = Y;
  LIB[QUANTELIB].QPEDINE = CONTATOT(kept);
  plat::GotoXY(5, plat::WhereY());
  OFFERSAVELIB();
  NORMALCOLOR();
}

}  // namespace takro
