// The endgame solver's root: every square in board order, each valued exactly by
// the solver below it (or, with the cut-off, only as far as needed to know it is
// not better than the best); in "Just win!" mode the root stops at the first
// winning move.
#include "comp/isa.h"  // first: the instructions the code below may use
#include <algorithm>
#include <bit>

#include "comp/comp.h"
#include "comp/report.h"
#include "comp/search.h"
#include "comp/solver.h"
#include "comp/think_state.h"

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

// The value for COLORE of its move to square sq, from COLORE's side, as the mode
// finds it; what each search finds goes into known. With the cut-off in "Perfect"
// mode the root's solve has valued the square already. After Esc or the time
// limit a square counts for what known holds of it.
INTEGER VALORE(const BITCAMPO& B, BYTE COLORE, int sq, MODO modo, RootBounds& known) {
  const bool& stopped = THINKING->stopped;
  if (stopped || modo == MODO::CONTROV) return static_cast<INTEGER>(known.Counted(sq));
  const BITCAMPO D = AfterMove(B, COLORE, MASK{1} << sq);
  const MASK P = D.M[3 - COLORE], O = D.M[COLORE];
  if (modo == MODO::ESATTO) {
    // Cut short, the value of the part searched, the rest counting as a draw.
    const int v = -RISOLVI(P, O, -INF, INF);
    if (!stopped) known.Learn(sq, v, -INF, INF);
    return static_cast<INTEGER>(v);
  }
  int v = -RISOLVI(P, O, -1, 0);  // does the move win?
  if (stopped) return static_cast<INTEGER>(known.Counted(sq));
  known.Learn(sq, v, 0, 1);
  // Not a win: at most a draw, all that every test of it knows (the bound found
  // below that depends, on several threads, on which of them looked first).
  if (v < 1) return 0;
  v = -RISOLVI(P, O, -INF, 0);  // by how much
  if (stopped) return static_cast<INTEGER>(known.Counted(sq));  // a win, by at least what the test showed
  known.Learn(sq, v, 0, INF);
  return static_cast<INTEGER>(v);
}

// What a whole solve of the root with the best value V knows of its squares on
// any number of threads: the value of each square that reaches V, and of every
// other that it lies below V. How far below, and which of them it valued exactly
// on the way, depends, on several threads, on which of them looked first.
RootBounds KnownToEverySolve(const RootBounds& solved, MASK legal, int V) {
  RootBounds k;
  for (MASK m = legal; m; m &= m - 1) {
    const int sq = std::countr_zero(m);
    if (solved.Exact(sq) && solved.low[sq] == V) {
      k.Narrow(sq, V, V);
    } else {
      k.Narrow(sq, -64, V - 1);
    }
  }
  return k;
}

}  // namespace

INTEGER PENSAFINEPARTITA(const BITCAMPO& B, BYTE COLORE, BYTE& METTOX, BYTE& METTOY) {
  ThinkState& T = *THINKING;
  const bool& stopped = T.stopped;
  BESTTYPE BEST;
  BEST[3 - COLORE] = NOMOVE;
  T.TOTNOW = static_cast<BYTE>(T.TOT + 1);
  T.solved = RootBounds{};
  ++T.STATS.endNodes;
  BYTE C3 = static_cast<BYTE>(3 - COLORE);
  // The root goes on after Esc, so that it still hands back a move; every square
  // not yet searched then scores 0.
  ThinkingReport& R = *T.report;
  T.ClockStep(true);
  solverTable.used = true;
  NUOVARICERCA();
  bool CAMBIATO = true;
  const MASK legal = PassRule(B, COLORE, C3, CAMBIATO);
  if (legal == 0) {
    METTOX = 0;
    METTOY = 0;
    return static_cast<INTEGER>(CONTABIT(B.M[C3]) - CONTABIT(B.M[COLORE]));
  }
  ++T.TOT;
  // With the cut-off the squares are walked in board order as ever, but each only
  // as far as the answer needs: in "Perfect" mode one solve of the root, fastest
  // square first, values them all (each square after the first only tested against
  // the best so far); in "Just win!" mode each square is tested for a win. Without
  // a win the squares are walked again as in "Perfect".
  MODO modo = !T.cut ? MODO::ESATTO : T.perfect ? MODO::CONTROV : MODO::VINCENTE;
  BYTE BESTX = 0, BESTY = 0;
  // After Esc or the time limit the move is the best by what the searches had found
  // out by then: exact values and bounds, the rest of every square counting as a
  // draw, but a square not settled never counts for more than the best settled one
  // unless it is known to be better. The solve's first squares are the likeliest
  // best: one it has not come to yet is seldom worth a settled value.
  RootBounds known;
  for (;;) {
    if (modo == MODO::CONTROV) {
      // After the tests for a win the board shows the solve's own bounds; the
      // tests' are kept for a stop.
      RootBounds solved;
      int primo = 64;
      const int V = RISOLVIRADICE(B.M[COLORE], B.M[C3], -INF, INF, primo, &solved, true);
      if (!stopped) known = KnownToEverySolve(solved, legal, V);
      for (MASK m = legal; stopped && m; m &= m - 1) {
        const int sq = std::countr_zero(m);
        known.Narrow(sq, solved.low[sq], solved.high[sq]);
      }
    }
    BEST[COLORE] = NOMOVE;
    int bestBit = -1;
    for (MASK m = legal; m; m &= m - 1) {  // bit order is board order
      const int bit = std::countr_zero(m);
      const BYTE X = static_cast<BYTE>(bit / 8 + 1), Y = static_cast<BYTE>(bit % 8 + 1);
      R.MARCACASELLA(X, Y);
      const INTEGER N = VALORE(B, COLORE, bit, modo, known);
      bool stop = T.cut && -N < BEST[C3];
      const int settled = stopped ? known.BestExact() : -INF;
      const INTEGER counts =
          !known.Exact(bit) && known.low[bit] <= settled ? static_cast<INTEGER>(std::min<int>(N, settled)) : N;
      // After a stop, of two squares that count alike the one known to reach it more surely.
      if (counts > BEST[COLORE] || (stopped && counts == BEST[COLORE] && known.low[bit] > known.low[bestBit])) {
        if (BEST[COLORE] != NOMOVE) R.SCRIVIPUNTI(BESTX, BESTY, BEST[COLORE], ScoreKind::Exact);
        BESTX = X;
        BESTY = Y;
        BEST[COLORE] = counts;
        bestBit = bit;
      }
      R.SCRIVIBEST(BEST[COLORE]);
      // The solver's root shows every square's value as a bound, whatever the cut-off.
      R.SCRIVIPUNTI(X, Y, N, ScoreKind::Bound);
      R.SCRIVIPUNTI(BESTX, BESTY, BEST[COLORE], ScoreKind::Best);
      if (!T.perfect && BEST[COLORE] > 0) stop = true;
      if (stop) break;
    }
    if (modo != MODO::VINCENTE || BEST[COLORE] > 0 || stopped) break;
    modo = MODO::CONTROV;
  }
  T.solved = known;
  if (CAMBIATO) BEST[COLORE] = static_cast<INTEGER>(-BEST[COLORE]);
  METTOX = BESTX;
  METTOY = BESTY;
  --T.TOT;
  return BEST[COLORE];
}

}  // namespace takro
