// The exact solver's search below the root, for inclusion by the files that
// compile it: once for every processor, once more for processors with more bit
// and vector instructions. Everything here is file-local but the position table,
// which the copies share. The including file first gives MovesOf(P, O): every square
// where the side owning P may play against O, found as its processor does best,
// MovesOfBoth(P, O, mP, mO): the same for both sides, FlipsOfSquare(sq, P, O): the
// discs of O turned by P's move to sq, found as FlipsAt finds them, and
// FlipsNow(sq, P, O): the same by the shortest chain of steps, for the last
// squares, where each move's discs are wanted at once.
#pragma once
#include <cstdint>
#include <utility>

#include "comp/bitboard.h"
#include "comp/report.h"
#include "comp/solver.h"
#include "comp/solver_order.h"
#include "comp/solver_split.h"
#include "comp/solver_table.h"
#include "comp/solver_tail.h"
#include "comp/solver_threads.h"
#include "comp/think_state.h"
#include "types/types.h"

namespace takro {

namespace solver {

// The solve in the copy built for processors with the population count, bit
// scan, leading-zero count and 256-bit vector instructions.
int RISOLVIBMI(MASK P, MASK O, int alpha, int beta);
// The root of RISOLVIRADICE in that copy.
int RADICEBMI(MASK P, MASK O, int alpha, int beta, int& mossa, RootBounds* known, bool primoInOrdine);
// Perft in that copy.
std::uint64_t PERFTBMI(MASK P, MASK O, int plies);
// The same three in the copy for processors that also gather and scatter bits quickly.
int RISOLVIPEXT(MASK P, MASK O, int alpha, int beta);
int RADICEPEXT(MASK P, MASK O, int alpha, int beta, int& mossa, RootBounds* known, bool primoInOrdine);
std::uint64_t PERFTPEXT(MASK P, MASK O, int plies);

}  // namespace solver

namespace {

// Disc difference bounds: a window of (-INF, INF) contains every final value.
constexpr int INF = 65;
static_assert(INF == TTINF);
// From this many empty squares down the position is finished without the table and
// without ordering the moves by their replies: in the routines of the last four,
// and at five in a node of its own that keeps the cap by the opponent's safe discs.
// At six empty squares ordering by the opponent's replies still pays: it leaves
// about a third fewer positions to visit for the same time; at five the replies
// cost more time than the positions they save. Not in the page, where the ordered
// search carries the bookkeeping of the browser's waits and the plain finish does
// not: there the finish from six squares is a fifth quicker.
#ifdef __EMSCRIPTEN__
constexpr int POCHE = 6;
#else
constexpr int POCHE = 4;
#endif
// From this many empty squares up the moves are ordered by a shallow search.
constexpr int PROFONDA = 14;
// Positions with fewer empty squares are quicker searched again than looked up: a
// position of five empty squares stored is met again about once in twenty.
constexpr int TTMIN = POCHE < 6 ? 6 : POCHE + 1;
// From this many empty squares up a reply already in the table may end a node before it is searched.
constexpr int ETCMIN = 8;
// The clock and the keyboard are looked at once in this many nodes.
constexpr std::uint64_t PASSOOROLOGIO = 1024;

constexpr MASK ANGOLI = 0x8100000000000081ULL;
constexpr MASK BORDI = 0xFF818181818181FFULL;  // the squares of the board's edge

// The squares from which every square in direction D up to the edge is in occ,
// the square itself included: the runs doubled three times, a step off the board
// counting as a full square.
template <int D>
[[gnu::always_inline]] inline MASK PIENOFINO(MASK occ) {
  constexpr MASK FUORI1 = ~SPOSTA<-D>(~MASK{0});  // squares whose next one that way is off the board
  constexpr MASK FUORI2 = FUORI1 | SPOSTA<-D>(FUORI1);
  constexpr MASK FUORI4 = FUORI2 | SPOSTA<-D>(SPOSTA<-D>(FUORI2));
  MASK u = occ & (SPOSTA<-D>(occ) | FUORI1);
  u &= SPOSTA<-D>(SPOSTA<-D>(u)) | FUORI2;
  u &= SPOSTA<-D>(SPOSTA<-D>(SPOSTA<-D>(SPOSTA<-D>(u)))) | FUORI4;
  return u;
}

// The discs of O that no move can ever turn: along each of the four lines through
// it a disc is safe if the line is full, or it touches the edge or a safe disc of
// its own colour on that line.
MASK STABILI(MASK O, MASK occ) {
  MASK t = occ & (occ >> 4);
  t &= t >> 2;
  t &= t >> 1;
  const MASK pienoY = (t & 0x0101010101010101ULL) * 0xFF;  // whole column byte full
  t = occ & (occ >> 32);
  t &= t >> 16;
  t &= t >> 8;
  const MASK pienoX = (t & 0xFF) * 0x0101010101010101ULL;
  // A diagonal is full where it is full to the edge both ways.
  const MASK pienoA = PIENOFINO<7>(occ) & PIENOFINO<-7>(occ);  // X + Y constant
  const MASK pienoB = PIENOFINO<9>(occ) & PIENOFINO<-9>(occ);  // X - Y constant
  constexpr MASK BORDOY = 0x8181818181818181ULL, BORDOX = 0xFF000000000000FFULL, BORDO = BORDOX | BORDOY;
  const MASK lY = pienoY | BORDOY, lX = pienoX | BORDOX, lA = pienoA | BORDO, lB = pienoB | BORDO;
  MASK s = 0;
  for (;;) {
    const MASK n = O & (lY | SPOSTA<1>(s) | SPOSTA<-1>(s)) & (lX | SPOSTA<8>(s) | SPOSTA<-8>(s)) &
                   (lB | SPOSTA<9>(s) | SPOSTA<-9>(s)) & (lA | SPOSTA<7>(s) | SPOSTA<-7>(s));
    if (n == s) return s;
    s = n;
  }
}

static_assert(STATSTYPE{}.endClockAt == PASSOOROLOGIO);

// One node entry: counted, and on the thread that started the solve the clock
// step once PASSOOROLOGIO more nodes have been. True once this thread's values
// are no values (Esc, the time limit, or a cut-off where it works).
inline bool FERMO() {
  solver::SolverThread& t = solver::ThisThread;
  if (++t.nodes >= t.clockAt) {
    t.clockAt = (t.nodes | (PASSOOROLOGIO - 1)) + 1;
    solver::ClockStep();
  }
  return solver::StopSeen();
}

// True once this thread's values are no values: every node gives 0 from then on.
inline bool FERMATO() { return solver::Stopped(); }

// A node entry with POCHE empty squares or fewer: only counted, its clock step left
// to the next node further from the end, microseconds later. The routines of the
// last squares so never wait for anything (the page's build leaves them without the
// bookkeeping that a wait would need, where they spend most of a solve).
inline bool CONTA() {
  ++solver::ThisThread.nodes;
  return solver::StopSeen();
}

inline int FINALE(MASK P, MASK O) { return coda::CONTOFINALE(CONTABIT(P) - CONTABIT(O), CONTABIT(~(P | O))); }

// The discs P turns by playing on square sq, with the quick test that an
// opponent's disc touches sq first.
inline MASK GIRA(int sq, MASK P, MASK O) {
  if (!(VICINI.v[sq] & O)) return 0;
  return FlipsNow(sq, P, O);
}

// The last two empty squares a and b, P to move (built into the routines that call it).
[[gnu::always_inline]] inline int DUEVUOTE(MASK P, MASK O, int a, int b, int beta) {
  if (CONTA()) return 0;
  int best = -INF;
  if (MASK f = GIRA(a, P, O)) {
    best = -coda::ULTIMA(O & ~f, b);
    if (best >= beta) return best;
  }
  if (MASK f = GIRA(b, P, O)) {
    const int v = -coda::ULTIMA(O & ~f, a);
    return v > best ? v : best;
  }
  if (best > -INF) return best;
  // P passes.
  if (MASK f = GIRA(a, O, P)) best = coda::ULTIMA(P & ~f, b);
  if (MASK f = GIRA(b, O, P)) {
    const int v = coda::ULTIMA(P & ~f, a);
    return best == -INF || v < best ? v : best;
  }
  if (best > -INF) return best;
  return FINALE(P, O);  // neither side can move: the game is over
}

// The last three empty squares, tried in the order given.
int TREVUOTE(MASK P, MASK O, int alpha, int beta, int a, int b, int c, bool passato) {
  if (CONTA()) return 0;
  int best = -INF;
  if (MASK f = GIRA(a, P, O)) {
    best = -DUEVUOTE(O & ~f, P | f | (MASK{1} << a), b, c, -alpha);
    if (best >= beta) return best;
  }
  if (MASK f = GIRA(b, P, O)) {
    const int v = -DUEVUOTE(O & ~f, P | f | (MASK{1} << b), a, c, -(alpha > best ? alpha : best));
    if (v > best) {
      if (v >= beta) return v;
      best = v;
    }
  }
  if (MASK f = GIRA(c, P, O)) {
    const int v = -DUEVUOTE(O & ~f, P | f | (MASK{1} << c), a, b, -(alpha > best ? alpha : best));
    if (v > best) best = v;
  }
  if (best > -INF) return best;
  if (passato) return FINALE(P, O);  // neither side can move: the game is over
  return -TREVUOTE(O, P, -beta, -alpha, a, b, c, true);
}

// The last four empty squares. A square alone in its quadrant goes first: the
// player moving there tends to keep the last move of that quadrant.
int QUATTROVUOTE(MASK P, MASK O, int alpha, int beta, int s[4], bool passato) {
  if (CONTA()) return 0;
  int best = -INF;
  for (int i = 0; i < 4; ++i) {
    const int q = s[i];
    if (MASK f = GIRA(q, P, O)) {
      int r[3], k = 0;
      for (int j = 0; j < 4; ++j)
        if (j != i) r[k++] = s[j];
      const int v = -TREVUOTE(O & ~f, P | f | (MASK{1} << q), -beta, -(alpha > best ? alpha : best), r[0], r[1],
                              r[2], false);
      if (v > best) {
        if (v >= beta) return v;
        best = v;
      }
    }
  }
  if (best > -INF) return best;
  if (passato) return FINALE(P, O);  // neither side can move: the game is over
  return -QUATTROVUOTE(O, P, -beta, -alpha, s, true);
}

// The quadrants of the board (X and Y each 1-4 or 5-8) holding an odd number of
// empty squares: a move into one tends to keep the last move there. The parity of each half
// byte folded into its lowest bit, then the four rows of a quadrant into its
// first, and each of those bits spread over its quadrant.
inline MASK DISPARI(MASK empty) {
  MASK t = empty ^ (empty >> 1);
  t ^= t >> 2;
  t ^= t >> 8;
  t ^= t >> 16;
  return (t & 0x0000001100000011ULL) * 0x0F0F0F0FULL;
}

// The four empty squares of a position, lone squares of their quadrant first. With
// a pair and two singles the singles are the squares of odd quadrants; with four
// quadrants, three and one, two pairs or one quadrant every square is alike, and
// the squares stay in board order.
inline void ORDINA4(MASK empty, int s[4]) {
  const MASK soli = empty & DISPARI(empty);
  MASK primi = empty, poi = 0;
  if (CONTABIT(soli) == 2) primi = soli, poi = empty & ~soli;
  int k = 0;
  for (; primi; primi &= primi - 1) s[k++] = PRIMOBIT(primi);
  for (; poi; poi &= poi - 1) s[k++] = PRIMOBIT(poi);
}

// Few empty squares: the empty squares of odd quadrants first, then the rest (the
// solver comes here with four or fewer; more only once POCHE is raised).
int POCHEVUOTE(MASK P, MASK O, int alpha, int beta, bool passato) {
  const MASK empty = ~(P | O);
  const int n = CONTABIT(empty);
  if (n <= 4) {
    switch (n) {
      case 0: return CONTA() ? 0 : FINALE(P, O);  // the board is full
      case 1: return CONTA() ? 0 : coda::ULTIMA(P, PRIMOBIT(empty));
      case 2: {
        // After a pass as well: the side that passed still has no move here.
        return DUEVUOTE(P, O, PRIMOBIT(empty), PRIMOBIT(empty & (empty - 1)), beta);
      }
      case 3: {
        const int a = PRIMOBIT(empty);
        const MASK r = empty & (empty - 1);
        return TREVUOTE(P, O, alpha, beta, a, PRIMOBIT(r), PRIMOBIT(r & (r - 1)), passato);
      }
      default: {
        int s[4];
        ORDINA4(empty, s);
        return QUATTROVUOTE(P, O, alpha, beta, s, passato);
      }
    }
  }
  if (CONTA()) return 0;
  const MASK odd = DISPARI(empty);
  int best = -INF;
  bool mossa = false;
  const MASK eo = empty & odd, ee = empty & ~odd;
  for (MASK parte : {eo, ee})
    for (MASK m = parte; m; m &= m - 1) {
      const int sq = PRIMOBIT(m);
      const MASK f = GIRA(sq, P, O);
      if (!f) continue;
      mossa = true;
      const int v = -POCHEVUOTE(O & ~f, P | f | (MASK{1} << sq), -beta, -(alpha > best ? alpha : best), false);
      if (v > best) {
        best = v;
        if (v >= beta) return best;
      }
    }
  if (mossa) return best;
  if (passato) return FINALE(P, O);  // neither side can move: the game is over
  return -POCHEVUOTE(O, P, -beta, -alpha, true);
}

// The squares next to an empty corner, diagonally (x) and along the edge (c):
// moves there tend to give the corner away.
[[gnu::always_inline]] inline MASK XANGOLI(MASK empty) {
  const MASK vuoti = empty & ANGOLI;
  return SPOSTA<9>(vuoti) | SPOSTA<-9>(vuoti) | SPOSTA<7>(vuoti) | SPOSTA<-7>(vuoti);
}
[[gnu::always_inline]] inline MASK CANGOLI(MASK empty) {
  const MASK vuoti = empty & ANGOLI;
  return SPOSTA<1>(vuoti) | SPOSTA<-1>(vuoti) | SPOSTA<8>(vuoti) | SPOSTA<-8>(vuoti);
}

// True where the opponent's safe discs leave this side at most alpha: the cap in tetto.
[[gnu::always_inline]] inline bool CAPPATO(MASK P, MASK O, int alpha, int& tetto) {
  if (alpha < 64 - 2 * CONTABIT(O)) return false;
  tetto = 64 - 2 * CONTABIT(STABILI(O, P | O));
  return tetto <= alpha;
}

// The last five empty squares, P to move. Positions this near the end are seldom
// met twice, and ordering the moves by the opponent's replies costs more time than
// the positions it saves: no table, the moves of odd quadrants first, within each
// parity corners and the squares away from an empty corner before those along the
// edge beside one and those diagonally beside one.
int CINQUEVUOTE(MASK P, MASK O, int alpha, int beta) {
  if (FERMO()) return 0;
  const MASK legal = MovesOf(P, O);
  if (!legal) {
    if (!MovesOf(O, P)) return FINALE(P, O);
    return -CINQUEVUOTE(O, P, -beta, -alpha);
  }
  if (int tetto; CAPPATO(P, O, alpha, tetto)) return tetto;
  const MASK empty = ~(P | O);
  const MASK x = XANGOLI(empty), c = CANGOLI(empty);
  const MASK dispari = legal & DISPARI(empty), pari = legal & ~dispari;
  int best = -INF;
  for (MASK parte : {dispari & ~(x | c), dispari & c, dispari & x, pari & ~(x | c), pari & c, pari & x})
    for (; parte; parte &= parte - 1) {
      const int sq = PRIMOBIT(parte);
      const MASK s = MASK{1} << sq;
      const MASK f = FlipsOfSquare(sq, P, O);
      int q[4];
      ORDINA4(empty & ~s, q);
      const int v = -QUATTROVUOTE(O & ~f, P | f | s, -beta, -(alpha > best ? alpha : best), q, false);
      if (v > best) {
        best = v;
        if (v >= beta) return best;
      }
    }
  return best;
}

// One move of a shallow look: the best of P's moves in legal, each valued by
// figlio(P2, O2, alpha, beta) for the opponent (to move on P2 against O2) within
// the window. Corners first and the squares beside an empty corner last: the cut
// comes sooner.
template <class Figlio>
[[gnu::always_inline]] inline int GUARDA(MASK P, MASK O, MASK legal, int alpha, int beta, Figlio figlio) {
  int best = -100000;
  const MASK x = XANGOLI(~(P | O));
  for (MASK parte : {legal & ANGOLI, legal & ~(ANGOLI | x), legal & x})
    for (; parte; parte &= parte - 1) {
      const int sq = PRIMOBIT(parte);
      const MASK f = FlipsOfSquare(sq, P, O);
      const int v = -figlio(O & ~f, P | f | (MASK{1} << sq), -beta, -(alpha > best ? alpha : best));
      if (v > best) {
        best = v;
        if (best >= beta) return best;
      }
    }
  return best;
}

// A quick guess at a position's worth for the side owning P, by a shallow search
// on mobility and corners and the patterns fitted on solved positions (a quarter of
// their eighths of a disc: with mobility and corners weighed as before they order
// better than either alone): only to order the moves of positions far from the end.
int STIMA(MASK P, MASK O) {
  MASK m1, m2;
  MovesOfBoth(P, O, m1, m2);
  // X-squares beside an empty corner give the corner away.
  const MASK x = XANGOLI(~(P | O));
  return 8 * (CONTABIT(m1) - CONTABIT(m2)) + 8 * (CONTABIT(m1 & ANGOLI) - CONTABIT(m2 & ANGOLI)) +
         24 * (CONTABIT(P & ANGOLI) - CONTABIT(O & ANGOLI)) - 12 * (CONTABIT(P & x) - CONTABIT(O & x)) +
         (VALUTAORDINE(P, O, m1, m2) >> 2);
}
int PREVEDI(MASK P, MASK O, int depth, int alpha, int beta) {
  if (depth == 0) return STIMA(P, O);
  MASK legal = MovesOf(P, O);
  if (!legal) return MovesOf(O, P) ? -PREVEDI(O, P, depth, -beta, -alpha) : 1000 * (CONTABIT(P) - CONTABIT(O));
  return GUARDA(P, O, legal, alpha, beta, [depth](MASK P2, MASK O2, int a, int b) {
    return PREVEDI(P2, O2, depth - 1, a, b);
  });
}

struct MOSSA {
  MASK s, f;
  int chiave;
};

// Puts m among the first k moves of lista, kept in rising order of key (a move
// goes after those with the same key), and counts it.
inline void INLISTA(MOSSA* lista, int& k, const MOSSA& m) {
  int i = k++;
  while (i > 0 && lista[i - 1].chiave > m.chiave) {
    lista[i] = lista[i - 1];
    --i;
  }
  lista[i] = m;
}

// The ordering key of the move s of a position with n empty squares, giving P2 to
// the opponent against O2: the lower, the sooner the move is searched.
// With annienta the window asks for nearly every disc of one side: there the key
// near the end orders better at any depth than the look-ahead, which values
// positions as ordinary endings do.
[[gnu::always_inline]] inline int CHIAVE(MASK P2, MASK O2, MASK s, int n, MASK dispari, int& minchiave,
                                         bool annienta = false) {
  if (n >= PROFONDA && !annienta) {
    // Far from the end a look a few moves ahead orders better, and pays for itself
    // (with the fitted patterns three moves from 18 empty squares up, two at 16 and
    // 17, one below: the root's tests revisit these positions with their best moves
    // stored, and a deeper look costs more time than its order saves); a move
    // clearly worse than the best so far only needs to be known as worse.
    const int chiave = PREVEDI(O2, P2, n >= 18 ? 3 : n >= 16 ? 2 : 1, -100000, minchiave + 16);
    if (chiave < minchiave) minchiave = chiave;
    return chiave;
  }
  // Five empty squares from the end the replies and the odd quadrants alone order
  // as well as the rest of the key, for less work.
  const MASK risposte = MovesOf(O2, P2);
  if (n == 5) return 16 * (CONTABIT(risposte) + CONTABIT(risposte & ANGOLI)) - (s & dispari ? 8 : 0);
  // Fewest replies first, a corner for the opponent counting double; then fewest
  // empty squares next to our discs (the opponent's moves to come); sooner for
  // each corner held and each edge square held beside it (discs that stay ours);
  // a move into a quadrant with an odd number of empty squares a little earlier.
  // The squares around our discs: a step along Y, then one along X.
  const MASK riga = P2 | SPOSTA<1>(P2) | SPOSTA<-1>(P2);
  const MASK vicine = (riga | SPOSTA<8>(riga) | SPOSTA<-8>(riga)) & ~(P2 | O2);
  const MASK angoli = P2 & ANGOLI;
  const MASK stabili = angoli | ((SPOSTA<1>(angoli) | SPOSTA<-1>(angoli) | SPOSTA<8>(angoli) | SPOSTA<-8>(angoli)) &
                                 P2 & BORDI);
  return 16 * (CONTABIT(risposte) + CONTABIT(risposte & ANGOLI)) + 2 * CONTABIT(vicine) - 8 * CONTABIT(stabili) -
         (s & dispari ? 8 : 0);
}

int CERCAESATTO(MASK P, MASK O, int alpha, int beta);

// The value of a position with n empty squares: the last few straight to their own routines.
[[gnu::always_inline]] inline int CERCA(MASK P, MASK O, int alpha, int beta, int n) {
  if (n == 5 && POCHE < 5) return CINQUEVUOTE(P, O, alpha, beta);
  if (n > POCHE) return CERCAESATTO(P, O, alpha, beta);
  if (n != 4) return POCHEVUOTE(P, O, alpha, beta, false);
  int s[4];
  ORDINA4(~(P | O), s);
  return QUATTROVUOTE(P, O, alpha, beta, s, false);
}

// A window from this value up asks the side to move to leave the other at most a
// disc at the end (62 with 63 discs on the board and one empty square).
constexpr int QUASITUTTI = 62;

int CERCAESATTO(MASK P, MASK O, int alpha, int beta) {
  const MASK empty = ~(P | O);
  const int n = CONTABIT(empty);
  if (n <= POCHE) return POCHEVUOTE(P, O, alpha, beta, false);
  if (n == 5) return CINQUEVUOTE(P, O, alpha, beta);
  // The table's slot is fetched from memory while the moves are found.
  if (n >= TTMIN) __builtin_prefetch(&TT[INDICE(P, O)]);
  if (FERMO()) return 0;
  MASK legal = MovesOf(P, O);
  if (!legal) {
    if (!MovesOf(O, P)) return FINALE(P, O);
    return -CERCAESATTO(O, P, -beta, -alpha);
  }
  // The opponent's safe discs cap what this side can reach.
  if (int tetto; CAPPATO(P, O, alpha, tetto)) return tetto;
  int ttMossa = 64;
  const bool usaTT = n >= TTMIN;
  if (LETTURA t; usaTT && TROVA(P, O, t)) {
    if (t.lo >= beta) return t.lo;
    if (t.hi <= alpha) return t.hi;
    if (t.lo == t.hi) return t.lo;
    if (t.lo > alpha) alpha = t.lo;
    if (t.hi < beta) beta = t.hi;
    ttMossa = t.mossa;
  }
  const int alpha0 = alpha;
  int best = -INF, bestMossa = 64;
  // The move that was best here before usually still is: tried before any other
  // move is looked at, it may end the node on its own.
  if (ttMossa < 64 && ((legal >> ttMossa) & 1)) {
    const MASK s = MASK{1} << ttMossa;
    const MASK f = FlipsOfSquare(PRIMOBIT(s), P, O);
    best = -CERCA(O & ~f, P | f | s, -beta, -alpha, n - 1);
    bestMossa = ttMossa;
    if (best > alpha) alpha = best;
    legal &= ~s;
  }
  if (alpha < beta && legal) {
    const MASK dispari = DISPARI(empty);
    int minchiave = 100000 - 16;  // the lowest look-ahead value so far
    // Every child first, its table slot fetched from memory meanwhile.
    MASK ss[64], ff[64];
    int nm = 0;
    for (; legal; legal &= legal - 1, ++nm) {
      ss[nm] = legal & (0 - legal);
      ff[nm] = FlipsOfSquare(PRIMOBIT(ss[nm]), P, O);
      if (n > TTMIN) __builtin_prefetch(&TT[INDICE(O & ~ff[nm], P | ff[nm] | ss[nm])]);
    }
    // A reply already known to be bad enough for the opponent ends the node at once.
    if (n > ETCMIN)
      for (int j = 0; j < nm; ++j)
        if (LETTURA t; TROVA(O & ~ff[j], P | ff[j] | ss[j], t) && -t.hi >= beta) return -t.hi;
    // Keys with the move's place in board order in the low bits: the lowest key
    // is picked when its turn comes, ties in board order, so a node cut by its
    // first move never sorts the others.
    int chiavi[64];
    for (int j = 0; j < nm; ++j) {
      const MASK P2 = P | ff[j] | ss[j], O2 = O & ~ff[j];
      chiavi[j] = CHIAVE(P2, O2, ss[j], n, dispari, minchiave, alpha >= QUASITUTTI || beta <= -QUASITUTTI) * 64 + j;
    }
    for (int i = 0; i < nm; ++i) {
      // The first move searched has not ended the node: idle threads help with the rest.
      if (best > -INF && n >= solver::SHAREFROM && nm - i >= 2 && solver::CanShare()) {
        solver::Share<CERCA>(P, O, n, beta, ss + i, ff + i, chiavi + i, nm - i, alpha, best, bestMossa);
        break;
      }
      int m = i;
      for (int j = i + 1; j < nm; ++j)
        if (chiavi[j] < chiavi[m]) m = j;
      if (m != i) {
        std::swap(chiavi[i], chiavi[m]);
        std::swap(ss[i], ss[m]);
        std::swap(ff[i], ff[m]);
      }
      const MASK s = ss[i], f = ff[i];
      const MASK P2 = O & ~f, O2 = P | f | s;
      int v;
      if (best == -INF) {
        v = -CERCA(P2, O2, -beta, -alpha, n - 1);
      } else {
        v = -CERCA(P2, O2, -alpha - 1, -alpha, n - 1);
        if (v > alpha && v < beta) v = -CERCA(P2, O2, -beta, -alpha, n - 1);
      }
      if (v > best) {
        best = v;
        bestMossa = PRIMOBIT(s);
        if (v > alpha) alpha = v;
        if (alpha >= beta) break;
      }
    }
  }
  // A value found after Esc or the time limit, or in a search whose node is cut
  // off by another thread, is not a value: keep it out.
  if (usaTT && !FERMATO()) SCRIVI(P, O, n, alpha0, beta, best, bestMossa);
  return best;
}

// Perft from the position, passato after a pass; the last ply is counted, not
// played. Each move's discs are found as near the end, which here goes faster
// than the vector code.
std::uint64_t PERFT(MASK P, MASK O, int plies, bool passato = false) {
  if (plies == 0) return 1;
  MASK m = MovesOf(P, O);
  if (!m) return passato ? 1 : PERFT(O, P, plies - 1, true);  // after two passes the game is over
  if (plies == 1) return static_cast<std::uint64_t>(CONTABIT(m));
  std::uint64_t n = 0;
  for (; m; m &= m - 1) {
    const int sq = PRIMOBIT(m);
    const MASK f = FlipsNow(sq, P, O);
    n += PERFT(O & ~f, P | f | (MASK{1} << sq), plies - 1);
  }
  return n;
}

// A guess in eighths of a disc at the worth of the position for the side owning
// P: an alpha-beta search depth moves deep with the fitted evaluation at its leaves.
int SONDA(MASK P, MASK O, int depth, int alpha, int beta) {
  MASK mP, mO;
  MovesOfBoth(P, O, mP, mO);
  if (!mP) {
    if (!mO) return 8 * FINALE(P, O);
    return -SONDA(O, P, depth, -beta, -alpha);
  }
  if (depth == 0) return VALUTAORDINE(P, O, mP, mO);
  return GUARDA(P, O, mP, alpha, beta, [depth](MASK P2, MASK O2, int a, int b) {
    return SONDA(P2, O2, depth - 1, a, b);
  });
}

// From this many empty squares up the root's first square, the one most likely
// best, is valued by tests of one value each from a guess up or down, rather than
// searched with the whole window: tests near the value visit far fewer positions.
constexpr int PROVEMIN = 14;
// A guess this many discs from a draw is near a wipe-out.
constexpr int ESTREMO = 40;

// The value for the side to move at the root of its move to the position (P2, O2),
// the opponent to move: exact inside (alpha, beta), else a bound outside it, as
// -CERCAESATTO(P2, O2, -beta, -alpha) gives it. The value lies from lo to hi, as
// far as the tests went (also when Esc or the time limit stops them).
int PROVE(MASK P2, MASK O2, int alpha, int beta, int& lo, int& hi) {
  // The guess: the mean of looks d and d + 1 moves deep, as one that ends on the
  // mover's turn and one on the opponent's lean opposite ways (nearer the end a
  // shallower look, the solve being cheaper there); then three discs lower, as
  // tests below the value visit fewer positions than tests above.
  const int d = CONTABIT(~(P2 | O2)) >= 17 ? 5 : 1;
  int g = -(SONDA(P2, O2, d, -100000, 100000) + SONDA(P2, O2, d + 1, -100000, 100000)) / 2 - 8 * 3;
  g = g >= 0 ? 2 * ((g + 8) / 16) : -2 * ((-g + 8) / 16);  // the nearest even disc count
  g = g < -64 ? -64 : g > 64 ? 64 : g;
  lo = -INF, hi = INF;
  // Counted as problem sets count, a guess near a wipe-out further from the end
  // than the evaluation was fitted for first asks whether it is one: there the
  // evaluation keeps its guesses in, and the value is likelier a wipe-out than the
  // guess. Should it not be, the tests go on from the guess.
  const int stima = g;
  bool annientamento = coda::VUOTEALVINCITORE && CONTABIT(~(P2 | O2)) >= ordine::VUOTEMAX &&
                       (g >= ESTREMO || g <= -ESTREMO);
  if (annientamento) g = g > 0 ? 64 : -63;
  while (lo < hi) {
    const int b = g == lo ? g + 1 : g;  // test: is the value b or more?
    const int r = -CERCAESATTO(P2, O2, -b, -b + 1);
    if (FERMATO()) return 0;
    if (r >= b)
      lo = r;
    else
      hi = r;
    if (lo >= beta) return lo;
    if (hi <= alpha) return hi;
    g = r;
    if (annientamento) {
      if (stima > 0 && r < b) g = r < stima ? r : stima;   // no wipe-out for the side to move
      if (stima < 0 && r >= b) g = r > stima ? r : stima;  // none for the opponent either
      annientamento = false;
    }
  }
  return lo;
}

// The root: every square searched in the solver's order, the first one with the
// window, each later one only tested against the best so far. With primoInOrdine
// ties go to the square first in board order: a square whose test left it at the
// best value is tested again for reaching it. known (if given) learns the answer of
// every search that was not cut short.
int RADICE(MASK P, MASK O, int alpha, int beta, int& mossa, RootBounds* known, bool primoInOrdine) {
  const MASK empty = ~(P | O);
  const int n = CONTABIT(empty);
  MASK legal = MovesOf(P, O);
  mossa = legal ? PRIMOBIT(legal) : 64;
  if (FERMO()) return 0;
  if (!legal) return CERCAESATTO(P, O, alpha, beta);
  int ttMossa = 64;
  if (LETTURA t; TROVA(P, O, t)) ttMossa = t.mossa;
  MOSSA lista[64];
  int k = 0;
  const MASK dispari = DISPARI(empty);
  int minchiave = 100000 - 16;
  for (; legal; legal &= legal - 1) {
    const MASK s = legal & (0 - legal);
    const MASK f = FlipsOfSquare(PRIMOBIT(s), P, O);
    const int chiave = PRIMOBIT(s) == ttMossa ? -1000 : CHIAVE(P | f | s, O & ~f, s, n, dispari, minchiave);
    INLISTA(lista, k, MOSSA{s, f, chiave});
  }
  int best = -INF, bestSq = 64, v[64];
  // What a search of the square with the window (a, b) answered, unless it was cut short.
  const auto learn = [known](int sq, int value, int a, int b) {
    if (known && !FERMATO()) known->Learn(sq, value, a, b);
  };
  for (int i = 0; i < k; ++i) {
    // The first square valued, threads waiting for work test the others together
    // (in a window that no square can reach the top of, as the first to reach it ends the root).
    if (i == 1 && beta > 64 && k > 2 && n > solver::SHAREFROM && solver::CanShare()) {
      MASK ss[64], ff[64];
      for (int j = 1; j < k; ++j) ss[j - 1] = lista[j].s, ff[j - 1] = lista[j].f;
      solver::ShareRoot<CERCA>(P, O, n, alpha, beta, ss, ff, k - 1, v, known, best, bestSq);
      if (FERMATO()) return 0;
      break;
    }
    const MASK s = lista[i].s, f = lista[i].f;
    const MASK P2 = O & ~f, O2 = P | f | s;
    const int sq = PRIMOBIT(s);
    if (best == -INF) {
      if (n >= PROVEMIN && beta - alpha > 2) {
        int lo, hi;
        v[sq] = PROVE(P2, O2, alpha, beta, lo, hi);
        if (known) known->Narrow(sq, lo, hi);
      } else {
        v[sq] = -CERCAESATTO(P2, O2, -beta, -alpha);
        learn(sq, v[sq], alpha, beta);
      }
    } else {
      const int a = alpha > best ? alpha : best;
      v[sq] = -CERCAESATTO(P2, O2, -a - 1, -a);
      learn(sq, v[sq], a, a + 1);
      if (v[sq] > a && v[sq] < beta) {
        v[sq] = -CERCAESATTO(P2, O2, -beta, -a);
        learn(sq, v[sq], a, beta);
      }
    }
    if (FERMATO()) return 0;
    if (v[sq] > best) {
      best = v[sq];
      bestSq = sq;
      if (best >= beta) break;
    }
  }
  // A square left at the best value by its test may reach it or stay below it.
  if (primoInOrdine && best > alpha && best < beta)
    for (int i = 0; i < k; ++i) {
      const MASK s = lista[i].s, f = lista[i].f;
      const int sq = PRIMOBIT(s);
      if (sq == bestSq || v[sq] != best || (sq > bestSq && !known)) continue;
      v[sq] = -CERCAESATTO(O & ~f, P | f | s, -best, -(best - 1));
      learn(sq, v[sq], best - 1, best);
      if (FERMATO()) return 0;
      if (v[sq] >= best) {
        v[sq] = best;  // no square is worth more
        if (sq < bestSq) bestSq = sq;
      }
    }
  // Below the window every square is as good an answer: the one searched first,
  // the likeliest best, whichever bound each one's test found.
  mossa = best > alpha ? bestSq : PRIMOBIT(lista[0].s);
  return best;
}

}  // namespace

}  // namespace takro
