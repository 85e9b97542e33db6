// The endgame solver: every line played out to the end, scored by the disc
// difference; in "Just win!" mode the root stops at the first winning move.
#include "comp/comp.h"
#include "comp/report.h"
#include "oracle/oracle.h"

namespace takro::oracle {

namespace {
constexpr INTEGER NOMOVE = -32000;
}

INTEGER FINEPARTITA(BYTE COLORE, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST) {
  ++STATS.endNodes;
  BYTE C3 = static_cast<BYTE>(3 - COLORE);
  // The root always goes on after Esc, so that it still hands back a move.
  const bool ROOT = TOT + 1 == TOTNOW;
  OROLOGIO(true);
  if (FINE && !ROOT) return 0;
  bool CAMBIATO = true;
  if (!CISONOMOSSE(COLORE)) {
    if (!CISONOMOSSE(C3)) {
      METTOX = 0;
      METTOY = 0;
      return static_cast<INTEGER>(CONTA(C3) - CONTA(COLORE));
    }
    COLORE = C3;
    C3 = static_cast<BYTE>(3 - COLORE);
    CAMBIATO = false;
  }
  BEST[COLORE] = NOMOVE;
  ++TOT;
  BYTE BESTX = 0, BESTY = 0;
  for (BYTE X = 1; X <= 8; ++X)
    for (BYTE Y = 1; Y <= 8; ++Y) {
      if (C(X, Y) != EMPTY || !ISLEGALMOSSA(X, Y, COLORE)) continue;
      if (ROOT) REPORT().MARCACASELLA(X, Y);
      const CAMPOTYPE CTEMP = C;
      METTIPEDINA(X, Y, COLORE);
      const INTEGER N = FINEPARTITA(C3, METTOX, METTOY, BEST);
      bool stop = JUMPON && -N < BEST[C3];
      if (N > BEST[COLORE]) {
        if (ROOT && BEST[COLORE] != NOMOVE) REPORT().SCRIVIPUNTI(BESTX, BESTY, BEST[COLORE], ScoreKind::Exact);
        BESTX = X;
        BESTY = Y;
        BEST[COLORE] = N;
      }
      C = CTEMP;
      if (ROOT && BEST[COLORE] != NOMOVE) {
        REPORT().SCRIVIBEST(BEST[COLORE]);
        REPORT().SCRIVIPUNTI(X, Y, N, ScoreKind::Bound);
        REPORT().SCRIVIPUNTI(BESTX, BESTY, BEST[COLORE], ScoreKind::Best);
        if (!ENDCOMPLETE && BEST[COLORE] > 0) stop = true;
      }
      if (stop) goto done;
    }
done:
  if (CAMBIATO) BEST[COLORE] = static_cast<INTEGER>(-BEST[COLORE]);
  METTOX = BESTX;
  METTOY = BESTY;
  --TOT;
  return BEST[COLORE];
}

INTEGER PENSAFINEPARTITA(BYTE COLORE, BYTE& METTOX, BYTE& METTOY) {
  FINE = false;
  BESTTYPE pair;
  pair[3 - COLORE] = NOMOVE;
  TOTNOW = static_cast<BYTE>(TOT + 1);
  return FINEPARTITA(COLORE, METTOX, METTOY, pair);
}

}  // namespace takro::oracle
