// The midgame search: a negamax of fixed depth with a one-level cut-off, sorted
// lists where three or more plies remain, and a random term at the root so that
// nearly equal moves are chosen with some variety. Positions are disc masks passed
// down by value; the thinking's own TOT counts the plies as the evaluators expect.
#include "comp/isa.h"  // first: the instructions the code below may use
#include <algorithm>
#include <bit>

#include "comp/comp.h"
#include "comp/eval.h"
#include "comp/eval_mossa.h"
#include "comp/eval_pattern.h"
#include "comp/report.h"
#include "comp/search.h"
#include "comp/think_state.h"
#include "platform/random.h"

namespace takro {

namespace {

constexpr INTEGER NOMOVE = -32000;

// The root's progress after its M-th move, with the move's score N and the best so far.
void PROGRESSO(const ThinkState& T, int M, INTEGER best, BYTE X, BYTE Y, INTEGER N, BYTE BESTX, BYTE BESTY) {
  ThinkingReport& R = *T.report;
  R.PROGRESSO(M, T.NUMM);
  if (best == NOMOVE) return;
  R.SCRIVIBEST(best);
  // A score found with the cut-off on is only an upper bound.
  R.SCRIVIPUNTI(X, Y, N, T.cut ? ScoreKind::Bound : ScoreKind::Exact);
  R.SCRIVIPUNTI(BESTX, BESTY, best, ScoreKind::Best);
}

// The score of B for COLORE with the thinking's algorithm and disc count, counted.
INTEGER VALUTA(const BITCAMPO& B, BYTE COLORE) {
  ThinkState& T = *THINKING;
  ++T.STATS.evals;
  return CALCSITUAZM(B, COLORE, T.alg, T.TOT);
}

// The score of COLORE's move to bit i with LIV plies left (LIV >= 1).
[[gnu::always_inline]] inline INTEGER PROVA(const BITCAMPO& B, BYTE COLORE, int i, BYTE LIV, BYTE& METTOX,
                                            BYTE& METTOY, const BESTTYPE& BEST) {
  const BITCAMPO D = mossa::GIOCAV(B, COLORE, i);
  return LIV > 1 ? GIOCACOMP(D, static_cast<BYTE>(3 - COLORE), static_cast<BYTE>(LIV - 1), METTOX, METTOY, BEST)
                 : VALUTA(D, COLORE);
}

// BEST for a child's search: COLORE's entry mine, the other side's other. Made in
// registers: the pair travels in one register, and reading it whole just after
// writing half of it in memory holds the processor up.
[[gnu::always_inline]] inline BESTTYPE COPPIA(BYTE COLORE, INTEGER mine, INTEGER other) {
  BESTTYPE r;
  const bool nero = COLORE == BLACK;
  r.v[0] = nero ? mine : other;
  r.v[1] = nero ? other : mine;
  return r;
}

// The moves of an inner node with three or more plies left, best one-ply score
// first; BEST[COLORE], BESTX and BESTY as the node's loop leaves them.
[[gnu::noinline]] void LISTATA(const BITCAMPO& B, BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY, BESTTYPE& BEST,
                               BYTE& BESTX, BYTE& BESTY, const ChildContext& P) {
  const BYTE C3 = static_cast<BYTE>(3 - COLORE);
  POSIZT LISTA;
  Arr1<BYTE, MAXMOSSELISTA> ORD;
  MASK FIGLI[MAXMOSSELISTA][2];  // each move's position, made once for its score
  ThinkState& T = *THINKING;
  const int MM = FAILISTA(B, COLORE, LISTA, ORD, T.TOT, FIGLI, &P);
  ++T.TOT;
  INTEGER best = NOMOVE;  // BEST[COLORE]
  const INTEGER bound = BEST[C3];
  for (int M = 1; M <= MM; ++M) {
    const POSIZENTRY& e = LISTA[ORD[M]];
    BITCAMPO D;
    D.M[COLORE] = FIGLI[ORD[M] - 1][0];
    D.M[C3] = FIGLI[ORD[M] - 1][1];
    ChildContext Q;
    schemi::CONTESTOFIGLIO(P, D.M[COLORE], D.M[C3], BIT(e.X, e.Y), Q);
    const INTEGER N = GIOCACOMP(D, C3, static_cast<BYTE>(LIV - 1), METTOX, METTOY, COPPIA(COLORE, best, bound), Q);
    if (N > best) {
      BESTX = e.X;
      BESTY = e.Y;
      best = N;
    }
    if (T.cut && -N < bound) break;
  }
  BEST[COLORE] = best;
}

}  // namespace

INTEGER GIOCACOMP1(const BITCAMPO& B, BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST) {
  ThinkState& T = *THINKING;
  ++T.STATS.nodes;
  BYTE C3 = static_cast<BYTE>(3 - COLORE);
  ThinkingReport& R = *T.report;
  T.ClockStep(false);
  bool CAMBIATO = true;
  if (!PassRule(B, COLORE, C3, CAMBIATO)) {
    METTOX = 0;
    METTOY = 0;
    return VALUTA(B, C3);
  }
  ++T.TOT;
  BEST[COLORE] = NOMOVE;
  BYTE BESTX = 0, BESTY = 0;
  const int MM = T.NUMM;
  for (int M = 1; M <= MM; ++M) {
    const POSIZENTRY& e = T.POSIZ[T.ORDINE[LIV][M]];
    const BYTE X = e.X, Y = e.Y;
    R.MARCACASELLA(X, Y);
    const INTEGER N = PROVA(B, COLORE, BIT(X, Y), LIV, METTOX, METTOY, BEST);
    if (T.cut && -N < BEST[C3]) M = MM;
    if (N > BEST[COLORE]) {
      if (BEST[COLORE] != NOMOVE) R.SCRIVIPUNTI(BESTX, BESTY, BEST[COLORE], ScoreKind::Exact);
      BESTX = X;
      BESTY = Y;
      const LONGINT r = static_cast<LONGINT>(plat::Random(2u * T.randomInfluence + 1));
      const LONGINT sum = static_cast<LONGINT>(N) + r - static_cast<LONGINT>(T.randomInfluence);
      BEST[COLORE] = static_cast<INTEGER>(static_cast<WORD>(sum & 0xFFFF));
    }
    PROGRESSO(T, M, BEST[COLORE], X, Y, N, BESTX, BESTY);
  }
  if (CAMBIATO) BEST[COLORE] = static_cast<INTEGER>(-BEST[COLORE]);
  METTOX = BESTX;
  METTOY = BESTY;
  --T.TOT;
  return BEST[COLORE];
}

INTEGER GIOCACOMP(const BITCAMPO& B, BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST) {
  ChildContext P;
  PrepareChildren(B, COLORE, THINKING->alg, P);
  return GIOCACOMP(B, COLORE, LIV, METTOX, METTOY, BEST, P);
}

INTEGER GIOCACOMP(const BITCAMPO& B, BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST,
                  const ChildContext& PB) {
  ThinkState& T = *THINKING;
  ++T.STATS.nodes;
  BYTE C3 = static_cast<BYTE>(3 - COLORE);
  if (--T.clockCountdown == 0) {
    T.clockCountdown = T.nodesPerClockStep;
    T.ClockStep(true);
  }
  if (T.stopped) return 0;
  bool CAMBIATO = true;
  const ChildContext* P = &PB;
  ChildContext PASSATO;
  const MASK legal = PassRule(B, COLORE, C3, CAMBIATO);
  if (legal == 0) {
    METTOX = 0;
    METTOY = 0;
    return VALUTA(B, C3);
  }
  if (!CAMBIATO) {
    PASSATO = PB;
    PassTurn(PASSATO);
    P = &PASSATO;
  }
  BYTE BESTX = 0, BESTY = 0;
  if (LIV >= 3) {
    LISTATA(B, COLORE, LIV, METTOX, METTOY, BEST, BESTX, BESTY, *P);
  } else {
    ++T.TOT;
    // The fixed order. A reply's score N for the move to bit b: true if it ends the
    // node. The best so far is kept without a jump: which reply improves on it is
    // hard to foresee.
    INTEGER best = NOMOVE;
    int bestb = -1;
    const INTEGER bound = BEST[C3];
    const bool cut = T.cut;
    const auto conta = [&](INTEGER N, int b) {
      const bool better = N > best;
      best = better ? N : best;
      bestb = better ? b : bestb;
      return cut && -N < bound;
    };
    MASK m = INORDINE(legal);
    if (LIV == 2) {
      for (; m; m &= m - 1) {
        const int b = ORDINEBIT[std::countr_zero(m)];
        const BITCAMPO D = mossa::GIOCAV(B, COLORE, b);
        ChildContext Q;
        schemi::CONTESTOFIGLIO(*P, D.M[COLORE], D.M[C3], b, Q);
        if (conta(GIOCACOMP(D, C3, 1, METTOX, METTOY, COPPIA(COLORE, best, bound), Q), b)) break;
      }
    } else {
      // One ply left: each move is scored as it is made, from what it changed;
      // the pattern algorithms without a call per move.
      const ChildContext& Q = *P;
      const int tot = T.TOT;
      // Counted here and added once: each count through the thinking's state would
      // hold up every score behind the one before it.
      std::uint64_t evals = 0;
      const auto ultimo = [&](auto score) {
        for (; m; m &= m - 1) {
          const int b = ORDINEBIT[std::countr_zero(m)];
          MASK own = B.M[COLORE], opp = B.M[C3];
          mossa::MUOVIV(own, opp, b);
          if (conta(score(own, opp, b), b)) break;
        }
      };
      const auto pattern = [&]<int ALG>() {
        const schemi::BASI base = schemi::FABASI<ALG != 3>(Q, tot);
        ultimo([&](MASK own, MASK opp, int b) {
          ++evals;
          return schemi::PUNTIFIGLIO<ALG>(Q, base, own, opp, b, tot);
        });
      };
      switch (Q.alg) {
        case 3: pattern.operator()<3>(); break;
        case 4: pattern.operator()<4>(); break;
        case 5: pattern.operator()<5>(); break;
        default:
          ultimo([&](MASK own, MASK opp, int b) {
            ++evals;
            return ScoreChild(Q, own, opp, b, tot);
          });
          break;
      }
      T.STATS.evals += evals;
    }
    BEST[COLORE] = best;
    if (bestb >= 0) {
      BESTX = static_cast<BYTE>(bestb / 8 + 1);
      BESTY = static_cast<BYTE>(bestb % 8 + 1);
    }
  }
  if (CAMBIATO) BEST[COLORE] = static_cast<INTEGER>(-BEST[COLORE]);
  METTOX = BESTX;
  METTOY = BESTY;
  --T.TOT;
  return BEST[COLORE];
}

INTEGER PENSACOMP(const BITCAMPO& B, BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY) {
  ThinkState& T = *THINKING;
  LIV = static_cast<BYTE>(std::clamp<int>(LIV, 1, MAXLIV));
  T.NUMM = FAILISTA(B, COLORE, T.POSIZ, T.ORDINE[LIV], T.TOT);
  T.nodesPerClockStep = T.clockCountdown = std::max(1u, T.report->NodesPerClockStep());
  BESTTYPE pair;
  pair[3 - COLORE] = NOMOVE;
  return GIOCACOMP1(B, COLORE, LIV, METTOX, METTOY, pair);
}

}  // namespace takro
