// The endgame solver's root: every square in board order, each valued exactly by
// the solver below it (or, with the cut-off, only as far as needed to know it is
// not better than the best); in "Just win!" mode the root stops at the first
// winning move.
#include "comp/isa.h"  // first: the instructions the code below may use
#include "comp/comp.h"
#include "comp/report.h"
#include "comp/search.h"
#include "comp/solver.h"
#include "comp/stats.h"

namespace takro {

namespace solver {
extern std::uint8_t ETA;  // the solver's count of searches, for its table (solver.cpp)
}  // namespace solver

namespace {
constexpr INTEGER NOMOVE = -32000;

// The solver's table: a new run finds it empty and counting from the start, as
// the program does. Emptying 64 MB is done only after a solve from here has
// filled some (a caller of RISOLVI itself empties the table with SVUOTATT).
class SolverTable final : public RunStateBase {
 public:
  bool used = false;
  void Restart() override {
    if (used) SVUOTATT();
    used = false;
    solver::ETA = 1;
  }
};
SolverTable solverTable;
constexpr int INF = 65;

// How the root values its squares.
enum class MODO {
  ESATTO,    // every square its exact value (cut-off off)
  CONTROV,   // one solve of the root values the squares: one below the best value V only gets a bound below V
  VINCENTE,  // "Just win!": a square that does not win only gets a bound of at most 0
};

// The value for COLORE of its move to s, from COLORE's side; with the cut-off in
// "Perfect" mode the root's solve has valued it already: V.
INTEGER VALORE(const BITCAMPO& B, BYTE COLORE, MASK s, MODO modo, int V) {
  const BITCAMPO D = AfterMove(B, COLORE, s);
  const MASK P = D.M[3 - COLORE], O = D.M[COLORE];
  switch (modo) {
    case MODO::ESATTO: return static_cast<INTEGER>(-RISOLVI(P, O, -INF, INF));
    case MODO::CONTROV: return static_cast<INTEGER>(V);  // valued by the root's solve
    case MODO::VINCENTE: {
      const int v = -RISOLVI(P, O, -1, 0);
      if (v < 1 || FINE) return static_cast<INTEGER>(v);
      return static_cast<INTEGER>(-RISOLVI(P, O, -INF, 0));
    }
  }
  return 0;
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
  ThinkingReport& R = REPORT();
  R.OROLOGIO(true);
  solverTable.used = true;
  NUOVARICERCA();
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
  ++TOT;
  // With the cut-off the squares are walked in board order as ever, but each only
  // as far as the answer needs: in "Perfect" mode one solve of the root, fastest
  // square first, values them all (each square after the first only tested against
  // the best so far); in "Just win!" mode each square is tested for a win. Without
  // a win the squares are walked again as in "Perfect".
  MODO modo = !JUMPON ? MODO::ESATTO : ENDCOMPLETE ? MODO::CONTROV : MODO::VINCENTE;
  BYTE BESTX = 0, BESTY = 0;
  int valori[64] = {};
  for (;;) {
    if (modo == MODO::CONTROV) {
      int primo = 64;
      RISOLVIRADICE(B.M[COLORE], B.M[C3], -INF, INF, primo, valori, true);
      if (FINE) modo = MODO::ESATTO;  // stopped: every square now scores 0
    }
    BEST[COLORE] = NOMOVE;
    for (MASK m = legal; m; m &= m - 1) {  // bit order is board order
      const int bit = std::countr_zero(m);
      const BYTE X = static_cast<BYTE>(bit / 8 + 1), Y = static_cast<BYTE>(bit % 8 + 1);
      R.MARCACASELLA(X, Y);
      const INTEGER N = VALORE(B, COLORE, MASK{1} << bit, modo, valori[bit]);
      bool stop = JUMPON && -N < BEST[C3];
      if (N > BEST[COLORE]) {
        if (BEST[COLORE] != NOMOVE) R.SCRIVIPUNTI(BESTX, BESTY, BEST[COLORE], ScoreKind::Exact);
        BESTX = X;
        BESTY = Y;
        BEST[COLORE] = N;
      }
      R.SCRIVIBEST(BEST[COLORE]);
      // The solver's root shows every square's value as a bound, whatever the cut-off.
      R.SCRIVIPUNTI(X, Y, N, ScoreKind::Bound);
      R.SCRIVIPUNTI(BESTX, BESTY, BEST[COLORE], ScoreKind::Best);
      if (!ENDCOMPLETE && BEST[COLORE] > 0) stop = true;
      if (stop) break;
    }
    if (modo != MODO::VINCENTE || BEST[COLORE] > 0 || FINE) break;
    modo = MODO::CONTROV;
  }
  if (CAMBIATO) BEST[COLORE] = static_cast<INTEGER>(-BEST[COLORE]);
  METTOX = BESTX;
  METTOY = BESTY;
  --TOT;
  return BEST[COLORE];
}

}  // namespace takro
