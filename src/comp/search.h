// The engine's searches inside: the midgame search (its tables, its nodes and
// the driver PENSACOMP) and the driver of the exact solver, PENSAFINEPARTITA. Both
// think on the masks of the position given, with the settings and the state of the
// engine thinking now (comp/think_state.h).
#pragma once
#include "comp/bitboard.h"
#include "comp/eval.h"
#include "comp/think_state.h"
#include "types/types.h"

namespace takro {

// Searches LIV plies (1 to 7) for COLORE on B; the chosen square in METTOX, METTOY
// (0, 0 if the game is over), the result the chosen move's score negated.
INTEGER PENSACOMP(const BITCAMPO& B, BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY);
// Plays the game out exactly for COLORE on B; result as for PENSACOMP (a disc difference).
INTEGER PENSAFINEPARTITA(const BITCAMPO& B, BYTE COLORE, BYTE& METTOX, BYTE& METTOY);

// The four centre squares, walked after OM so that set-up positions with an
// empty centre square are searched fully.
constexpr SQUARE CENTRO[4] = {{4, 4}, {4, 5}, {5, 4}, {5, 5}};
// OM and then the centre as bit numbers: the order of the nodes with one or two
// plies left, every square once.
inline BYTE ORDINEBIT[64] = {};
// A set of squares renumbered by ORDINEBIT (bit k for the square ORDINEBIT[k]),
// a column at a time: ORDINEPERM[x][v] for the squares of column x given by v.
inline MASK ORDINEPERM[8][256] = {};

// legal renumbered by ORDINEBIT: its lowest bit is the first square of the order.
inline MASK INORDINE(MASK legal) {
  // Two independent halves: the lookups need not wait for each other.
  const MASK lo = ORDINEPERM[0][legal & 0xFF] | ORDINEPERM[1][(legal >> 8) & 0xFF] |
                  ORDINEPERM[2][(legal >> 16) & 0xFF] | ORDINEPERM[3][(legal >> 24) & 0xFF];
  const MASK hi = ORDINEPERM[4][(legal >> 32) & 0xFF] | ORDINEPERM[5][(legal >> 40) & 0xFF] |
                  ORDINEPERM[6][(legal >> 48) & 0xFF] | ORDINEPERM[7][legal >> 56];
  return lo | hi;
}

// Lists COLORE's legal moves on B in board order with their one-ply scores (for
// the disc count tot, with the thinking's algorithm) and sorts ORD best first;
// returns the number of moves. With FIGLI, FIGLI[k - 1] holds COLORE's and the
// other side's discs after the k-th move of the list. With P (B prepared, COLORE
// to move) the children are scored from it.
BYTE FAILISTA(const BITCAMPO& B, BYTE COLORE, POSIZT& LISTA, Arr1<BYTE, MAXMOSSELISTA>& ORD, int tot,
              MASK (*FIGLI)[2] = nullptr, const ChildContext* P = nullptr);
// The root node: walks the thinking's POSIZ in the order ORDINE[LIV].
INTEGER GIOCACOMP1(const BITCAMPO& B, BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST);
// An inner node with LIV plies left; P holds B prepared with COLORE to move.
INTEGER GIOCACOMP(const BITCAMPO& B, BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST,
                  const ChildContext& P);
// The same, B prepared here.
INTEGER GIOCACOMP(const BITCAMPO& B, BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST);


// The position after COLORE plays on the single square s of B.
inline BITCAMPO AfterMove(const BITCAMPO& B, BYTE COLORE, MASK s) {
  const BYTE C3 = static_cast<BYTE>(3 - COLORE);
  const MASK f = FlipsOf(s, B.M[COLORE], B.M[C3]);
  BITCAMPO r = B;
  r.M[COLORE] |= f | s;
  r.M[C3] &= ~f;
  return r;
}

}  // namespace takro
