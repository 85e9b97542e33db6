// The rules on a board passed in: what the game loop, the turns, the move
// display, library building and game records use; and the same rules on the
// game's board C.
#pragma once
#include "types/types.h"

namespace takro {

// True if a COLORE disc on (X, Y) would enclose at least one line; the square
// itself is not looked at (callers test it is empty).
BOOLEAN ISLEGALMOSSA(BYTE X, BYTE Y, BYTE COLORE, const CAMPOTYPE& C);
// Places the disc and turns every enclosed line; an illegal square changes nothing.
void METTIPEDINA(BYTE MX, BYTE MY, BYTE COLORE, CAMPOTYPE& C);
// True if colour G has at least one legal move on the board.
BOOLEAN CISONOMOSSE(BYTE G, const CAMPOTYPE& C);
// Number of legal moves of colour G on the board.
BYTE QUANTEMOSSE(BYTE G, const CAMPOTYPE& C);
// Number of squares of the board holding G.
BYTE CONTA(BYTE G, const CAMPOTYPE& C);
// Number of occupied squares of the board.
BYTE CONTATOT(const CAMPOTYPE& C);

// ---- On the game's board C ----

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

}  // namespace takro
