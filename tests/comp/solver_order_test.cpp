// The solver's ordering evaluation: the weights compiled in are those of the data
// file, every pattern is read from the squares it names, the eight symmetries of
// the board score alike; and the fitting tool's lines, weights' text and fit.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "comp/bitboard.h"
#include "comp/solver_order.h"
#include "order_fit.h"

namespace takro {
namespace {

// Holds the solver's fast evaluation and the fitting code against slow, direct versions of the
// same sums. Positions supplies repeatable boards from a fixed seed, ReadWeightsFile parses the
// data file at run time, and SlowEvaluation scores a board cell by cell from those parsed weights.
// Since VALUTAORDINE uses the compiled tables instead, a mismatch there can come from stale tables
// as well as from wrong indices; the OrderWeights tests compare the tables alone and tell the two
// apart. The Fit tests need no data file: they build their own samples and weights.
const std::string kWeights = std::string(TAKRO_SOURCE_DIR) + "/data/order-weights.txt";

// Positions by random legal play from the start, P to move, with 4 to 60 discs.
std::vector<std::pair<MASK, MASK>> Positions(unsigned seed, int count) {
  std::mt19937_64 rng(seed);
  std::vector<std::pair<MASK, MASK>> v;
  // A game that ends before reaching its disc count is kept as it stands, so some boards give P no
  // legal move, or neither side one.
  while (static_cast<int>(v.size()) < count) {
    MASK P = SQ(4, 5) | SQ(5, 4), O = SQ(4, 4) | SQ(5, 5);
    const int stop = 4 + static_cast<int>(rng() % 57);
    while (CONTABIT(P | O) < stop) {
      MASK legal = MOSSEM(P, O);
      if (!legal) {
        if (!MOSSEM(O, P)) break;
        // A pass changes sides without adding a disc. O was just found to have a move, so the next
        // round cannot pass again.
        std::swap(P, O);
        continue;
      }
      // Clears the k lowest moves so that PRIMOBIT picks the next one: with four legal moves and k
      // = 2, the third lowest is played.
      for (int k = static_cast<int>(rng() % CONTABIT(legal)); k; --k) legal &= legal - 1;
      const int sq = PRIMOBIT(legal);
      const MASK f = FlipsAt(sq, P, O);
      // The mover's new discs are put aside in p2 because the next line overwrites P with the
      // opponent's, which keeps P the side to move.
      const MASK p2 = P | f | (MASK{1} << sq);
      P = O & ~f;
      O = p2;
    }
    v.emplace_back(P, O);
  }
  return v;
}

// The board's symmetries, square by square: (X, Y) goes to the square s gives.
MASK Transform(MASK m, int s) {
  MASK r = 0;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) {
      if (!(m & SQ(x, y))) continue;
      // Bit 1 of s mirrors x, bit 2 mirrors y and bit 4 then swaps the axes. With s = 5, (1, 2)
      // becomes (8, 2) and ends at (2, 8); s = 0 changes nothing.
      int a = (s & 1) ? 9 - x : x, b = (s & 2) ? 9 - y : y;
      if (s & 4) std::swap(a, b);
      r |= SQ(a, b);
    }
  return r;
}

std::unique_ptr<ordine::PESI[]> ReadWeightsFile() {
  auto w = std::make_unique<ordine::PESI[]>(ordine::FASCE);
  std::ifstream in(kWeights);
  std::string error;
  // A function that returns a value cannot use ASSERT, so a failed read is recorded here and the
  // caller still goes on with whatever was loaded.
  EXPECT_TRUE(in) << kWeights;
  EXPECT_TRUE(fit::LEGGIPESI(in, w.get(), error)) << error;
  return w;
}

const std::int16_t* Table(const ordine::PESI& w, int k) {
  // The order must follow the pattern numbers in PATTERNDI. If NPATTERN grows without a new entry
  // here, the missing ones are null pointers.
  const std::int16_t* t[ordine::NPATTERN] = {w.bordo, w.angolo};
  return t[k];
}

// The evaluation as the squares and weights say, one square and one table at a time.
int SlowEvaluation(const ordine::PESI* file, MASK P, MASK O) {
  const int vuote = CONTABIT(~(P | O));
  // Each count of empty squares from VUOTEMIN to VUOTEMAX has its own weights; counts outside that
  // range borrow those of the nearer end.
  const ordine::PESI& w = file[vuote < ordine::VUOTEMIN   ? 0
                               : vuote > ordine::VUOTEMAX ? ordine::FASCE - 1
                                                          : vuote - ordine::VUOTEMIN];
  long s = 0;
  for (int i = 0; i < ordine::NISTANZE; ++i) {
    const int k = ordine::PATTERNDI[i];
    int idx = 0;
    // Running from the last cell down makes cell 0 the lowest base-3 digit. With P on cell 0, O on
    // cell 1 and the rest empty, the index is 1 + 3 * 2 = 7.
    for (int c = ordine::CELLE[k] - 1; c >= 0; --c) {
      const int sq = ordine::CASELLE[i][c];
      idx = 3 * idx + ((P >> sq) & 1 ? 1 : (O >> sq) & 1 ? 2 : 0);
    }
    s += Table(w, k)[idx];
  }
  s += static_cast<long>(w.scalari[ordine::MOBILITA]) * (CONTABIT(MOSSEM(P, O)) - CONTABIT(MOSSEM(O, P)));
  s += w.scalari[ordine::COSTANTE];
  // Plain division would round negative sums towards zero. Here -9 gives -(16 / 8) = -2, while -8
  // gives -(15 / 8) = -1.
  return static_cast<int>(s >= 0 ? s / 8 : -((-s + 7) / 8));  // eighths, rounded down
}

TEST(OrderWeights, TheCompiledTablesAreTheDataFile) {
  const auto file = ReadWeightsFile();
  long nonzero = 0;
  for (int f = 0; f < ordine::FASCE; ++f) {
    SCOPED_TRACE(ordine::VUOTEMIN + f);
    for (int k = 0; k < ordine::NPATTERN; ++k) {
      const std::int16_t *a = Table(file[f], k), *b = Table(ordine::PESIORDINE[f], k);
      for (int i = 0; i < ordine::DIMENSIONE[k]; ++i) {
        ASSERT_EQ(a[i], b[i]) << fit::NOMEPATTERN[k] << " " << i;
        // Without this count, a file of zeros and compiled tables of zeros would agree and pass.
        nonzero += a[i] != 0;
      }
    }
    for (int k = 0; k < ordine::NSCALARI; ++k) EXPECT_EQ(file[f].scalari[k], ordine::PESIORDINE[f].scalari[k]);
  }
  EXPECT_GT(nonzero, 1000) << "the data file holds no fitted weights";
}

TEST(OrderWeights, APatternMirroredHasTheSameWeight) {
  for (int f = 0; f < ordine::FASCE; ++f)
    for (int k = 0; k < ordine::NPATTERN; ++k)
      for (int i = 0; i < ordine::DIMENSIONE[k]; ++i) {
        const int m = fit::SPECCHIO(k, i);
        // Mirroring twice must return to i, checked before m is used as an index into the table
        // below.
        ASSERT_EQ(fit::SPECCHIO(k, m), i);
        ASSERT_EQ(Table(ordine::PESIORDINE[f], k)[i], Table(ordine::PESIORDINE[f], k)[m])
            << fit::NOMEPATTERN[k] << " " << i << " at " << ordine::VUOTEMIN + f << " empty squares";
      }
}

// One square of one pattern at a time: the evaluation moves by that cell's weight.
TEST(OrderEvaluation, ASquareOfAPatternGivesTheWeightFromTheFile) {
  const auto file = ReadWeightsFile();
  struct Case {
    const char* what;
    int instance, cell;  // ordine::CASELLE[instance][cell]
  };
  for (const Case& c : {Case{"a1 on the a-file edge", 0, 0}, Case{"h3 on the h-file edge", 1, 2},
                        Case{"g8 on the eighth row's edge", 3, 6}, Case{"b2 in the a1 corner block", 4, 4},
                        Case{"a6 in the a8 corner block", 6, 2}, Case{"f6 in the h8 corner block", 7, 8}}) {
    SCOPED_TRACE(c.what);
    const int sq = ordine::CASELLE[c.instance][c.cell];
    // Black on the square and on e4/d5's centre, White the rest of the centre.
    const MASK P = (SQ(4, 5) | SQ(5, 4) | (MASK{1} << sq)), O = (SQ(4, 4) | SQ(5, 5)) & ~P;
    ASSERT_EQ(VALUTAORDINE(P, O, MOSSEM(P, O), MOSSEM(O, P)), SlowEvaluation(file.get(), P, O));
    const int k = ordine::PATTERNDI[c.instance];
    int idx[ordine::NISTANZE];
    ordine_::INDICI(P, O, idx);
    // Dividing by the cell's power of 3 and taking the remainder isolates its digit. A lone disc
    // of P on cell 2 makes the index 9, so 9 / 9 % 3 = 1; with the sides swapped it is 18, giving
    // 2.
    EXPECT_EQ(idx[c.instance] / ordine::POTENZE3[c.cell] % 3, 1) << fit::NOMEPATTERN[k];
    ordine_::INDICI(O, P, idx);
    EXPECT_EQ(idx[c.instance] / ordine::POTENZE3[c.cell] % 3, 2) << fit::NOMEPATTERN[k];
  }
}

TEST(OrderEvaluation, ReadsEveryPatternAsItsSquaresSay) {
  const auto file = ReadWeightsFile();
  for (const auto& [P, O] : Positions(17, 3000)) {
    ASSERT_EQ(VALUTAORDINE(P, O, MOSSEM(P, O), MOSSEM(O, P)), SlowEvaluation(file.get(), P, O))
        << std::hex << P << " " << O;
  }
}

TEST(OrderEvaluation, TheEightSymmetriesScoreAlike) {
  int differs = 0;
  for (const auto& [P, O] : Positions(29, 2000)) {
    const int v = VALUTAORDINE(P, O, MOSSEM(P, O), MOSSEM(O, P));
    for (int s = 1; s < 8; ++s) {
      // Both masks take the same symmetry, and the moves are worked out afresh on the turned board
      // rather than turned themselves.
      const MASK p = Transform(P, s), o = Transform(O, s);
      ASSERT_EQ(VALUTAORDINE(p, o, MOSSEM(p, o), MOSSEM(o, p)), v) << "symmetry " << s << std::hex << " " << P << " " << O;
    }
    // A constant evaluation would pass the symmetry check too, so more than half of the boards
    // must score differently once the sides are exchanged.
    differs += VALUTAORDINE(O, P, MOSSEM(O, P), MOSSEM(P, O)) != v;
  }
  EXPECT_GT(differs, 1000) << "the evaluation does not look at the position";
}

TEST(FitLines, ASolvedPositionReadsBackAndBadLinesAreRefused) {
  fit::CAMPIONE c{SQ(1, 1) | SQ(8, 8), SQ(4, 4), -17};
  fit::CAMPIONE d;
  ASSERT_TRUE(fit::LEGGICAMPIONE(fit::RIGACAMPIONE(c), d));
  EXPECT_EQ(d.P, c.P);
  EXPECT_EQ(d.O, c.O);
  EXPECT_EQ(d.valore, -17);
  // In order: an empty line, a square held by both sides, a value beyond 64, a missing value and
  // text left over after the value.
  for (const char* bad : {"", "0000000000000001 0000000000000001 4", "0000000000000001 0000000000000002 65",
                          "0000000000000001 0000000000000002", "0000000000000001 0000000000000002 3 x"})
    EXPECT_FALSE(fit::LEGGICAMPIONE(bad, d)) << bad;
}

TEST(FitWeightsText, WrittenWeightsReadBackAndFaultsNameTheLine) {
  auto w = std::make_unique<ordine::PESI[]>(ordine::FASCE);
  w[0].bordo[5] = 7;
  // 19682 is 3^9 - 1 and 6560 below is 3^8 - 1, the last index of each table; 32767 is the largest
  // weight 16 bits hold.
  w[ordine::FASCE - 1].angolo[19682] = -300;
  w[3].bordo[6560] = 32767;
  w[2].scalari[ordine::MOBILITA] = -12;
  std::stringstream text;
  fit::SCRIVIPESI(text, w.get(), "# test\n");
  auto r = std::make_unique<ordine::PESI[]>(ordine::FASCE);
  std::string error;
  ASSERT_TRUE(fit::LEGGIPESI(text, r.get(), error)) << error;
  // Comparing whole arrays also catches a weight that came back in the wrong place, not just the
  // four set above.
  EXPECT_EQ(std::memcmp(w.get(), r.get(), sizeof(ordine::PESI) * ordine::FASCE), 0);

  const std::string formato = fit::FORMATO() + "\n";
  struct Case {
    std::string text, error;
  };
  for (const Case& c : {Case{"formato 10 24 3 1 2 3 4\n", "line 1: weights for another layout"},
                        Case{formato + "bordo 10 6560 1 2\n", "line 2: index past the pattern's end"},
                        Case{formato + "# c\nspigolo 10 0 1\n", "line 3: unknown pattern"},
                        Case{formato + "angolo 9 0 1\n", "line 2: no name and number of empty squares"},
                        Case{formato + "angolo 12 0 1 x\n", "line 2: not a number"},
                        Case{formato + "bordo 12 0 40000\n", "line 2: weight out of range"},
                        Case{formato + "scalari 12 1\n", "line 2: too few scalar weights"}}) {
    std::istringstream in(c.text);
    EXPECT_FALSE(fit::LEGGIPESI(in, r.get(), error)) << c.text;
    // Compares just the start of the message, so the reader may add details after it.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
  }
}

// Values made by known weights are found again by the fit.
TEST(FitCore, RecoversTheValuesOfKnownWeights) {
  std::mt19937_64 rng(5);
  fit::PESIREALI vero;
  for (int k = 0; k < ordine::NPATTERN; ++k)
    for (int i = 0; i < ordine::DIMENSIONE[k]; ++i) {
      // Weights on the cells one at a time (a disc's worth per square), as a real fit would find.
      double v = 0;
      // Takes the base-3 digits from cell 0 upwards, P's disc counting plus and O's minus. Index 7
      // has digits 1 and 2, so v = 0.25 - 0.5 = -0.25.
      for (int c = 0, x = i; c < ordine::CELLE[k]; ++c, x /= 3) v += (x % 3 == 1 ? 1 : x % 3 == 2 ? -1 : 0) * (c + 1) * 0.25;
      vero.t[k][i] = v;
    }
  vero.scalari[ordine::MOBILITA] = 1.5;
  vero.scalari[ordine::COSTANTE] = 2;
  const auto valore = [&](MASK P, MASK O) {
    const fit::CARATTERI c = fit::CARATTERIDI(P, O);
    double s = 0;
    for (int i = 0; i < ordine::NISTANZE; ++i) s += vero.t[ordine::PATTERNDI[i]][c.idx[i]];
    for (int k = 0; k < ordine::NSCALARI; ++k) s += vero.scalari[k] * c.x[k];
    return s;
  };
  std::vector<fit::CAMPIONE> learn, check;
  for (const auto& [P, O] : Positions(41, 6000)) {
    // Samples hold whole numbers, so rounding shifts a value by up to 0.5 and even the true
    // weights would not match them exactly.
    const double v = valore(P, O);
    (learn.size() < 5000 ? learn : check).push_back({P, O, static_cast<int>(std::lround(v))});
  }
  fit::PESIREALI w;
  fit::OPZIONI op;
  op.regola = 0.1;
  op.passi = 1000;
  // Both errors must be taken before ADATTA, which changes w in place.
  const double before = fit::ERRORE(learn, w), unseenBefore = fit::ERRORE(check, w);
  fit::ADATTA(learn, w, op);
  // The values it learnt from within their rounding; those of positions never seen,
  // whose patterns are partly new to it, far nearer than before.
  EXPECT_GT(before, 8.0);
  EXPECT_LT(fit::ERRORE(learn, w), 0.8) << "from " << before;
  EXPECT_LT(fit::ERRORE(check, w), unseenBefore / 2) << "from " << unseenBefore;
  // Table entries and the constant are not compared one by one: raising a whole table and lowering
  // the constant to match gives the same values, so different weights can fit equally well.
  EXPECT_NEAR(w.scalari[ordine::MOBILITA], 1.5, 0.5);
}

}  // namespace
}  // namespace takro
