// The one entry point through which the search scores a position.
#include "comp/isa.h"  // first: the instructions the code below may use
#include "comp/comp.h"
#include "comp/eval.h"
#include "comp/eval_mossa.h"

namespace takro {

INTEGER VALUTA5(MASK own, MASK opp, int tot) {
  const long m = CONTABIT(MOSSEM(opp, own));
  return LIMITAPUNTI(DIFFPATTERN(own, opp, tot, true) - 80 * m);
}

INTEGER PUNTPOSIZ5(const CAMPOTYPE& C, BYTE TOT, BYTE G) {
  const BITCAMPO b = DACAMPO(C);
  return VALUTA5(b.M[G], b.M[3 - G], TOT);
}

namespace {

// An algorithm outside 1 to 5 scores as the default one.
BYTE ALGORITMOVALIDO(BYTE alg) { return (alg < 1 || alg > MAXALG) ? static_cast<BYTE>(STARTALG) : alg; }

// Algorithms 1 and 2 for own against opp.
long PESI(BYTE alg, MASK own, MASK opp, int tot) {
  // The opponent's side is scored first: that fixes the order of the random draws.
  if (alg == 1) {
    const long o = VALUTA1(opp, own, tot);
    return VALUTA1(own, opp, tot) - o;
  }
  const long o = VALUTA2(opp, own, tot);
  return VALUTA2(own, opp, tot) - o;
}

}  // namespace

INTEGER CALCSITUAZM(const BITCAMPO& B, BYTE COLORE, BYTE ALG, int tot) {
  const BYTE alg = ALGORITMOVALIDO(ALG);
  const MASK own = B.M[COLORE], opp = B.M[3 - COLORE];
  long v = 0;
  switch (alg) {
    case 1: case 2: v = PESI(alg, own, opp, tot); break;
    case 3: v = DIFFPATTERN(own, opp, tot, false); break;
    case 4: v = DIFFPATTERN(own, opp, tot, true); break;
    default: v = VALUTA5(own, opp, tot); break;
  }
  return LIMITAPUNTI(v);
}

void PrepareChildren(const BITCAMPO& B, BYTE COLORE, BYTE ALG, ChildContext& P) {
  const BYTE alg = ALGORITMOVALIDO(ALG);
  if (alg >= 3)
    PreparePatternChildren(B.M[COLORE], B.M[3 - COLORE], alg != 3, P);
  else
    P = ChildContext{};  // algorithms 1 and 2 score every position afresh
  P.COLORE = COLORE;
  P.alg = alg;
}

void PassTurn(ChildContext& P) {
  P.COLORE = static_cast<BYTE>(3 - P.COLORE);
  if (P.alg >= 3) PassPatternTurn(P);
}

INTEGER ScoreChild(const ChildContext& P, MASK own, MASK opp, int i, int tot) {
  long v = 0;
  switch (P.alg) {
    case 1: case 2: v = PESI(P.alg, own, opp, tot); break;
    case 3: v = ChildPatternDiff(P, own, opp, i, tot, false); break;
    case 4: v = ChildPatternDiff(P, own, opp, i, tot, true); break;
    default: v = LIMITAPUNTI(ChildPatternDiff(P, own, opp, i, tot, true) - 80L * CONTABIT(MOSSEM(opp, own))); break;
  }
  return LIMITAPUNTI(v);
}

WORD CALCSITUAZ(const CAMPOTYPE& C, BYTE TOT, BYTE COLORE, BYTE ALG) {
  return static_cast<WORD>(CALCSITUAZM(DACAMPO(C), COLORE, ALG, TOT));
}

}  // namespace takro
