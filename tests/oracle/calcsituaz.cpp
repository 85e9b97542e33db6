// The one entry point through which the search scores a position.
#include <cassert>

#include "comp/comp.h"
#include "oracle/oracle.h"


namespace takro::oracle {

INTEGER PUNTPOSIZ5(BYTE G) {
  const BYTE G3 = static_cast<BYTE>(3 - G);
  const long m = QUANTEMOSSE(G3);
  const long other = PUNTPOSIZ4(G3);
  const long own = PUNTPOSIZ4(G);
  return LIMITAPUNTI(own - other - 80 * m);
}

WORD CALCSITUAZ(BYTE COLORE) {
  ++STATS.evals;
  // Both sides of one search are scored with the thinking side's algorithm.
  assert(GIOCATORE == 1 || GIOCATORE == 2);
  const BYTE side = (GIOCATORE == 1 || GIOCATORE == 2) ? GIOCATORE : COLORE;
  BYTE alg = ALGORITMO[side];
  if (alg < 1 || alg > MAXALG) alg = STARTALG;
  const BYTE other = static_cast<BYTE>(3 - COLORE);
  long v = 0;
  // The opponent's side is scored first: that fixes the order of the random draws.
  switch (alg) {
    case 1: { const long o = PUNTPOSIZ(other); v = PUNTPOSIZ(COLORE) - o; break; }
    case 2: { const long o = PUNTPOSIZ2(other); v = PUNTPOSIZ2(COLORE) - o; break; }
    case 3: { const long o = PUNTPOSIZ3(other); v = PUNTPOSIZ3(COLORE) - o; break; }
    case 4: { const long o = PUNTPOSIZ4(other); v = PUNTPOSIZ4(COLORE) - o; break; }
    default: v = PUNTPOSIZ5(COLORE); break;
  }
  return static_cast<WORD>(LIMITAPUNTI(v));
}

}  // namespace takro::oracle
