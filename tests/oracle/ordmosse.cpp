// The fixed square order of shallow nodes and the sorted move lists of deep ones.
#include "comp/comp.h"
#include "oracle/oracle.h"

namespace takro::oracle {

void INITORDMOSSE() {
  // Corners first, then the second and seventh lines, the ring round the centre,
  // the edges, and the squares diagonally next to the corners last.
  static constexpr SQUARE kOrder[MAXMOSSE] = {
      {1, 1}, {1, 8}, {8, 1}, {8, 8}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6},
      {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {6, 3}, {6, 4}, {6, 5}, {6, 6},
      {3, 3}, {3, 4}, {3, 5}, {3, 6}, {4, 3}, {5, 3}, {4, 6}, {5, 6}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
      {1, 6}, {1, 7}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6}, {8, 7}, {2, 1}, {3, 1}, {4, 1}, {5, 1},
      {6, 1}, {7, 1}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {2, 2}, {2, 7}, {7, 2}, {7, 7}};
  for (int i = 1; i <= MAXMOSSE; ++i) OM[i] = kOrder[i - 1];
}

BYTE FAILISTA(BYTE COLORE, BYTE LIV, POSIZT& LISTA) {
  Arr1<BYTE, MAXMOSSELISTA>& ord = ORDINE[LIV];
  int count = 0;
  for (BYTE X = 1; X <= 8; ++X)
    for (BYTE Y = 1; Y <= 8; ++Y) {
      if (C(X, Y) != EMPTY || !ISLEGALMOSSA(X, Y, COLORE)) continue;
      const CAMPOTYPE CTEMP = C;
      METTIPEDINA(X, Y, COLORE);
      ++count;
      LISTA[count] = POSIZENTRY{X, Y, static_cast<INTEGER>(CALCSITUAZ(COLORE))};
      C = CTEMP;
      ord[count] = static_cast<BYTE>(count);
    }
  // Exchange sort, best first; only the order row moves, and the tie order it
  // produces decides which of two equal moves is tried first.
  for (int I = 1; I <= count - 1; ++I)
    for (int J = count; J >= I + 1; --J)
      if (LISTA[ord[J]].PTS > LISTA[ord[I]].PTS) INVERT(ord[I], ord[J]);
  return static_cast<BYTE>(count);
}

}  // namespace takro::oracle
