// The game's engine still takes its position, side and settings from the game's
// state and stops through FINE: this file alone sets them for each call and
// watches the stop signal from the search's clock step.
#include "engine/engine_call.h"

#include "book/book.h"
#include "comp/bitboard.h"
#include "comp/comp.h"
#include "comp/report.h"
#include "comp/search.h"
#include "comp/solver.h"
#include "comp/stats.h"
#include "funzs/rules.h"
#include "platform/console.h"
#include "platform/random.h"
#include "platform/scripted_backend.h"

namespace takro::engine {

namespace {

constexpr INTEGER NOMOVE = -32000;

// The clock step: the caller's stop signal ends the search.
class StopWatch final : public ThinkingReport {
 public:
  explicit StopWatch(const StopSignal& stop) : stop_(stop) {}
  void OROLOGIO(BOOLEAN) override {
    if (stop_ && stop_()) FINE = true;
  }
  unsigned NodesPerClockStep() const override { return 1024; }

 private:
  const StopSignal& stop_;
};

// The console the engine's routines expect behind them; nothing is shown.
plat::ScriptedBackend& Console() {
  static plat::ScriptedBackend backend;
  return backend;
}

// The position as the game's state: the board, the disc count, the thinking side.
void PutOnBoard(const records::Position& p, int evaluator) {
  C = p.board;
  TOT = CONTATOT(p.board);
  GIOCATORE = p.toMove;
  ALGORITMO[p.toMove] = static_cast<BYTE>(evaluator);
  ALGORITMO[3 - p.toMove] = static_cast<BYTE>(evaluator);
  JUMPON = true;
  RANDOMINFLUENCE = 0;
  ENDCOMPLETE = true;
  FINE = false;
  STATS = {};
}

// The solver's value of the position inside the window (alpha, beta), a bound
// outside it, and the square that gives it.
Found SolveWithin(const records::Position& p, int alpha, int beta, const StopSignal& stop) {
  PutOnBoard(p, ALGORITMO[p.toMove] ? ALGORITMO[p.toMove] : STARTALG);
  StopWatch watch(stop);
  const ShowThinking shown(watch);
  const BITCAMPO b = DACAMPO(p.board);
  NUOVARICERCA();
  int mossa = -1;
  Found f;
  f.value = RISOLVIRADICE(b.M[p.toMove], b.M[3 - p.toMove], alpha, beta, mossa);
  f.stopped = FINE;
  FINE = false;
  f.nodes = STATS.endNodes + STATS.endLeaves;
  f.square = mossa;
  return f;
}

}  // namespace

bool StartEngine() {
  plat::UseBackend(&Console());
  plat::TextMode(259);
  ResetSharedState();
  plat::RandSeed(1);
  INITLATO();
  INITORDMOSSE();
  INITAPERT();
  // Results go to other programs, which count the empty squares of a game that
  // ends early for the winner.
  EmptiesToTheWinner(true);
  return QUANTEAPERTURE > 0;
}

Found SearchMidgame(const records::Position& p, int depth, int evaluator, const StopSignal& stop) {
  PutOnBoard(p, evaluator);
  StopWatch watch(stop);
  const ShowThinking shown(watch);
  BYTE X = 0, Y = 0;
  INTEGER v;
  if (depth <= MAXLIV) {
    v = PENSACOMP(p.toMove, static_cast<BYTE>(depth), X, Y);
  } else {
    // Deeper than the game's levels: the search's own node for the root, which
    // sorts its moves as the game's root does.
    BESTTYPE pair;
    pair[BLACK] = NOMOVE;
    pair[WHITE] = NOMOVE;
    v = GIOCACOMP(DACAMPO(C), p.toMove, static_cast<BYTE>(depth > 60 ? 60 : depth), X, Y, pair);
  }
  Found f;
  f.stopped = FINE;
  FINE = false;
  f.nodes = STATS.nodes;
  f.value = -v;
  f.square = X >= 1 && X <= 8 && Y >= 1 && Y <= 8 ? 8 * (X - 1) + (Y - 1) : -1;
  return f;
}

Found SolveExactly(const records::Position& p, const StopSignal& stop) { return SolveWithin(p, -65, 65, stop); }

Found SolveWinLoss(const records::Position& p, const StopSignal& stop) {
  Found f = SolveWithin(p, -1, 1, stop);
  f.value = f.value > 0 ? 1 : f.value < 0 ? -1 : 0;
  return f;
}

int BookReply(const records::Position& p) {
  if (CONTATOT(p.board) > MAXPEDAPERT) return -1;
  PutOnBoard(p, STARTALG);
  BYTE X = 0, Y = 0;
  if (ISINLIB(p.board, X, Y) == _NOTHING || !MOSSAGIOCABILE(X, Y, p.toMove)) return -1;
  return 8 * (X - 1) + (Y - 1);
}

}  // namespace takro::engine
