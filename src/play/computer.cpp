#include "book/book.h"
#include "comp/comp.h"
#include "funzs/funzs.h"
#include "platform/console.h"
#include "play/play.h"
#include "screen/screen.h"

namespace takro {
namespace {

// The book's mark for a move that was not searched.
constexpr INTEGER BOOKVALUE = 32000;

// The thinking clock starts at the current second.
void startThinkingClock() {
  unsigned h = 0, m = 0, s = 0, hund = 0;
  plat::GetTime(h, m, s, hund);
  SECONDIPRECEDENTI = static_cast<WORD>(s);
  SECONDI = 0;
  TIC = true;
}

// The first legal square of G in board order: what is played when a method hands
// back a square that is no move (a search that recorded none), so the turn still
// plays a legal move.
bool firstLegalMove(BYTE G, BYTE& X, BYTE& Y) {
  for (BYTE MX = 1; MX <= 8; ++MX)
    for (BYTE MY = 1; MY <= 8; ++MY)
      if (MOSSAGIOCABILE(MX, MY, G)) {
        X = MX;
        Y = MY;
        return true;
      }
  return false;
}

}  // namespace

INTEGER PROVAAPERTURA(BYTE& X, BYTE& Y) {
  LIBRERIA = true;
  BYTE BX = X, BY = Y;
  // A stored reply that does not fit the board in play is no book move: the
  // entry may hold a square for the other side, or a bad file a wrong one.
  if (ISINLIB(C, BX, BY) != _NOTHING && MOSSAGIOCABILE(BX, BY, G)) {
    X = BX;
    Y = BY;
    return BOOKVALUE;
  }
  LIBRERIA = false;
  return GAMETHINK(GAMEREQUEST(G, Method::Search, LIVELLO[G]), X, Y);
}

void MODIFICALIVELLO(BYTE G) {
  if (TOT == PRIMAMOSSASENZALIBRERIA) return;
  if (LIVELLO[G] == 1) return;
  // Discs played since the book, as a 16-bit count: after a take-back below the
  // book's last disc count it is huge and the time per disc comes out as 0.
  const WORD PLAYED = static_cast<WORD>(TOT - PRIMAMOSSASENZALIBRERIA);
  const LONGINT M = TEMPI[G] / PLAYED;
  const LONGINT MR = 64 - LONGINT(TOT);
  const LONGINT TR = LONGINT(TOTTIME) - LONGINT(TEMPI[G]);
  const LONGINT P = M * MR;
  // A 5 % margin on the projected time: at or over the time left, think less.
  if (P * 20 / 19 >= TR)
    LIVELLO[G] = static_cast<BYTE>(LIVELLO[G] - 1);
  else
    LIVELLO[G] = static_cast<BYTE>(LIVELLO[G] + 1);
  if (LIVELLO[G] > MAXTOURLEV) LIVELLO[G] = MAXTOURLEV;
  if (LIVELLO[G] < MINTOURLEV) LIVELLO[G] = MINTOURLEV;
  // Whatever the bounds say, the search needs a depth it can run.
  if (LIVELLO[G] < 1) LIVELLO[G] = 1;
  if (LIVELLO[G] > MAXLIV) LIVELLO[G] = MAXLIV;
}

void GIOCACOMPUTER() {
  GIOCATORE = G;
  startThinkingClock();

  // Once the solver has taken over it plays the rest of the match, for both sides.
  if (FORCEENDGAME) ENDGAME = true;
  if (64 - int(TOT) <= LIVELLO[G] / 2 + 7) ENDGAME = true;
  if (ENDGAME) DISEGNACAMPO(C, G);

  BYTE X = 0, Y = 0;
  if (ENDGAME) {
    ULTIMOVALORE = GAMETHINK(GAMEREQUEST(G, Method::Solve), X, Y);
    LIBRERIA = false;
  } else if (CONTATOT() == 4 && MOSSAINIZIALE(G, X, Y)) {
    // One of the four first moves at random: nothing to search, the last value stays.
  } else if (TOT <= MAXPEDAPERT) {
    ULTIMOVALORE = PROVAAPERTURA(X, Y);
  } else {
    ULTIMOVALORE = GAMETHINK(GAMEREQUEST(G, Method::Search, LIVELLO[G]), X, Y);
    LIBRERIA = false;
  }
  if (!MOSSAGIOCABILE(X, Y, G) && !firstLegalMove(G, X, Y)) return;

  METTIPEDINA(X, Y, G, C);
  ULTX = X;
  ULTY = Y;
  MOSSE(X, Y) = MOSSAREC{G, static_cast<BYTE>(TOT - 3)};
  TEMPI[G] = static_cast<WORD>(TEMPI[G] + SECONDI + plat::Random(2));
  TOT = static_cast<BYTE>(TOT + 1);
  if (LIBRERIA) PRIMAMOSSASENZALIBRERIA = static_cast<BYTE>(TOT + 1);
  if (TOURNAMENT && !LIBRERIA) MODIFICALIVELLO(G);
  // The closing panel rates the human by the values of the computer's searched moves.
  if (!COMPUTER[3 - G] && !LIBRERIA) {
    TOTLIV += ULTIMOVALORE;
    TOTMOSSE = static_cast<BYTE>(TOTMOSSE + 1);
  }
}

}  // namespace takro
