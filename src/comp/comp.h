// The computer player's chief header: the engine (comp/engine.h), the evaluator
// dispatch, and the tables filled at start-up. The engine reads nothing of the
// game's state; the rules on the game's board C come with this header for the
// game's convenience (funzs/rules.h).
#pragma once
#include "comp/engine.h"
#include "funzs/rules.h"
#include "types/types.h"

namespace takro {

// ---- Evaluation ----
// Fills the edge tables LATO1 and LATO2 (once, at start-up).
void INITLATO();
// The score of the board C for COLORE with evaluation algorithm ALG (1 to 5),
// for the disc count TOT; read the 16 bits as signed.
WORD CALCSITUAZ(const CAMPOTYPE& C, BYTE TOT, BYTE COLORE, BYTE ALG);

// ---- Search ----
// Fills the fixed square order OM (once, at start-up).
void INITORDMOSSE();

// The fixed square order of the nodes with one or two plies left.
inline Arr1<SQUARE, MAXMOSSE> OM;

}  // namespace takro
