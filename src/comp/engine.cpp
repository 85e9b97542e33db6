#include "comp/engine.h"

#include <algorithm>

#include "comp/comp.h"
#include "comp/search.h"
#include "comp/solver.h"

namespace takro {

namespace {

constexpr int INF = 65;
// The deepest search asked for: a game has no more plies than that.
constexpr int MAXDEPTH = 60;

// The square of (X, Y), -1 for (0, 0): no square recorded.
int SquareOf(BYTE X, BYTE Y) { return X >= 1 && X <= 8 && Y >= 1 && Y <= 8 ? BIT(X, Y) : -1; }

// Makes state the thinking under way for as long as it lives.
class Thinking {
 public:
  explicit Thinking(ThinkState& state) : previous_(THINKING) { THINKING = &state; }
  ~Thinking() { THINKING = previous_; }
  Thinking(const Thinking&) = delete;
  Thinking& operator=(const Thinking&) = delete;

 private:
  ThinkState* previous_;
};

}  // namespace

EngineRequest EngineRequest::OnBoard(const CAMPOTYPE& B, BYTE toMove) {
  const BITCAMPO m = DACAMPO(B);
  EngineRequest r;
  r.black = m.M[BLACK];
  r.white = m.M[WHITE];
  r.toMove = toMove;
  return r;
}

Engine::Engine() {
  // The evaluators' and the search's tables never change once filled.
  static const bool filled = (INITLATO(), INITORDMOSSE(), true);
  (void)filled;
}

EngineResult Engine::Think(const EngineRequest& request) { return Think(request, NOWATCHER); }

EngineResult Engine::Think(const EngineRequest& request, ThinkingReport& watcher) {
  ThinkState& T = state_;
  T.alg = static_cast<BYTE>(request.evaluator);
  T.cut = request.cutOff;
  T.randomInfluence = static_cast<WORD>(std::clamp(request.randomInfluence, 0, 16000));
  T.perfect = request.perfect;
  T.timeLimit = static_cast<WORD>(std::clamp(request.timeLimit, 0, 65535));
  T.stopSignal = request.stop;
  T.report = &watcher;
  T.TOT = request.discs >= 0 ? request.discs : CONTABIT(request.black | request.white);
  T.stopped = false;
  T.STATS = {};
  const Thinking thinking(state_);

  BITCAMPO B;
  B.M[BLACK] = request.black;
  B.M[WHITE] = request.white;
  const BYTE side = request.toMove == WHITE ? WHITE : BLACK;
  EmptiesToTheWinner(request.emptiesToTheWinner);
  EngineResult out;
  BYTE X = 0, Y = 0;
  switch (request.method) {
    case Method::Search:
      if (request.level <= MAXLIV) {
        out.value = static_cast<INTEGER>(-PENSACOMP(B, side, static_cast<BYTE>(std::max(request.level, 1)), X, Y));
      } else {
        // Deeper than the game's levels: an inner node at the root, which sorts its
        // moves as the game's root does but adds no random term and shows nothing.
        T.nodesPerClockStep = T.clockCountdown = std::max(1u, watcher.NodesPerClockStep());
        BESTTYPE pair;
        pair[BLACK] = pair[WHITE] = -32000;
        out.value = static_cast<INTEGER>(
            -GIOCACOMP(B, side, static_cast<BYTE>(std::min(request.level, MAXDEPTH)), X, Y, pair));
      }
      out.move = SquareOf(X, Y);
      break;
    case Method::Solve:
      out.value = static_cast<INTEGER>(-PENSAFINEPARTITA(B, side, X, Y));
      out.move = SquareOf(X, Y);
      break;
    case Method::SolveBest:
    case Method::SolveOutcome: {
      const MASK P = B.M[side], O = B.M[3 - side];
      const bool outcome = request.method == Method::SolveOutcome;
      NUOVARICERCA();
      int move = -1;
      out.value = static_cast<INTEGER>(outcome ? RISOLVIRADICE(P, O, -1, 1, move) : RISOLVIRADICE(P, O, -INF, INF, move));
      out.move = move;
      break;
    }
  }
  out.stopped = T.stopped;
  out.counts = T.STATS;
  out.nodes = T.STATS.nodes + T.STATS.endNodes + T.STATS.endLeaves;
  return out;
}

void Engine::ForgetPositions() { SVUOTATT(); }

}  // namespace takro
