// The thinking clock and the thinking display shared by the search and the solver.
#pragma once
#include "types/types.h"

namespace takro {

// Latest clock reading of the search: hour, minute, second, hundredths.
inline WORD T1 = 0, T2 = 0, T3 = 0, T4 = 0;

// Run at every node entry: counts a new second (with its display and tick), reads
// a waiting key (Esc stops the thinking) and, with TIMELIMIT, stops the thinking
// once more than LIMITE seconds have been counted.
void OROLOGIO(BOOLEAN TIMELIMIT);

// The triple bar in the middle of square (X, Y): the move now being searched.
void MARCACASELLA(BYTE X, BYTE Y);
// A score in the 5-character field of square (X, Y), colour COLORE on green.
void SCRIVIPUNTI(BYTE X, BYTE Y, INTEGER PUNTI, int COLORE);
// The best score so far in the side panel.
void SCRIVIBEST(INTEGER PUNTI);

}  // namespace takro
