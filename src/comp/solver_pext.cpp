// The exact solver's search compiled a third time, for processors that also gather
// and scatter bits in one quick instruction (pext and pdep): there the discs of a
// move near the end come from the line tables through them. The solver runs it only
// where the processor has them and they are quick (on some processors they take
// tens of steps). Built with GCC for x86-64 only.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#pragma GCC target("popcnt,bmi,bmi2,lzcnt,avx2")
#include "comp/solver_vector.h"

namespace takro {
namespace {

// The four lines through each square (its column, its row and its two diagonals)
// as masks, and the square's place in each: the line's discs gathered into its
// lowest bits in board order read as a line of the line tables, a short
// diagonal's missing squares as empty ones.
struct LINEETYPE {
  MASK linea[64][4];
  std::uint8_t posto[64][4];
};
constexpr LINEETYPE FALINEE() {
  LINEETYPE t{};
  for (int sq = 0; sq < 64; ++sq) {
    t.linea[sq][0] = MASK{0xFF} << (sq & ~7);
    t.linea[sq][1] = COLONNA0 << (sq & 7);
    t.linea[sq][2] = TABLINEE.GIU[sq];
    t.linea[sq][3] = TABLINEE.SU[sq];
    for (int k = 0; k < 4; ++k)
      for (int j = 0; j < sq; ++j) t.posto[sq][k] = static_cast<std::uint8_t>(t.posto[sq][k] + ((t.linea[sq][k] >> j) & 1));
  }
  return t;
}
inline constexpr LINEETYPE LINEE = FALINEE();

// The discs of O turned by P's move to sq, line by line: each line gathered, its
// runs closed by P looked up, and the turned discs scattered back.
[[gnu::always_inline]] inline MASK FlipsNow(int sq, MASK P, MASK O) {
  const TABLINEETYPE& L = TABLINEE;
  MASK f = 0;
  for (int k = 0; k < 4; ++k) {
    const MASK m = LINEE.linea[sq][k];
    const int p = LINEE.posto[sq][k];
    f |= _pdep_u64(L.TRA[p][L.FINE[p][_pext_u64(O, m)] & _pext_u64(P, m)], m);
  }
  return f;
}

}  // namespace
}  // namespace takro

#include "comp/solver_core.h"

namespace takro::solver {

int RISOLVIPEXT(MASK P, MASK O, int alpha, int beta) { return CERCAESATTO(P, O, alpha, beta); }

int RADICEPEXT(MASK P, MASK O, int alpha, int beta, int& mossa, RootBounds* known, bool primoInOrdine) {
  return RADICE(P, O, alpha, beta, mossa, known, primoInOrdine);
}

std::uint64_t PERFTPEXT(MASK P, MASK O, int plies) { return PERFT(P, O, plies); }

}  // namespace takro::solver

#endif
