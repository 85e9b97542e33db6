// The straightforward engine on the byte board C, kept beside the fast one as the
// yardstick it must agree with move for move: same squares, values and counts.
#pragma once
#include <array>
#include <cstdint>

#include "comp/report.h"
#include "types/types.h"

namespace takro::oracle {

// Whoever watches this engine think, and its stop: set by the watcher's clock
// step, cleared when a search starts.
inline ThinkingReport* WATCHER = &NOWATCHER;
inline ThinkingReport& REPORT() { return *WATCHER; }
inline BOOLEAN FINE = false;
// The clock step, with the game's time limit LIMITE where TIMELIMIT says so.
inline void OROLOGIO(BOOLEAN TIMELIMIT) {
  if (REPORT().OROLOGIO(TIMELIMIT ? LIMITE : 0)) FINE = true;
}

// Counts of the work this engine does.
struct STATSTYPE {
  std::uint64_t nodes = 0;     // midgame search nodes entered (root included)
  std::uint64_t evals = 0;     // CALCSITUAZ calls
  std::uint64_t endNodes = 0;  // endgame solver nodes entered (root included)
};
inline STATSTYPE STATS;

// ---- Evaluation ----
using LATOTYPE = std::array<std::array<std::array<BYTE, 3>, 3>, 3>;
inline LATOTYPE LATO1{};
inline LATOTYPE LATO2{};
constexpr int MINPUNTI = -31999;
constexpr int MAXPUNTI = 31999;

// Fills the edge tables of this engine.
void INITLATO();
// Brings a wide sum into MINPUNTI..MAXPUNTI.
INTEGER LIMITAPUNTI(long v);
// The edge-pattern term for G.
int PUNTILATO(BYTE G);
// The five evaluators on C for G.
INTEGER PUNTPOSIZ(BYTE G);
INTEGER PUNTPOSIZ2(BYTE G);
INTEGER PUNTPOSIZ3(BYTE G);
INTEGER PUNTPOSIZ4(BYTE G);
INTEGER PUNTPOSIZ5(BYTE G);
// Algorithm 1's points for one own disc on (X, Y).
WORD CONTAINTORNOMENO2EDAIPTS(BYTE X, BYTE Y, BYTE G);
// Algorithm 2's neighbourhood term for G's inner discs, added to N.
void CONTAINTORNO(BYTE G, long& N);
// Number of G's discs on the 36 inner squares.
WORD QUANTE(BYTE G);
// Score of C for COLORE with the thinking side's algorithm.
WORD CALCSITUAZ(BYTE COLORE);

// ---- Search ----
constexpr int MAXMOSSELISTA = 64;
using POSIZT = Arr1<POSIZENTRY, MAXMOSSELISTA>;
inline POSIZT POSIZ;
inline BYTE NUMM = 0;
inline Arr1<Arr1<BYTE, MAXMOSSELISTA>, MAXLIV> ORDINE;
inline Arr1<SQUARE, MAXMOSSE> OM;
constexpr SQUARE CENTRO[4] = {{4, 4}, {4, 5}, {5, 4}, {5, 5}};
inline BYTE TOTNOW = 0;

// Fills this engine's fixed square order.
void INITORDMOSSE();
BYTE FAILISTA(BYTE COLORE, BYTE LIV, POSIZT& LISTA);
INTEGER GIOCACOMP1(BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST);
INTEGER GIOCACOMP(BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST);
INTEGER FINEPARTITA(BYTE COLORE, BYTE& METTOX, BYTE& METTOY, BESTTYPE BEST);
// Searches LIV plies for COLORE on C, as the game's search does.
INTEGER PENSACOMP(BYTE COLORE, BYTE LIV, BYTE& METTOX, BYTE& METTOY);
// Plays the game out exactly for COLORE on C, as the game's solver does.
INTEGER PENSAFINEPARTITA(BYTE COLORE, BYTE& METTOX, BYTE& METTOY);

}  // namespace takro::oracle
