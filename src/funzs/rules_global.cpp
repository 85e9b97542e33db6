#include "funzs/rules.h"

namespace takro {

// The global form reads and writes C itself: one implementation over a board
// reference serves both forms, and no board is copied per call.
BOOLEAN ISLEGALMOSSA(BYTE X, BYTE Y, BYTE COLORE) { return ISLEGALMOSSA(X, Y, COLORE, C); }
void METTIPEDINA(BYTE MX, BYTE MY, BYTE COLORE) { METTIPEDINA(MX, MY, COLORE, C); }
BOOLEAN CISONOMOSSE(BYTE COLORE) { return CISONOMOSSE(COLORE, C); }
BYTE QUANTEMOSSE(BYTE G) { return QUANTEMOSSE(G, C); }
void INVERT(BYTE& A, BYTE& B) {
  BYTE t = A;
  A = B;
  B = t;
}
BYTE CONTATOT() { return CONTATOT(C); }
BYTE CONTA(BYTE G) { return CONTA(G, C); }

void INITCAMPO(CAMPOTYPE& board) {
  board = CAMPOTYPE{};
  board(4, 4) = WHITE;
  board(5, 4) = BLACK;
  board(4, 5) = BLACK;
  board(5, 5) = WHITE;
  TOT = 4;
}

}  // namespace takro
