// What the search and the solver tell whoever watches them think (the clock, the
// square being searched, the scores, the root's progress), and how the watcher
// stops them: by setting FINE in the clock step. The engine's default shows
// nothing and never stops.
#pragma once
#include "types/types.h"

namespace takro {

// What a candidate's score is: a bound (the cut-off ended its search), an exact
// value (or an earlier best), or the best so far.
enum class ScoreKind : BYTE { Bound, Exact, Best };

class ThinkingReport {
 public:
  virtual ~ThinkingReport() = default;
  // The clock step at a node entry: counts a new second of SECONDI, looks for Esc
  // and, with TIMELIMIT, for more than LIMITE seconds; either sets FINE.
  virtual void OROLOGIO(BOOLEAN TIMELIMIT) { (void)TIMELIMIT; }
  // Inner nodes of the midgame search take the clock step once in this many.
  virtual unsigned NodesPerClockStep() const { return 1u << 30; }
  // The root is about to search its move to (X, Y).
  virtual void MARCACASELLA(BYTE X, BYTE Y) {
    (void)X;
    (void)Y;
  }
  // The score of the root's move to (X, Y).
  virtual void SCRIVIPUNTI(BYTE X, BYTE Y, INTEGER PUNTI, ScoreKind KIND) {
    (void)X;
    (void)Y;
    (void)PUNTI;
    (void)KIND;
  }
  // The root's best score so far.
  virtual void SCRIVIBEST(INTEGER PUNTI) { (void)PUNTI; }
  // The midgame root has searched M of its NUMM moves.
  virtual void PROGRESSO(int M, int NUMM) {
    (void)M;
    (void)NUMM;
  }
};

// The watcher of the thinking now under way; the engine's quiet default unless a
// ShowThinking is in force.
ThinkingReport& REPORT();

// Makes r the watcher for as long as it lives, then gives back the one before.
class ShowThinking {
 public:
  explicit ShowThinking(ThinkingReport& r);
  ~ShowThinking();
  ShowThinking(const ShowThinking&) = delete;
  ShowThinking& operator=(const ShowThinking&) = delete;

 private:
  ThinkingReport* previous_;
};

// The clock step of the solver and of the straightforward engine: at every call.
inline void OROLOGIO(BOOLEAN TIMELIMIT) { REPORT().OROLOGIO(TIMELIMIT); }

}  // namespace takro
