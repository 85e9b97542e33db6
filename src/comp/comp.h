// The computer player's entry points: the rules on the global board C, the
// evaluator dispatch, and the midgame search and the endgame solver with the
// tables they fill at start-up. Both searches work on disc masks of their own
// (comp/bitboard.h) and leave C and TOT as they found them.
#pragma once
#include "types/types.h"

namespace takro {

// ---- Rules on C ----

// True if a COLORE disc on (X, Y) of C would enclose at least one line.
BOOLEAN ISLEGALMOSSA(BYTE X, BYTE Y, BYTE COLORE);
// Places the disc on C and turns every enclosed line; TOT is not changed.
void METTIPEDINA(BYTE MX, BYTE MY, BYTE COLORE);
// True if COLORE has at least one legal move on C.
BOOLEAN CISONOMOSSE(BYTE COLORE);
// Number of legal moves of G on C.
BYTE QUANTEMOSSE(BYTE G);
// Exchanges two bytes (the exchange sort of a move list's visiting order).
void INVERT(BYTE& A, BYTE& B);
// Number of occupied squares of C.
BYTE CONTATOT();
// Number of squares of C holding G.
BYTE CONTA(BYTE G);
// The opening position in the given board; TOT := 4.
void INITCAMPO(CAMPOTYPE& C);

// ---- Evaluation ----
// Fills the edge tables LATO1 and LATO2 (once, at start-up).
void INITLATO();
// Score of C for COLORE with the thinking side's algorithm ALGORITMO[GIOCATORE];
// read the 16 bits as signed.
WORD CALCSITUAZ(BYTE COLORE);

// ---- Search ----
// Fills the fixed square order OM (once, at start-up).
void INITORDMOSSE();
// Searches LIV plies for COLORE; the chosen square in METTOX, METTOY, the result
// is the chosen move's score negated. C and TOT are as on entry.
INTEGER PENSACOMP(BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY);
// Plays the game out exactly for COLORE; result as for PENSACOMP (a disc difference).
INTEGER PENSAFINEPARTITA(BYTE COLORE, BYTE& METTOX, BYTE& METTOY);

// The fixed square order of the nodes with one or two plies left.
inline Arr1<SQUARE, MAXMOSSE> OM;

}  // namespace takro
