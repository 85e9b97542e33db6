/*
 * Fills the opening library by walking the tree of legal moves from the editor's position and
 * storing the engine's reply for positions not yet known. AUTOLIBRARY asks for the depth and
 * starts SUBAUTOLIBRARY, which calls itself once per legal move with the other side to move. The
 * walk works through the globals C, TOT, GIOCATORE and SECONDI, so AUTOLIBRARY puts the board and
 * its count back afterwards.
 */
#include <string>

#include "book/book.h"
#include "comp/comp.h"
#include "funzs/funzs.h"
#include "platform/console.h"
#include "play/play.h"
#include "prompts/domanda.h"
#include "screen/screen.h"
#include "setup/asknumber.h"
#include "setup/libmessages.h"
#include "setup/setup.h"

namespace takro {
namespace {

void KNOWNMARK(const char* text) {
  plat::TextColor(plat::LIGHTRED);
  plat::TextBackground(plat::LIGHTGRAY);
  plat::GotoXY(5, 20);
  plat::WriteLn(text);
  NORMALCOLOR();
  plat::Delay(250);
}

// N - 1 levels remain below the move being tried, which is the Qth legal one here.
void WALKSTATUS(BYTE N, BYTE Q) {
  plat::TextColor(plat::WHITE);
  plat::TextBackground(plat::BLACK);
  plat::GotoXY(1, 1);
  plat::Write("Stone ");
  plat::WriteInt(N - 1);
  plat::Write(".");
  plat::WriteInt(Q);
  plat::Write(";   Moves in lib ");
  plat::WriteInt(QUANTELIB);
  plat::Write("/");
  plat::WriteInt(MAXLIB);
  plat::Write("          ");
  NORMALCOLOR();
}

}  // namespace

// N is the number of levels left: 0 does nothing, 1 stores this position alone, 2 also the
// positions one move on. The table check on entry leaves room for the one entry a call adds
// itself. C1 is a copy, so deeper calls cannot disturb it.
void SUBAUTOLIBRARY(BYTE N, CAMPOTYPE C1, BYTE G) {
  if (QUANTELIB >= MAXLIB || N == 0) return;
  C = C1;
  TOT = CONTATOT(C);
  if (TOT > MAXPEDAPERT) {
    LIBREFUSE(5, 20, "Library accepted with less then " + std::to_string(MAXPEDAPERT) + " stones!");
    return;
  }
  DISEGNACAMPO(C1, G);
  BYTE X = 0, Y = 0;
  switch (ISINLIB(C1, X, Y)) {
    case _NOTHING:
      // A side without a move has no reply to store: the engine would answer
      // for the other side, or with no square at all.
      if (CISONOMOSSE(G, C1)) {
        GIOCATORE = G;
        C = C1;
        SECONDI = 0;
        GAMETHINK(GAMEREQUEST(G, Method::Search, LIVELLO[G]), X, Y);
        if (ISREALMOVE(X, Y, G, C1)) {
          ++QUANTELIB;
          LIB[QUANTELIB].C = C1;
          LIB[QUANTELIB].X = X;
          LIB[QUANTELIB].Y = Y;
          LIB[QUANTELIB].QPEDINE = CONTATOT(C1);
        }
      }
      break;
    case _OPEN: KNOWNMARK("Opening!"); break;
    case _LIB: KNOWNMARK("Library!"); break;
  }
  // A known position is walked on as well, since only its storing is skipped. A side without a
  // move ends the branch; there is no pass.
  BYTE Q = 0;
  for (BYTE x = 1; x <= 8; ++x)
    for (BYTE y = 1; y <= 8; ++y) {
      if (C1(x, y) != EMPTY || !ISLEGALMOSSA(x, y, G, C1)) continue;
      const CAMPOTYPE back = C1;
      ++Q;
      METTIPEDINA(x, y, G, C1);
      WALKSTATUS(N, Q);
      SUBAUTOLIBRARY(static_cast<BYTE>(N - 1), C1, static_cast<BYTE>(3 - G));
      C1 = back;
    }
}

void AUTOLIBRARY() {
  // Refused before anything is asked, so that the old library is not cleared
  // for a walk that cannot start.
  if (!CISONOMOSSE(SETUPG, C)) {
    LIBREFUSE(5, 22, "No legal move for the side to move!");
    return;
  }
  plat::TextColor(plat::YELLOW);
  plat::TextBackground(plat::BLACK);
  plat::GotoXY(1, 20);
  if (ASK("Clear old library", true)) {
    QUANTELIB = 0;
    LIB = {};
  }
  plat::TextColor(plat::LIGHTRED);
  plat::TextBackground(plat::BLACK);
  plat::GotoXY(5, 22);
  plat::WriteLn("How many move levels?");
  long levels = 0;
  // Each refused entry is typed again on this row.
  const int row = plat::WhereY();
  while (!READNUMBER(1, 0, 255, levels)) plat::GotoXY(1, row);
  const BYTE N = static_cast<BYTE>(levels);
  plat::GotoXY(5, 24);
  plat::Write("Now TAKRO will calculate max ");
  plat::WriteInt(N);
  plat::Write(" moves at level ");
  plat::WriteInt(LIVELLO[SETUPG]);
  plat::Write("/");
  plat::WriteInt(LIVELLO[3 - SETUPG]);
  plat::WriteLn();
  NORMALCOLOR();
  PRESS();
  const CAMPOTYPE kept = C;
  const BYTE keptTot = TOT;
  SUBAUTOLIBRARY(N, C, SETUPG);
  C = kept;
  TOT = keptTot;
  DISEGNACAMPO(C, SETUPG);
  plat::TextColor(plat::LIGHTRED);
  plat::TextBackground(plat::BLACK);
  plat::GotoXY(5, 22);
  OFFERSAVELIB();
  NORMALCOLOR();
  PRESS();
}

}  // namespace takro
