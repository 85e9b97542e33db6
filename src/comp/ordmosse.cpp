// The fixed square order of shallow nodes and the sorted move lists of deep ones.
#include "comp/isa.h"  // first: the instructions the code below may use
#include "comp/comp.h"
#include "comp/eval.h"
#include "comp/eval_mossa.h"
#include "comp/eval_pattern.h"
#include "comp/search.h"

namespace takro {

void INITORDMOSSE() {
  // Corners first, then the second and seventh lines, the ring round the centre,
  // the edges, and the squares diagonally next to the corners last.
  static constexpr SQUARE kOrder[MAXMOSSE] = {
      {1, 1}, {1, 8}, {8, 1}, {8, 8}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6},
      {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {6, 3}, {6, 4}, {6, 5}, {6, 6},
      {3, 3}, {3, 4}, {3, 5}, {3, 6}, {4, 3}, {5, 3}, {4, 6}, {5, 6}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
      {1, 6}, {1, 7}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6}, {8, 7}, {2, 1}, {3, 1}, {4, 1}, {5, 1},
      {6, 1}, {7, 1}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {2, 2}, {2, 7}, {7, 2}, {7, 7}};
  for (int i = 1; i <= MAXMOSSE; ++i) {
    OM[i] = kOrder[i - 1];
    ORDINEBIT[i - 1] = static_cast<BYTE>(BIT(kOrder[i - 1].X, kOrder[i - 1].Y));
  }
  for (int i = 0; i < 4; ++i) ORDINEBIT[MAXMOSSE + i] = static_cast<BYTE>(BIT(CENTRO[i].X, CENTRO[i].Y));
  for (auto& row : ORDINEPERM)
    for (MASK& m : row) m = 0;
  for (int k = 0; k < 64; ++k) {
    const int b = ORDINEBIT[k];
    for (int v = 0; v < 256; ++v)
      if ((v >> (b % 8)) & 1) ORDINEPERM[b / 8][v] |= MASK{1} << k;
  }
}

BYTE FAILISTA(const BITCAMPO& B, BYTE COLORE, POSIZT& LISTA, Arr1<BYTE, MAXMOSSELISTA>& ord, int tot,
              MASK (*FIGLI)[2], const ChildContext* prepared) {
  int count = 0;
  // Each move's score and list index in one number, score * 256 + index: the
  // scores order the numbers, and one exchange moves both.
  int voce[MAXMOSSELISTA + 1];
  const MASK legal = MOSSEM(B.M[COLORE], B.M[3 - COLORE]);
  ChildContext own;
  if (legal && !prepared) PrepareChildren(B, COLORE, THINKING->alg, own);
  const ChildContext& P = prepared ? *prepared : own;
  // Bit order is board order: X outer, Y inner.
  const auto lista = [&](auto score) {
    for (MASK m = legal; m; m &= m - 1) {
      const int b = std::countr_zero(m);
      ++count;
      MASK mine = B.M[COLORE], theirs = B.M[3 - COLORE];
      mossa::MUOVIV(mine, theirs, b);
      if (FIGLI) {
        FIGLI[count - 1][0] = mine;
        FIGLI[count - 1][1] = theirs;
      }
      const INTEGER v = score(mine, theirs, b);
      LISTA[count] = POSIZENTRY{static_cast<BYTE>(b / 8 + 1), static_cast<BYTE>(b % 8 + 1), v};
      voce[count] = v * 256 + count;
    }
  };
  // The pattern algorithms scored without a call per move.
  const auto pattern = [&]<int ALG>() {
    const schemi::BASI base = schemi::FABASI<ALG != 3>(P, tot);
    lista([&](MASK mine, MASK theirs, int b) { return schemi::PUNTIFIGLIO<ALG>(P, base, mine, theirs, b, tot); });
  };
  if (legal) {
    switch (P.alg) {
      case 3: pattern.operator()<3>(); break;
      case 4: pattern.operator()<4>(); break;
      case 5: pattern.operator()<5>(); break;
      default: lista([&](MASK mine, MASK theirs, int b) { return ScoreChild(P, mine, theirs, b, tot); }); break;
    }
  }
  // One score a move, counted once: counting each through the thinking's state
  // would hold up every score behind the count before it.
  THINKING->STATS.evals += static_cast<unsigned>(count);
  // Exchange sort, best first; only the order row moves, and the tie order it
  // produces decides which of two equal moves is tried first. Each pass carries the
  // entry at I in a register and exchanges without a jump.
  for (int I = 1; I <= count - 1; ++I) {
    int cur = voce[I];
    for (int J = count; J >= I + 1; --J) {
      const int other = voce[J];
      // Only a strictly higher score exchanges: the indexes in the low bits never count.
      const int swap = -static_cast<int>((other | 255) > (cur | 255));
      const int x = (other ^ cur) & swap;
      voce[J] = other ^ x;
      cur ^= x;
    }
    voce[I] = cur;
  }
  for (int k = 1; k <= count; ++k) ord[k] = static_cast<BYTE>(voce[k] & 255);
  return static_cast<BYTE>(count);
}

}  // namespace takro
