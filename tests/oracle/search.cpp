// The midgame search: a negamax of fixed depth over the global board with a
// one-level cut-off, sorted lists where three or more plies remain, and a random
// term at the root so that nearly equal moves are chosen with some variety.
#include <algorithm>

#include "comp/comp.h"
#include "comp/report.h"
#include "oracle/oracle.h"

#include "platform/random.h"

namespace takro::oracle {

namespace {

// One below MINPUNTI, so any score that went through LIMITAPUNTI beats it, and a cut-off test
// against it cannot succeed.
constexpr INTEGER NOMOVE = -32000;

// The root's progress after its M-th move of NUMM.
void PROGRESSO(int M, INTEGER best, BYTE X, BYTE Y, INTEGER N, BYTE BESTX, BYTE BESTY) {
  REPORT().PROGRESSO(M, NUMM);
  if (best == NOMOVE) return;
  REPORT().SCRIVIBEST(best);
  // A score found with the cut-off on is only an upper bound.
  REPORT().SCRIVIPUNTI(X, Y, N, JUMPON ? ScoreKind::Bound : ScoreKind::Exact);
  REPORT().SCRIVIPUNTI(BESTX, BESTY, best, ScoreKind::Best);
}

}  // namespace

// Walks the list PENSACOMP left in POSIZ and ORDINE[LIV], so it depends on that call having filled
// both for the same COLORE and LIV. With an empty list the loop does not run and the move comes
// back as (0, 0).
INTEGER GIOCACOMP1(BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST) {
  ++STATS.nodes;
  BYTE C3 = static_cast<BYTE>(3 - COLORE);
  OROLOGIO(false);
  bool CAMBIATO = true;
  if (!CISONOMOSSE(COLORE)) {
    if (!CISONOMOSSE(C3)) {
      METTOX = 0;
      METTOY = 0;
      // Results are returned in the view of C3, the side that moved before, hence the score for C3
      // with no change of sign.
      return static_cast<INTEGER>(CALCSITUAZ(C3));
    }
    COLORE = C3;
    C3 = static_cast<BYTE>(3 - COLORE);
    CAMBIATO = false;
  }
  ++TOT;
  BEST[COLORE] = NOMOVE;
  BYTE BESTX = 0, BESTY = 0;
  const int MM = NUMM;
  for (int M = 1; M <= MM; ++M) {
    const POSIZENTRY& e = POSIZ[ORDINE[LIV][M]];
    const BYTE X = e.X, Y = e.Y;
    REPORT().MARCACASELLA(X, Y);
    const CAMPOTYPE CTEMP = C;
    METTIPEDINA(X, Y, COLORE);
    const INTEGER N = LIV > 1 ? GIOCACOMP(C3, static_cast<BYTE>(LIV - 1), METTOX, METTOY, BEST)
                              : static_cast<INTEGER>(CALCSITUAZ(COLORE));
    // Raising M to MM ends the loop after this pass, so the move just tried can still become the
    // best and the board is still restored. With N = 50 and BEST[C3] = -40, -50 < -40 stops it;
    // equality does not.
    if (JUMPON && -N < BEST[C3]) M = MM;
    if (N > BEST[COLORE]) {
      if (BEST[COLORE] != NOMOVE) REPORT().SCRIVIPUNTI(BESTX, BESTY, BEST[COLORE], ScoreKind::Exact);
      BESTX = X;
      BESTY = Y;
      // The draw shifts the stored best, while later moves are compared by their plain N. With
      // RANDOMINFLUENCE 10, N = 100 and a draw of 3, 93 is stored, and a later move worth 95
      // replaces it. The sum keeps its low 16 bits.
      const LONGINT r = static_cast<LONGINT>(plat::Random(2u * RANDOMINFLUENCE + 1));
      const LONGINT sum = static_cast<LONGINT>(N) + r - static_cast<LONGINT>(RANDOMINFLUENCE);
      BEST[COLORE] = static_cast<INTEGER>(static_cast<WORD>(sum & 0xFFFF));
    }
    C = CTEMP;
    PROGRESSO(M, BEST[COLORE], X, Y, N, BESTX, BESTY);
  }
  // After a pass the side that moved is the caller's own, so its score already has the right sign.
  if (CAMBIATO) BEST[COLORE] = static_cast<INTEGER>(-BEST[COLORE]);
  METTOX = BESTX;
  METTOY = BESTY;
  --TOT;
  return BEST[COLORE];
}

INTEGER GIOCACOMP(BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST) {
  ++STATS.nodes;
  BYTE C3 = static_cast<BYTE>(3 - COLORE);
  OROLOGIO(true);
  // Leaves before TOT or the board is touched, so nothing needs undoing.
  if (FINE) return 0;
  bool CAMBIATO = true;
  if (!CISONOMOSSE(COLORE)) {
    if (!CISONOMOSSE(C3)) {
      METTOX = 0;
      METTOY = 0;
      return static_cast<INTEGER>(CALCSITUAZ(C3));
    }
    COLORE = C3;
    C3 = static_cast<BYTE>(3 - COLORE);
    CAMBIATO = false;
  }
  const bool LIV3 = LIV >= 3;
  // The list is local and its order sits in row LIV of ORDINE; deeper nodes use lower rows, so
  // they cannot disturb this loop.
  POSIZT LISTA;
  int MM = MAXMOSSE + 4;  // OM, then the centre
  if (LIV3) MM = FAILISTA(COLORE, LIV, LISTA);
  ++TOT;
  BEST[COLORE] = NOMOVE;
  BYTE BESTX = 0, BESTY = 0;
  for (int M = 1; M <= MM; ++M) {
    BYTE X, Y;
    if (LIV3) {
      const POSIZENTRY& e = LISTA[ORDINE[LIV][M]];
      X = e.X;
      Y = e.Y;
    } else {
      // OM leaves out the centre, so the last four passes take it from CENTRO: M = MAXMOSSE + 1
      // gives CENTRO[0]. Squares that are taken or not legal are skipped below.
      const SQUARE s = M <= MAXMOSSE ? OM[M] : CENTRO[M - MAXMOSSE - 1];
      X = s.X;
      Y = s.Y;
      if (C(X, Y) != EMPTY || !ISLEGALMOSSA(X, Y, COLORE)) continue;
    }
    const CAMPOTYPE CTEMP = C;
    METTIPEDINA(X, Y, COLORE);
    const INTEGER N = LIV > 1 ? GIOCACOMP(C3, static_cast<BYTE>(LIV - 1), METTOX, METTOY, BEST)
                              : static_cast<INTEGER>(CALCSITUAZ(COLORE));
    if (JUMPON && -N < BEST[C3]) M = MM;
    if (N > BEST[COLORE]) {
      BESTX = X;
      BESTY = Y;
      BEST[COLORE] = N;
    }
    // Must follow the scoring, as both the deeper search and CALCSITUAZ read the global board.
    C = CTEMP;
  }
  if (CAMBIATO) BEST[COLORE] = static_cast<INTEGER>(-BEST[COLORE]);
  METTOX = BESTX;
  METTOY = BESTY;
  --TOT;
  return BEST[COLORE];
}

INTEGER PENSACOMP(BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY) {
  // Keeps LIV within the rows of ORDINE.
  LIV = static_cast<BYTE>(std::clamp<int>(LIV, 1, MAXLIV));
  NUMM = FAILISTA(COLORE, LIV, POSIZ);
  // A stop left from an earlier search would make each GIOCACOMP return 0 at once.
  FINE = false;
  BESTTYPE pair;
  // Only the other side's slot is set here, as the cut-off reads it; the node sets the mover's.
  // The result is in the opponent's view: a best of 120 for COLORE comes back as -120.
  pair[3 - COLORE] = NOMOVE;
  return GIOCACOMP1(COLORE, LIV, METTOX, METTOY, pair);
}

}  // namespace takro::oracle
