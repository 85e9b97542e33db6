// The thinking display: the computer's clock with its ticks and the Esc key, the
// progress and the best score in the side panel and, with SHOWPUNT, the candidate
// scores on the board, as the search and the solver report them.
#pragma once
#include "comp/report.h"

namespace takro {

class ThinkingDisplay : public ThinkingReport {
 public:
  // Counts a new second in SECONDI (with its display and tick) and reads a waiting
  // key: Esc stops the thinking, as does, with LIMITE not 0, a count of more than
  // LIMITE seconds.
  bool OROLOGIO(WORD LIMITE) override;
  unsigned NodesPerClockStep() const override;
  // The triple bar in the middle of square (X, Y): the move now being searched.
  void MARCACASELLA(BYTE X, BYTE Y) override;
  // A score in the 5-character field of square (X, Y), coloured by its kind.
  void SCRIVIPUNTI(BYTE X, BYTE Y, INTEGER PUNTI, ScoreKind KIND) override;
  // The best score so far in the side panel.
  void SCRIVIBEST(INTEGER PUNTI) override;
  // "Thought Progress:" and the share of the root's moves searched.
  void PROGRESSO(int M, int NUMM) override;

  // Latest clock reading: hour, minute, second, hundredths.
  WORD T1 = 0, T2 = 0, T3 = 0, T4 = 0;
};

}  // namespace takro
