// The midgame search's own tables: the root's move list and the visiting orders.
#pragma once
#include "types/types.h"

namespace takro {

// A move list holds every legal move a position can have.
constexpr int MAXMOSSELISTA = 64;
using POSIZT = Arr1<POSIZENTRY, MAXMOSSELISTA>;

// The root's move list and its length.
inline POSIZT POSIZ;
inline BYTE NUMM = 0;
// ORDINE[L][k]: index in the move list of the node with L plies left of the move
// tried k-th. One row per remaining depth, shared by all nodes at that depth.
inline Arr1<Arr1<BYTE, MAXMOSSELISTA>, MAXLIV> ORDINE;
// The four centre squares, walked after OM so that set-up positions with an
// empty centre square are searched fully.
constexpr SQUARE CENTRO[4] = {{4, 4}, {4, 5}, {5, 4}, {5, 5}};

// Lists COLORE's legal moves on C in board order with their one-ply scores and
// sorts row ORDINE[LIV] best first; returns the number of moves.
BYTE FAILISTA(BYTE COLORE, BYTE LIV, POSIZT& LISTA);
// The root node: walks POSIZ in the order ORDINE[LIV].
INTEGER GIOCACOMP1(BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST);
// An inner node with LIV plies left.
INTEGER GIOCACOMP(BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST);

// The endgame solver's disc count inside its root node.
inline BYTE TOTNOW = 0;
// An endgame node: plays every line out and scores the disc difference.
INTEGER FINEPARTITA(BYTE COLORE, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST);

}  // namespace takro
