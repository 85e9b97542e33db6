// The one entry point through which the search scores a position.
#include "comp/isa.h"  // first: the instructions the code below may use
#include <cassert>

#include "comp/comp.h"
#include "comp/eval.h"
#include "comp/eval_mossa.h"
#include "comp/stats.h"

namespace takro {

INTEGER VALUTA5(MASK own, MASK opp, int tot) {
  const long m = CONTABIT(MOSSEV(opp, own));
  return LIMITAPUNTI(DIFFPATTERN(own, opp, tot, true) - 80 * m);
}

INTEGER PUNTPOSIZ5(BYTE G) {
  const BITCAMPO b = DACAMPO(C);
  return VALUTA5(b.M[G], b.M[3 - G], TOT);
}

INTEGER CALCSITUAZM(const BITCAMPO& B, BYTE COLORE) {
  ++STATS.evals;
  // Both sides of one search are scored with the thinking side's algorithm.
  assert(GIOCATORE == 1 || GIOCATORE == 2);
  const BYTE side = (GIOCATORE == 1 || GIOCATORE == 2) ? GIOCATORE : COLORE;
  BYTE alg = ALGORITMO[side];
  if (alg < 1 || alg > MAXALG) alg = STARTALG;
  const MASK own = B.M[COLORE], opp = B.M[3 - COLORE];
  const int tot = TOT;
  long v = 0;
  // The opponent's side is scored first: that fixes the order of the random draws.
  switch (alg) {
    case 1: { const long o = VALUTA1(opp, own, tot); v = VALUTA1(own, opp, tot) - o; break; }
    case 2: { const long o = VALUTA2(opp, own, tot); v = VALUTA2(own, opp, tot) - o; break; }
    case 3: v = DIFFPATTERN(own, opp, tot, false); break;
    case 4: v = DIFFPATTERN(own, opp, tot, true); break;
    default: v = VALUTA5(own, opp, tot); break;
  }
  return LIMITAPUNTI(v);
}

WORD CALCSITUAZ(BYTE COLORE) { return static_cast<WORD>(CALCSITUAZM(DACAMPO(C), COLORE)); }

}  // namespace takro
