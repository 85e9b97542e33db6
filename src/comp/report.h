// What the search and the solver tell whoever watches them think (the clock, the
// square being searched, the scores, the root's progress), and how the watcher
// stops them: its clock step answers "stop". This default shows nothing and never
// stops.
#pragma once
#include "types/types.h"

namespace takro {

// What a candidate's score is: a bound (the cut-off ended its search), an exact
// value (or an earlier best), or the best so far.
enum class ScoreKind : BYTE { Bound, Exact, Best };

class ThinkingReport {
 public:
  virtual ~ThinkingReport() = default;
  // The clock step at a node entry: counts the seconds as they pass (and shows
  // them, if the watcher shows anything) and looks for a request to stop, such as
  // Esc. True stops the thinking: on that request, or, with a LIMITE other than 0,
  // once more than LIMITE seconds have been counted. Without a clock of its own a
  // watcher counts no seconds, and the time limit never comes.
  virtual bool OROLOGIO(WORD LIMITE) {
    (void)LIMITE;
    return false;
  }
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

// The watcher of a thinking nobody watches.
inline ThinkingReport NOWATCHER;

}  // namespace takro
