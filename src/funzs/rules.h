// The rules on a board passed in: what the game loop, the turns, the move
// display and library building use. Same answers as the form on the global board C (comp/comp.h).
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

}  // namespace takro
