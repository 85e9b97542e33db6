#include <optional>

#include "play/play.h"
#include "screen/thinking.h"

namespace takro {

namespace {

// The game's engine: a new run starts with a new one, as the program starts.
class GameEngine final : public RunStateBase {
 public:
  Engine& get() {
    if (!engine_) engine_.emplace();
    return *engine_;
  }
  void Restart() override { engine_.reset(); }

 private:
  std::optional<Engine> engine_;
};
GameEngine gameEngine;

}  // namespace

Engine& GAMEENGINE() { return gameEngine.get(); }

EngineRequest GAMEREQUEST(BYTE G, Method method, BYTE LIV) {
  EngineRequest r = EngineRequest::OnBoard(C, G);
  r.discs = TOT;
  r.method = method;
  r.level = LIV;
  // Both sides of one search are scored with the thinking side's algorithm.
  r.evaluator = ALGORITMO[GIOCATORE == BLACK || GIOCATORE == WHITE ? GIOCATORE : G];
  r.randomInfluence = RANDOMINFLUENCE;
  r.cutOff = JUMPON;
  r.perfect = ENDCOMPLETE;
  r.timeLimit = LIMITE;
  return r;
}

INTEGER GAMETHINK(const EngineRequest& request, BYTE& X, BYTE& Y) {
  ThinkingDisplay display;
  const EngineResult out = GAMEENGINE().Think(request, display);
  X = Y = 0;
  if (out.move >= 0 && out.move < 64) {
    X = static_cast<BYTE>(out.move / 8 + 1);
    Y = static_cast<BYTE>(out.move % 8 + 1);
  }
  return static_cast<INTEGER>(-out.value);
}

}  // namespace takro
