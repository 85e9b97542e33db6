// The endgame solver's root: every square in board order, each valued exactly by
// the solver below it (or, with the cut-off, only as far as needed to know it is
// not better than the best so far); in "Just win!" mode the root stops at the
// first winning move.
#include "comp/clock.h"
#include "comp/comp.h"
#include "comp/search.h"
#include "comp/solver.h"
#include "comp/stats.h"
#include "platform/console.h"

namespace takro {

namespace {
constexpr INTEGER NOMOVE = -32000;
constexpr int INF = 65;

// The value for COLORE of its move to s, from COLORE's side. With a best b so far
// and the cut-off on, a move that cannot reach b only gets a bound: at least its
// value and below b; a move that reaches b gets its exact value.
INTEGER VALORE(const BITCAMPO& B, BYTE COLORE, MASK s, INTEGER b) {
  const BITCAMPO D = GIOCA(B, COLORE, s);
  const MASK P = D.M[3 - COLORE], O = D.M[COLORE];
  if (!JUMPON || b == NOMOVE) return static_cast<INTEGER>(-RISOLVI(P, O, -INF, INF));
  const int v = -RISOLVI(P, O, -b, -(b - 1));
  if (v < b) return static_cast<INTEGER>(v);
  return static_cast<INTEGER>(-RISOLVI(P, O, -INF, -(b - 1)));
}

}  // namespace

INTEGER PENSAFINEPARTITA(BYTE COLORE, BYTE& METTOX, BYTE& METTOY) {
  FINE = false;
  BESTTYPE BEST;
  BEST[3 - COLORE] = NOMOVE;
  TOTNOW = static_cast<BYTE>(TOT + 1);
  ++STATS.endNodes;
  BYTE C3 = static_cast<BYTE>(3 - COLORE);
  // The root goes on after Esc, so that it still hands back a move; every square
  // not yet searched then scores 0.
  OROLOGIO(true);
  const BITCAMPO B = DACAMPO(C);
  bool CAMBIATO = true;
  MASK legal = MOSSEM(B.M[COLORE], B.M[C3]);
  if (legal == 0) {
    legal = MOSSEM(B.M[C3], B.M[COLORE]);
    if (legal == 0) {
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
  for (; legal; legal &= legal - 1) {  // bit order is board order
    const int bit = std::countr_zero(legal);
    const BYTE X = static_cast<BYTE>(bit / 8 + 1), Y = static_cast<BYTE>(bit % 8 + 1);
    if (SHOWPUNT) MARCACASELLA(X, Y);
    const INTEGER N = VALORE(B, COLORE, MASK{1} << bit, BEST[COLORE]);
    bool stop = JUMPON && -N < BEST[C3];
    if (N > BEST[COLORE]) {
      if (SHOWPUNT && BEST[COLORE] != NOMOVE) SCRIVIPUNTI(BESTX, BESTY, BEST[COLORE], plat::YELLOW);
      BESTX = X;
      BESTY = Y;
      BEST[COLORE] = N;
    }
    plat::GotoXY(60, 31);
    plat::TextColor(plat::LIGHTMAGENTA);
    plat::Write("Best");
    SCRIVIBEST(BEST[COLORE]);
    if (SHOWPUNT) {
      SCRIVIPUNTI(X, Y, N, plat::LIGHTGREEN);
      SCRIVIPUNTI(BESTX, BESTY, BEST[COLORE], plat::WHITE);
    }
    if (!ENDCOMPLETE && BEST[COLORE] > 0) stop = true;
    if (stop) break;
  }
  if (CAMBIATO) BEST[COLORE] = static_cast<INTEGER>(-BEST[COLORE]);
  METTOX = BESTX;
  METTOY = BESTY;
  --TOT;
  return BEST[COLORE];
}

}  // namespace takro
