// The five evaluators behind CALCSITUAZ and their edge tables. Each scores a
// position for one colour G (higher is better for G); they change nothing but the
// random generator (algorithms 1 and 2 draw once per call). The search scores the
// masks of its own position; the forms on a board C take the disc count TOT the
// evaluation assumes (the number of discs, but for a search on its way down).
#pragma once
#include <array>
#include <cstdint>

#include "comp/bitboard.h"
#include "types/types.h"

namespace takro {

// An edge table: indexed by the raw contents (0, 1, 2) of three edge squares.
using LATOTYPE = std::array<std::array<std::array<BYTE, 3>, 3>, 3>;
// LATO1 serves colour 1, LATO2 colour 2 (the same table with the colours exchanged).
inline LATOTYPE LATO1{};
inline LATOTYPE LATO2{};

// Scores stay inside these bounds so that -32000 (no move yet) and 32000 (a book
// move) remain markers that no evaluation reaches.
constexpr int MINPUNTI = -31999;
constexpr int MAXPUNTI = 31999;
// Brings a sum computed in wide arithmetic into MINPUNTI..MAXPUNTI.
inline INTEGER LIMITAPUNTI(long v) { return static_cast<INTEGER>(v < MINPUNTI ? MINPUNTI : v > MAXPUNTI ? MAXPUNTI : v); }

// The edge term of one edge from its four middle squares in order along it, the
// scored side's and the other side's discs as 4-bit masks (filled by INITLATO).
int LATOMEDIOV(int own, int opp);
// Puts the edge term into the edge-line tables of the pattern evaluators (INITLATO).
void FILLLINEE();

// The edge-pattern term: for each middle edge square G holds, its edge-table value - 100.
int PUNTILATO(const CAMPOTYPE& C, BYTE G);
// The same term from the masks of G's discs (own) and the opponent's (opp).
int PUNTILATOM(MASK own, MASK opp);

// Algorithm 1: square weights with a neighbourhood term and a random start 0..4.
INTEGER PUNTPOSIZ(const CAMPOTYPE& C, BYTE TOT, BYTE G);
// Algorithm 2: heavier square weights, edge patterns, inner-disc count, random start.
INTEGER PUNTPOSIZ2(const CAMPOTYPE& C, BYTE TOT, BYTE G);
// Algorithm 3: corner, edge and frontier patterns (no C-square or occupied-edge rules).
INTEGER PUNTPOSIZ3(const CAMPOTYPE& C, BYTE TOT, BYTE G);
// Algorithm 4, the default: the full pattern evaluator.
INTEGER PUNTPOSIZ4(const CAMPOTYPE& C, BYTE TOT, BYTE G);
// Algorithm 5: algorithm 4 difference minus 80 per move the opponent has.
INTEGER PUNTPOSIZ5(const CAMPOTYPE& C, BYTE TOT, BYTE G);

// The evaluators from masks: own = G's discs, opp = the other side's, tot the
// disc count they assume (the search's TOT).
INTEGER VALUTA1(MASK own, MASK opp, int tot);
INTEGER VALUTA2(MASK own, MASK opp, int tot);
INTEGER VALUTA3(MASK own, MASK opp, int tot);
INTEGER VALUTA4(MASK own, MASK opp, int tot);
INTEGER VALUTA5(MASK own, MASK opp, int tot);

// Algorithm 1's points for one own disc on (X, Y): isolated discs earn most.
WORD CONTAINTORNOMENO2EDAIPTS(const CAMPOTYPE& C, BYTE X, BYTE Y, BYTE G);
// Algorithm 2's neighbourhood term for G's inner discs, added to N.
void CONTAINTORNO(const CAMPOTYPE& C, BYTE G, long& N);
// Number of G's discs on the 36 inner squares.
WORD QUANTE(const CAMPOTYPE& C, BYTE G);

// The score of the masks B for COLORE with algorithm ALG (1 to 5; another value
// scores as the default) and the disc count tot: CALCSITUAZ's, same random draws.
INTEGER CALCSITUAZM(const BITCAMPO& B, BYTE COLORE, BYTE ALG, int tot);

// What the scores of one position's children share: the position before the move
// seen from the side to move (own), so that each child is scored from what its
// move changed. Filled whole by PrepareChildren and ChildContextOf (left
// uninitialised before: the search makes one for every node it enters).
struct ChildContext {
  MASK own, opp;
  MASK xEmpty;               // X-squares before an empty corner
  MASK b[4];                 // bit planes of each inner square's number of empty neighbours
  std::uint32_t sum[2];      // edge-table sums of own and opp
  std::uint32_t line[4][2];  // each edge's table entry for own and for opp
  int edges[2];              // edges own and opp touch
  BYTE COLORE;               // the side to move
  BYTE alg;                  // the algorithm that scores the children
};
// Prepares the children of B, COLORE to move, for ScoreChild with algorithm ALG.
void PrepareChildren(const BITCAMPO& B, BYTE COLORE, BYTE ALG, ChildContext& P);
// CALCSITUAZM(D, P.COLORE, P.alg, tot) for D, the position after P.COLORE's move to
// bit i in the position P was prepared from (own: P.COLORE's discs in D, opp: the
// other side's): same random draws, same value.
INTEGER ScoreChild(const ChildContext& P, MASK own, MASK opp, int i, int tot);
// Q prepared for the children of a child of P: the position after P.COLORE's move
// to bit i (own: P.COLORE's discs after it, opp: the other side's), the other side
// to move. Costs a small part of PrepareChildren.
void ChildContextOf(const ChildContext& P, MASK own, MASK opp, int i, ChildContext& Q);
// P prepared for the same position with the other side to move (a pass).
void PassTurn(ChildContext& P);
// The pattern part of PrepareChildren (algorithm 4 tables if alg4, else algorithm 3).
void PreparePatternChildren(MASK own, MASK opp, bool alg4, ChildContext& P);
// The pattern part of PassTurn.
void PassPatternTurn(ChildContext& P);
// DIFFPATTERN of a child (own: the side that moved, to bit i) of the position P describes.
long ChildPatternDiff(const ChildContext& P, MASK own, MASK opp, int i, int tot, bool alg4);

// Algorithm 3 (alg4 false) or 4 scored for both sides at once: VALUTA3/4 of own
// minus that of opp, the difference not yet brought into bounds.
long DIFFPATTERN(MASK own, MASK opp, int tot, bool alg4);

}  // namespace takro
