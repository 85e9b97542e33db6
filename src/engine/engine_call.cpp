// The protocols' one engine: each call a request to it, the caller's stop signal
// watched at the search's clock step.
#include "engine/engine_call.h"

#include "book/book.h"
#include "comp/bitboard.h"
#include "comp/comp.h"
#include "comp/engine.h"
#include "comp/solver.h"
#include "funzs/rules.h"
#include "platform/console.h"
#include "platform/random.h"
#include "platform/scripted_backend.h"

namespace takro::engine {

namespace {

// The clock step: the caller's stop signal ends the search.
class StopWatch final : public ThinkingReport {
 public:
  explicit StopWatch(const StopSignal& stop) : stop_(stop) {}
  bool OROLOGIO(WORD) override { return stop_ && stop_(); }
  unsigned NodesPerClockStep() const override { return 1024; }

 private:
  const StopSignal& stop_;
};

// The console the book's routines expect behind them; nothing is shown.
plat::ScriptedBackend& Console() {
  static plat::ScriptedBackend backend;
  return backend;
}

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

// The request for the position, with the game's cut-off and no random term.
EngineRequest RequestFor(const records::Position& p) {
  EngineRequest r = EngineRequest::OnBoard(p.board, p.toMove);
  r.cutOff = true;
  r.randomInfluence = 0;
  // Results go to other programs, which count the empty squares of a game that
  // ends early for the winner.
  r.emptiesToTheWinner = true;
  return r;
}

Found FoundOf(const EngineResult& out) {
  Found f;
  f.square = out.move;
  f.value = out.value;
  f.stopped = out.stopped;
  f.nodes = out.nodes;
  return f;
}

// The book's own draw, a new one every call.
int DrawBookReply(const records::Position& p) {
  if (CONTATOT(p.board) > MAXPEDAPERT) return -1;
  // The book's checks read the game's board.
  C = p.board;
  TOT = CONTATOT(p.board);
  BYTE X = 0, Y = 0;
  if (ISINLIB(p.board, X, Y) == _NOTHING || !MOSSAGIOCABILE(X, Y, p.toMove)) return -1;
  return 8 * (X - 1) + (Y - 1);
}

// The book's last draw: the position and the reply drawn for it.
struct BookDraw {
  bool made = false;
  records::Position position;
  int reply = -1;
};

BookDraw& LastDraw() {
  static BookDraw draw;
  return draw;
}

}  // namespace

bool StartEngine() {
  LastDraw() = BookDraw{};
  plat::UseBackend(&Console());
  plat::TextMode(259);
  ResetSharedState();
  plat::RandSeed(1);
  INITLATO();
  INITORDMOSSE();
  INITAPERT();
  return QUANTEAPERTURE > 0;
}

Found SearchMidgame(const records::Position& p, int depth, int evaluator, const StopSignal& stop) {
  EngineRequest r = RequestFor(p);
  r.method = Method::Search;
  r.level = depth;
  r.evaluator = evaluator;
  StopWatch watch(stop);
  return FoundOf(TheEngine().Think(r, watch));
}

Found SolveExactly(const records::Position& p, const StopSignal& stop) {
  EngineRequest r = RequestFor(p);
  r.method = Method::SolveBest;
  StopWatch watch(stop);
  return FoundOf(TheEngine().Think(r, watch));
}

Found SolveWinLoss(const records::Position& p, const StopSignal& stop) {
  EngineRequest r = RequestFor(p);
  r.method = Method::SolveOutcome;
  StopWatch watch(stop);
  Found f = FoundOf(TheEngine().Think(r, watch));
  f.value = f.value > 0 ? 1 : f.value < 0 ? -1 : 0;
  return f;
}

int BookReply(const records::Position& p) {
  // The book draws among its replies; asked again about the same position (a hint,
  // then the move) the engine keeps to the one it drew.
  BookDraw& last = LastDraw();
  if (last.made && last.position == p) return last.reply;
  last = {true, p, DrawBookReply(p)};
  return last.reply;
}

}  // namespace takro::engine
