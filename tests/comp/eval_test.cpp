/*
 * Checks the position evaluators in three ways: against scores worked out by hand, against
 * properties every score must keep, and against the plain evaluators in the oracle namespace. The
 * evaluators and the rules work on shared globals (the board C, the disc count TOT, the thinking
 * side GIOCATORE, the table ALGORITMO and the random generator), so each test sets those it
 * depends on before it asks for a score. Later tests turn to bit masks: moves and flips are held
 * to a square-by-square walk, then scores and contexts derived from a parent position are held to
 * ones computed from the position itself.
 */
#include <gtest/gtest.h>

#include <string>

#include <random>
#include <vector>

#include "comp/comp.h"
#include "comp/eval.h"
#include "comp/eval_mossa.h"
#include "comp/eval_pattern.h"
#include "comp/positions.h"
#include "oracle/oracle.h"
#include "platform/console.h"
#include "support/fixture.h"

namespace takro {
namespace {

using testing::Board;
using testing::GameTest;

class EvalTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The edge tables exist twice, once for the evaluators under test and once for the oracle.
    // Both have to be filled before any score is taken, or the comparisons would run on tables
    // that were never set up.
    INITLATO();
    oracle::INITLATO();
  }
  // Sets C and TOT (the evaluators read TOT, not the board count).
  static void Put(const char* const rows[8], int tot) {
    C = Board(rows);
    TOT = static_cast<BYTE>(tot);
  }
  // The random start of the next evaluator call, without consuming it.
  static int NextStart(std::uint32_t seed) {
    // Seeding, drawing and seeding again leaves the generator where it was before the draw. The
    // next evaluator call therefore draws this same number, provided nothing else draws in
    // between.
    plat::RandSeed(seed);
    const int r = static_cast<int>(plat::Random(5));
    plat::RandSeed(seed);
    return r;
  }
};

// One row of the table below. The rows may be shorter than eight characters because CaseBoard pads
// them, and the disc count is given separately: many cases put a single disc on the board and
// still claim 20 or 46 discs, to switch on the rules of that stage of the game.
struct EvalCase {
  const char* name;
  const char* rows[8];
  int tot;
  BYTE g;
  int alg;       // 1..4
  int expected;  // for algorithms 1 and 2 without the random start 0..4
};

// Small positions, each showing one or two rules; values worked out by hand.
const EvalCase kEvalCases[] = {
    {"opening a4", {"", "", "", "...OX", "...XO", "", "", ""}, 4, 1, 4, -260},
    {"opening a3 white", {"", "", "", "...OX", "...XO", "", "", ""}, 4, 2, 3, -260},
    {"opening a1", {"", "", "", "...OX", "...XO", "", "", ""}, 4, 1, 1, 40},
    {"opening a2 white", {"", "", "", "...OX", "...XO", "", "", ""}, 4, 2, 2, -160},
    // Own X-square before an empty corner at TOT 20: 900, plus eight open neighbours.
    {"x-square a4", {"", ".X", "", "", "....O", "", "", ""}, 20, 1, 4, -1204},
    {"x-square a3", {"", ".X", "", "", "....O", "", "", ""}, 20, 1, 3, -1204},
    {"x-square a1", {"", ".X", "", "", "....O", "", "", ""}, 20, 1, 1, -372},
    {"x-square a2", {"", ".X", "", "", "....O", "", "", ""}, 20, 1, 2, -526},
    {"x-square a1 tot 10", {"", ".X", "", "", "", "", "", ""}, 10, 1, 1, -372},
    {"x-square a2 tot 10", {"", ".X", "", "", "", "", "", ""}, 10, 1, 2, -532},
    // Own C-square, corner and the square beyond empty: 360 in algorithm 4 only.
    {"c-square a4", {"", "X", "", "", "", "", "", ""}, 20, 1, 4, -360},
    {"c-square a3", {"", "X", "", "", "", "", "", ""}, 20, 1, 3, 0},
    {"c-square a1", {"", "X", "", "", "", "", "", ""}, 20, 1, 1, -162},
    {"c-square a2", {"", "X", "", "", "", "", "", ""}, 20, 1, 2, -50},
    {"c-square opp corner and beyond a4", {"O", "X", "O", "", "", "", "", ""}, 20, 1, 4, 650},
    {"c-square opp corner and beyond a3", {"O", "X", "O", "", "", "", "", ""}, 20, 1, 3, 0},
    // A hole between two own edge discs (and a middle edge square on the edge table).
    {"empty hole a4", {".X.X", "", "", "", "", "", "", ""}, 20, 1, 4, -775},
    {"empty hole a3", {".X.X", "", "", "", "", "", "", ""}, 20, 1, 3, -415},
    {"empty hole a4 white", {".O.O", "", "", "", "", "", "", ""}, 20, 2, 4, -775},
    {"opponent hole a4", {".XOX", "", "", "", "", "", "", ""}, 20, 1, 4, -1215},
    {"opponent hole a3", {".XOX", "", "", "", "", "", "", ""}, 20, 1, 3, -15},
    // Full middle of edge X = 1 (TOT 46: no edge table, no occupied-edge rule).
    {"full middle first end own, inner opponent", {"", "X", "X", "X", "X", "XO", "", ""}, 46, 1, 4, -20},
    {"full middle first end own, inner opponent a3", {"", "X", "X", "X", "X", "XO", "", ""}, 46, 1, 3, -20},
    {"full middle both ends empty", {"", "", "X", "X", "X", "X", "", ""}, 46, 1, 4, 165},
    {"full middle both ends own", {"", "X", "X", "X", "X", "X", "X", ""}, 46, 1, 4, 400},
    {"full middle second end own, inner own", {"", "", "XX", "X", "X", "X", "X", ""}, 46, 1, 4, -728},
    // Occupied edges at TOT 30, algorithm 4 only.
    {"no edge", {"", "", "", "...X", "", "", "", ""}, 30, 1, 4, -324},
    {"no edge a3", {"", "", "", "...X", "", "", "", ""}, 30, 1, 3, -244},
    {"one edge", {"", "", "X", "", "", "", "", ""}, 30, 1, 4, 250},
    {"one edge a3", {"", "", "X", "", "", "", "", ""}, 30, 1, 3, 0},
    {"two edges at a corner", {"..X", "", "X", "", "", "", "", ""}, 30, 1, 4, 70},
    {"two opposite edges", {"", "", "X......X", "", "", "", "", ""}, 30, 1, 4, -90},
    {"two opposite edges a3", {"", "", "X......X", "", "", "", "", ""}, 30, 1, 3, 0},
    {"two opposite edges tot 46", {"", "", "X......X", "", "", "", "", ""}, 46, 1, 4, 0},
    {"three edges", {"..X", "", "X......X", "", "", "", "", ""}, 30, 1, 4, -150},
    {"four edges", {"..X", "", "X......X", "", "", "", "", "..X"}, 30, 1, 4, -350},
    // Disc excess: own discs outnumber the opponent's while TOT < 50.
    {"excess", {"", "", "X......X", "", "", "", "", "..X"}, 5, 1, 4, -21},
    {"no excess", {"", "", "X......X", "", "", "", "", "..X"}, 6, 1, 4, 0},
    // Wipe-out replaces everything while TOT < 50, even own corners elsewhere.
    {"wiped out", {"", "", "", "", "....O", "", "", ""}, 20, 1, 4, -30000},
    {"wiped out a3", {"", "", "", "", "....O", "", "", ""}, 49, 1, 3, -30000},
    {"wiped out with corners", {"X......X", "", "", "", "", "", "", "X......X"}, 20, 2, 4, -30000},
    {"no discs late", {"", "", "", "", "....O", "", "", ""}, 50, 1, 4, 0},
    {"own corner a4", {"X", "", "", "", "", "", "", ""}, 20, 1, 4, 1500},
    {"own corner a1", {"X", "", "", "", "", "", "", ""}, 20, 1, 1, 418},
    {"own corner a2", {"X", "", "", "", "", "", "", ""}, 20, 1, 2, 800},
    // Second-ring square (2,3) before an empty or occupied edge front.
    {"front empty a1", {"", "", ".X", "", "", "", "", ""}, 10, 1, 1, 1},
    {"front empty a2", {"", "", ".X", "", "", "", "", ""}, 10, 1, 2, -197},
    {"front empty a1 tot 30", {"", "", ".X", "", "", "", "", ""}, 30, 1, 1, 11},
    {"front empty a2 tot 30", {"", "", ".X", "", "", "", "", ""}, 30, 1, 2, -181},
    {"front occupied a1", {"", "", "OX", "", "", "", "", ""}, 10, 1, 1, 23},
    {"front occupied a2", {"", "", "OX", "", "", "", "", ""}, 10, 1, 2, -157},
    {"front 4-5 a1", {"", "", "", ".X", "", "", "", ""}, 10, 1, 1, 7},
    {"front 4-5 a1 tot 17", {"", "", "", ".X", "", "", "", ""}, 17, 1, 1, 15},
    {"front 4-5 a2 tot 20", {"", "", "", ".X", "", "", "", ""}, 20, 1, 2, -177},
    {"front 4-5 a2 tot 21", {"", "", "", ".X", "", "", "", ""}, 21, 1, 2, -169},
    // C-square partners and corners in algorithms 1 and 2.
    {"both c-squares a2", {"", "X", "", "", "", "", "X", ""}, 10, 1, 2, 140},
    {"both c-squares a1", {"", "X", "", "", "", "", "X", ""}, 10, 1, 1, -324},
    {"c-square by own corner a1", {"X", "X", "", "", "", "", "", ""}, 10, 1, 1, 424},
    {"c-square by own corner a2", {"X", "X", "", "", "", "", "", ""}, 10, 1, 2, 750},
    {"c-square by opponent corner a1", {"O", "X", "", "", "", "", "", ""}, 10, 1, 1, 0},
    {"c-square by opponent corner a2", {"O", "X", "", "", "", "", "", ""}, 10, 1, 2, -50},
    {"x-square by own corner a1", {"X", ".X", "", "", "", "", "", ""}, 10, 1, 1, 424},
    {"x-square by own corner a2", {"X", ".X", "", "", "", "", "", ""}, 10, 1, 2, 688},
    // Middle edge squares: edge table before 52 discs, a flat 150 from then on.
    {"b-square a2 tot 52", {"", "", "", "X", "", "", "", ""}, 52, 1, 2, 150},
    {"b-square a2 tot 51", {"", "", "", "X", "", "", "", ""}, 51, 1, 2, -15},
    {"b-square a1 tot 52", {"", "", "", "X", "", "", "", ""}, 52, 1, 1, 28},
    {"a and b squares a1", {"", "", "X", "", "X", "", "", ""}, 10, 1, 1, 86},
    {"a and b squares a2", {"", "", "X", "", "X", "", "", ""}, 10, 1, 2, 50},
    {"ring square a1", {"", "", "..X", "", "", "", "", ""}, 20, 1, 1, 24},
    {"ring square a2 tot 20", {"", "", "..X", "", "", "", "", ""}, 20, 1, 2, -148},
    {"ring square a2 tot 21", {"", "", "..X", "", "", "", "", ""}, 21, 1, 2, -166},
};

// Board() reads eight characters per row; pad the short rows of the table.
CAMPOTYPE CaseBoard(const EvalCase& c) {
  static std::string padded[8];
  const char* rows[8];
  for (int i = 0; i < 8; ++i) {
    padded[i] = c.rows[i];
    // Padding gives ".X" as ".X......" and an empty string as eight dots. The pointer is taken
    // only after the resize, since resizing may move the characters and leave an earlier pointer
    // dangling.
    padded[i].resize(8, '.');
    rows[i] = padded[i].c_str();
  }
  return Board(rows);
}

TEST_F(EvalTest, WorkedPositions) {
  for (const EvalCase& c : kEvalCases) {
    SCOPED_TRACE(c.name);
    C = CaseBoard(c);
    TOT = static_cast<BYTE>(c.tot);
    // Drawn for every case but added only for algorithms 1 and 2. "opening a1" thus has to score
    // 40 + r, somewhere from 40 to 44, while the cases for algorithms 3 and 4 must match their
    // number exactly, with no random part.
    const int r = NextStart(777);
    switch (c.alg) {
      case 1: EXPECT_EQ(PUNTPOSIZ(C, TOT, c.g), c.expected + r); break;
      case 2: EXPECT_EQ(PUNTPOSIZ2(C, TOT, c.g), c.expected + r); break;
      case 3: EXPECT_EQ(PUNTPOSIZ3(C, TOT, c.g), c.expected); break;
      default: EXPECT_EQ(PUNTPOSIZ4(C, TOT, c.g), c.expected); break;
    }
  }
}

TEST_F(EvalTest, RandomStartCoversZeroToFour) {
  const char* rows[8] = {"........", "........", "........", "...OX...",
                         "...XO...", "........", "........", "........"};
  Put(rows, 4);
  bool seen[5] = {};
  for (int i = 0; i < 200; ++i) {
    // The opening scores 40 by algorithm 1 and -160 by algorithm 2, as in the worked cases, so
    // taking these away leaves only the random start. A raw score of 43 gives v1 = 3, and one of
    // -158 gives v2 = 2. Both mark the same array, so the five values are asked of the two
    // evaluators together.
    const int v1 = PUNTPOSIZ(C, TOT, 1) - 40, v2 = PUNTPOSIZ2(C, TOT, 1) + 160;
    ASSERT_TRUE(v1 >= 0 && v1 <= 4 && v2 >= 0 && v2 <= 4) << v1 << " " << v2;
    seen[v1] = seen[v2] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(EvalTest, EdgeTablesMirrorEachOther) {
  // LATO2 as the game prints it, [a][b][c] with c fastest.
  const int kLato2[27] = {85,  120, 70,  85,  85,  110, 115, 85,  110, 85,  70,  103, 130, 135,
                          105, 85,  135, 105, 115, 103, 70,  115, 105, 145, 110, 105, 145};
  // The flat list is read as base-3 digits: [1][0][2] is entry 9 + 0 + 2 = 11, which holds 103.
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(LATO2[a][b][c], kLato2[9 * a + 3 * b + c]) << a << b << c;
  // The mirror swaps the indices 1 and 2 and leaves 0 alone. LATO1[0][0][2] must equal
  // LATO2[0][0][1], which is 120; [1][1][1] takes the 145 of [2][2][2], and [2][2][0] takes the
  // 130 of [1][1][0].
  EXPECT_EQ(LATO1[0][0][2], 120);
  EXPECT_EQ(LATO1[1][1][1], 145);
  EXPECT_EQ(LATO1[2][2][0], 130);
}

// The edge term by itself, on the edge X = 1 with the rest of the board empty apart from its
// corners. The cases show that it is the same for both colours (90 for a full middle of either),
// and that a disc in the corner adds nothing: "X..X...." scores -15, just as "...X...." does.
TEST_F(EvalTest, EdgePatternTerm) {
  struct Case {
    const char* col1;  // squares (1,1)..(1,8), top to bottom
    BYTE g;
    int expected;
  } cases[] = {
      {"...X....", 1, -15},  {"..XXXX..", 1, 90},   {"...O....", 2, -15}, {"..OOOO..", 2, 90},
      {"..OX....", 1, -15},  {"..XXO...", 1, 15},   {"..OOX...", 2, 15},  {"..XX....", 1, 15},
      {"...X.X..", 1, -30},  {"X..X....", 1, -15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col1);
    const char* rows[8];
    std::string r[8];
    for (int y = 0; y < 8; ++y) {
      // Each character of the column becomes the first square of its own row, so a string written
      // from left to right runs down the board.
      r[y] = std::string(1, c.col1[y]) + ".......";
      rows[y] = r[y].c_str();
    }
    Put(rows, 20);
    EXPECT_EQ(PUNTILATO(C, c.g), c.expected);
  }
}

// With none, one, two or three own discs around the square the points are 18, 12, 6 and 0. A
// square whose neighbours on the board are all own gets 4 instead, whether that means three in a
// corner, five on an edge or eight inside. Opponent discs count for nothing, so a ring of eight of
// them still gives 18.
TEST_F(EvalTest, SquareNeighbourhoodPoints) {
  struct Case {
    const char* rows[3];  // rows 1..3, columns 1..5 of an otherwise empty board
    BYTE x, y;
    int expected;
  } cases[] = {
      {{"X", "", ""}, 1, 1, 18},         {{"XX", "", ""}, 1, 1, 12},
      {{"XX", "X", ""}, 1, 1, 6},        {{"XX", "XX", ""}, 1, 1, 4},
      {{"", "", ".X"}, 2, 3, 18},        {{"XXX", "XXX", "XXX"}, 2, 2, 4},
      {{"XXX", ".X.", "..."}, 2, 2, 0},  {{"XX", ".X", "XX"}, 1, 2, 4},
      {{"OOO", "OXO", "OOO"}, 2, 2, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rows[0]) + "/" + c.rows[1] + "/" + c.rows[2]);
    // The board is cleared for each case, because the loops below write only the characters
    // present and stop at the end of each string. Discs of the previous case would otherwise
    // remain as neighbours.
    C = CAMPOTYPE{};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; c.rows[y][x]; ++x)
        C(x + 1, y + 1) = c.rows[y][x] == 'X' ? BLACK : c.rows[y][x] == 'O' ? WHITE : EMPTY;
    EXPECT_EQ(CONTAINTORNOMENO2EDAIPTS(C, c.x, c.y, BLACK), c.expected);
  }
}

TEST_F(EvalTest, InnerDiscNeighbourhoodTerm) {
  // One own inner disc on (2,2); its neighbours in the order (1,1) (2,1) (3,1) (1,2)
  // (3,2) (1,3) (2,3) (3,3). Own neighbours sit only on edge squares, so they are not
  // scored themselves.
  struct Case {
    // With fewer than three own neighbours the score follows the number of empty ones: "OOOO...."
    // and "XXOO...." both have four and both give -60. From three own neighbours on this no longer
    // holds: "XXXOO..." has three empty squares like "OOOOO...", yet gives 0 instead of 40.
    const char* around;
    int expected;
  } cases[] = {
      {"........", -150}, {"O.......", -140}, {"OO......", -120}, {"OOO.....", -90},
      {"OOOO....", -60},  {"XXOO....", -60},  {"OOOOO...", 40},   {"OOOOOO.O", 70},
      {"OOOOO.OO", 70},   {"OOOOOOOO", 100},  {"OOOO.O.O", 50},   {"XXXX.X..", 4},
      {"XXXXOXOO", 4},    {"XXXOO...", 0},
  };
  const SQUARE around[8] = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.around);
    C = CAMPOTYPE{};
    C(2, 2) = BLACK;
    for (int i = 0; i < 8; ++i)
      C(around[i].X, around[i].Y) = c.around[i] == 'X' ? BLACK : c.around[i] == 'O' ? WHITE : EMPTY;
    long n = 0;
    CONTAINTORNO(C, BLACK, n);
    EXPECT_EQ(n, c.expected);
  }
}

TEST_F(EvalTest, OpeningScoreOfEachAlgorithm) {
  INITCAMPO(C);
  for (BYTE colour = 1; colour <= 2; ++colour)
    for (BYTE alg = 1; alg <= 5; ++alg) {
      SCOPED_TRACE(::testing::Message() << "colour " << int(colour) << " algorithm " << int(alg));
      GIOCATORE = colour;
      ALGORITMO[colour] = alg;
      plat::RandSeed(99);
      // A score in algorithms 1 and 2 takes two draws, one for each side. The opening is
      // symmetric, so everything else cancels and only the starts remain. Expecting second - first
      // also fixes the order: the other side is valued first, then the side asked for. Draws of 1
      // and 4 must give 3.
      const int first = static_cast<int>(plat::Random(5)), second = static_cast<int>(plat::Random(5));
      plat::RandSeed(99);
      // Algorithm 5 adds to the pattern difference, here 0, a charge of 80 for each move the other
      // side has. The opening offers four moves, hence -320 for either colour.
      const int expected = alg <= 2 ? second - first : alg == 5 ? -320 : 0;
      EXPECT_EQ(testing::GameScore(colour), expected);
    }
}

// Swapping the sides must only change the sign. This is asked of algorithms 3 and 4 alone:
// algorithm 5 charges for the other side's moves without crediting one's own, and in the opening
// both colours score -320.
TEST_F(EvalTest, PatternScoresAreAntisymmetric) {
  for (const testing::Position& p : testing::RandomPositions(31, 60, 5, 62)) {
    testing::Load(p);
    for (BYTE alg : {3, 4}) {
      // The thinking side stays at 1 for both calls below, so both colours are valued by
      // ALGORITMO[1]. Only that entry needs setting.
      GIOCATORE = 1;
      ALGORITMO[1] = alg;
      const INTEGER black = testing::GameScore(1);
      EXPECT_EQ(black, -testing::GameScore(2)) << "algorithm " << int(alg);
      const int a4 = alg == 4 ? PUNTPOSIZ4(C, TOT, 1) - PUNTPOSIZ4(C, TOT, 2) : PUNTPOSIZ3(C, TOT, 1) - PUNTPOSIZ3(C, TOT, 2);
      EXPECT_EQ(black, a4);
    }
  }
}

// The algorithm is looked up by GIOCATORE, not by the colour being scored, and it values both
// colours. With side 2 thinking, both scores are differences of algorithm 3. With side 1 thinking,
// they are differences of algorithm 4 less 80 for each move of the other side, which is algorithm
// 5.
TEST_F(EvalTest, DispatchUsesTheThinkingSidesAlgorithm) {
  ALGORITMO[1] = 5;
  ALGORITMO[2] = 3;
  for (const testing::Position& p : testing::RandomPositions(32, 20, 10, 50)) {
    testing::Load(p);
    for (BYTE colour = 1; colour <= 2; ++colour) {
      const BYTE other = static_cast<BYTE>(3 - colour);
      GIOCATORE = 2;
      EXPECT_EQ(testing::GameScore(colour), PUNTPOSIZ3(C, TOT, colour) - PUNTPOSIZ3(C, TOT, other));
      GIOCATORE = 1;
      EXPECT_EQ(testing::GameScore(colour),
                PUNTPOSIZ4(C, TOT, colour) - PUNTPOSIZ4(C, TOT, other) - 80 * QUANTEMOSSE(other));
    }
  }
}

TEST_F(EvalTest, UnknownAlgorithmFallsBackToTheDefault) {
  const testing::Position p = testing::RandomPositions(33, 1, 20, 20)[0];
  testing::Load(p);
  GIOCATORE = 1;
  ALGORITMO[1] = STARTALG;
  const INTEGER expected = testing::GameScore(1);
  // Values on both sides of the valid range: zero, the first number past the last algorithm, and
  // the largest a byte can hold.
  for (BYTE alg : {0, 6, 255}) {
    ALGORITMO[1] = alg;
    EXPECT_EQ(testing::GameScore(1), expected) << int(alg);
  }
}

// White is wiped out and gets -30000, and Black's corners push the difference lower still. Cut to
// 16 bits without a limit, a difference of -36000 would come out as 29536, and a lost game would
// look like a won one. The score must stop at MINPUNTI, and at MAXPUNTI seen from the other side.
TEST_F(EvalTest, WipeOutNeverScoresAsAWin) {
  // Black holds the four corners, White nothing: the difference leaves 16 bits.
  const char* rows[8] = {"X......X", "........", "........", "........",
                         "........", "........", "........", "X......X"};
  Put(rows, 4);
  for (BYTE alg : {3, 4, 5}) {
    SCOPED_TRACE(int(alg));
    GIOCATORE = 2;
    ALGORITMO[2] = alg;
    EXPECT_EQ(testing::GameScore(2), MINPUNTI);
    if (alg != 5) {
      EXPECT_EQ(testing::GameScore(1), MAXPUNTI);
    }
  }
}

// Boards the position editor can make: any square empty, Black or White, from
// nearly empty to full, and a few extremes (one colour everywhere, full edges).
std::vector<BITCAMPO> AnyBoards(std::uint32_t seed, int count) {
  std::mt19937_64 rng(seed);
  std::vector<BITCAMPO> out;
  // Bit i is the square with X = i / 8 + 1 and Y = i % 8 + 1. The two 0xFF bytes are therefore the
  // edges X = 1 and X = 8, and each 0x81 between them holds the two end squares, Y = 1 and Y = 8.
  const MASK edges = 0xFF818181818181FFULL;
  out.push_back({{0, ~MASK{0}, 0}});
  out.push_back({{0, edges, ~edges}});
  out.push_back({{0, edges & 0x5555555555555555ULL, edges & 0xAAAAAAAAAAAAAAAAULL}});
  out.push_back({{0, 0x3C3C3C3C3C3C3C3CULL | edges, 0}});
  for (int i = 0; i < count; ++i) {
    // Both ends can occur: at 0 the test below never holds and the board stays empty, at 100 it
    // holds for every square and the board is full.
    const int fill = static_cast<int>(rng() % 101);  // per cent of occupied squares
    BITCAMPO b;
    for (int sq = 0; sq < 64; ++sq)
      if (static_cast<int>(rng() % 100) < fill) b.M[1 + rng() % 2] |= MASK{1} << sq;
    out.push_back(b);
  }
  return out;
}

std::vector<BITCAMPO> PlayedAndAnyBoards() {
  std::vector<BITCAMPO> all = AnyBoards(51, 3000);
  for (const testing::Position& p : testing::RandomPositions(52, 3000, 4, 63)) all.push_back(DACAMPO(p.board));
  return all;
}

// The discs turned on bit i, walked square by square along the eight directions.
MASK WalkedFlips(int i, MASK P, MASK O) {
  MASK f = 0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (!dx && !dy) continue;
      MASK run = 0;
      int x = i / 8 + dx, y = i % 8 + dy;
      // Steps over opponent discs and collects them until a square off the board, an empty one or
      // an own disc ends the run. The discs are kept only if an own disc ended it. From bit 0 with
      // an opponent disc on bit 8 and an own one on bit 16, the result is bit 8.
      for (; x >= 0 && x < 8 && y >= 0 && y < 8 && ((O >> (8 * x + y)) & 1); x += dx, y += dy)
        run |= MASK{1} << (8 * x + y);
      if (x >= 0 && x < 8 && y >= 0 && y < 8 && ((P >> (8 * x + y)) & 1)) f |= run;
    }
  return f;
}

TEST_F(EvalTest, TableMovesAndFlipsAgreeWithAWalk) {
  long flips = 0;
  for (const BITCAMPO& b : PlayedAndAnyBoards())
    for (BYTE g = 1; g <= 2; ++g) {
      const MASK P = b.M[g], O = b.M[3 - g];
      MASK moves = 0;
      for (int i = 0; i < 64; ++i) {
        // Flips are defined here for empty squares only. The set of moves is then built up from
        // the squares that turn something, so the move generator is checked against the flips and
        // not against itself.
        if (((P | O) >> i) & 1) continue;
        const MASK f = FlipsAt(i, P, O);
        ASSERT_EQ(f, WalkedFlips(i, P, O)) << "bit " << i << " colour " << int(g);
        ASSERT_EQ(FlipsOf(MASK{1} << i, P, O), f);
        if (f) moves |= MASK{1} << i;
        flips += f != 0;
      }
      ASSERT_EQ(MOSSEM(P, O), moves);
    }
  EXPECT_GT(flips, 50000);
}

TEST_F(EvalTest, MoveMadeFromTablesMatchesTheBoardRules) {
  for (const testing::Position& p : testing::RandomPositions(53, 1000, 4, 63)) {
    const BITCAMPO b = DACAMPO(p.board);
    for (BYTE g = 1; g <= 2; ++g)
      for (MASK m = MOSSEM(b.M[g], b.M[3 - g]); m; m &= m - 1) {
        const int i = std::countr_zero(m);
        // Playing a move changes C, so the board is put back before each one. The bit loop takes
        // the lowest move first and m &= m - 1 removes it; bit 19, for example, is played at
        // (3,4).
        C = p.board;
        METTIPEDINA(static_cast<BYTE>(i / 8 + 1), static_cast<BYTE>(i % 8 + 1), g);
        ASSERT_EQ(BoardOf(mossa::GIOCAV(b, g, i)), C) << "bit " << i << " colour " << int(g);
      }
  }
}

// Both pattern algorithms scored for both sides at once, on any board, at disc
// counts on both sides of every count the rules test.
TEST_F(EvalTest, PatternDifferenceOnAnyBoard) {
  const int tots[] = {4, 20, 26, 27, 45, 46, 49, 50, 64};
  for (const BITCAMPO& b : AnyBoards(54, 1500)) {
    // The oracle reads the board and the disc count from the globals, while the functions under
    // test get masks and a count as arguments. Both have to describe the same position, though the
    // count need not match the discs on the board.
    C = BoardOf(b);
    for (int tot : tots) {
      TOT = static_cast<BYTE>(tot);
      for (BYTE g = 1; g <= 2; ++g) {
        SCOPED_TRACE(::testing::Message() << "tot " << tot << " colour " << int(g));
        const MASK own = b.M[g], opp = b.M[3 - g];
        ASSERT_EQ(VALUTA3(own, opp, tot), oracle::PUNTPOSIZ3(g));
        ASSERT_EQ(VALUTA4(own, opp, tot), oracle::PUNTPOSIZ4(g));
        // The difference is wanted in full, without the limits of a finished score. On a board of
        // one colour it can go below what 16 bits hold, so the oracle's side is subtracted as
        // long.
        ASSERT_EQ(DIFFPATTERN(own, opp, tot, false),
                  static_cast<long>(oracle::PUNTPOSIZ3(g)) - oracle::PUNTPOSIZ3(static_cast<BYTE>(3 - g)));
        ASSERT_EQ(DIFFPATTERN(own, opp, tot, true),
                  static_cast<long>(oracle::PUNTPOSIZ4(g)) - oracle::PUNTPOSIZ4(static_cast<BYTE>(3 - g)));
      }
    }
  }
}

// Every move's position scored from its parent: the same value, one evaluation
// counted and the same random draws as scoring it afresh, for every algorithm.
TEST_F(EvalTest, ChildScoresEqualFreshScores) {
  std::uint32_t seed = 1;
  long children = 0;
  for (const BITCAMPO& b : PlayedAndAnyBoards()) {
    if (++seed % 4) continue;  // a quarter of the boards keeps the test short
    for (BYTE g = 1; g <= 2; ++g) {
      const MASK legal = MOSSEM(b.M[g], b.M[3 - g]);
      for (BYTE alg = 1; alg <= MAXALG + 1; ++alg) {
        ALGORITMO[1] = ALGORITMO[2] = alg;
        GIOCATORE = g;
        // Adds 0, 1 or 2 to the true count, so scores are also compared where the count and the
        // discs disagree. The seeds that get this far are multiples of 4, and 4, 8 and 12 give 1,
        // 2 and 0.
        TOT = static_cast<BYTE>(CONTABIT(b.M[1] | b.M[2]) + seed % 3);
        ChildContext parent;
        PrepareChildren(b, g, alg, parent);
        for (MASK m = legal; m; m &= m - 1) {
          SCOPED_TRACE(::testing::Message() << "algorithm " << int(alg) << " colour " << int(g));
          const int i = std::countr_zero(m);
          const BITCAMPO child = mossa::GIOCAV(b, g, i);
          C = BoardOf(child);
          plat::RandSeed(seed);
          const INTEGER want = static_cast<INTEGER>(oracle::CALCSITUAZ(g));
          // The next number drawn shows whether both ways took equally many draws. Equal scores
          // alone would not reveal an extra draw, which would shift every later random start.
          const unsigned nextWanted = plat::Random(1000);
          plat::RandSeed(seed);
          ASSERT_EQ(ScoreChild(parent, child.M[g], child.M[3 - g], i, TOT), want);
          ASSERT_EQ(plat::Random(1000), nextWanted);
          ++children;
        }
      }
    }
  }
  EXPECT_GT(children, 40000);
}

// Every field the children's scores read.
void ExpectSameContext(const ChildContext& got, const ChildContext& want) {
  // A failed ASSERT leaves only this helper, not the test that called it; the test is still marked
  // as failed and goes on with the next move.
  ASSERT_EQ(got.COLORE, want.COLORE);
  ASSERT_EQ(got.alg, want.alg);
  if (want.alg < 3) return;  // algorithms 1 and 2 score afresh and read nothing else
  ASSERT_EQ(got.own, want.own);
  ASSERT_EQ(got.opp, want.opp);
  ASSERT_EQ(got.xEmpty, want.xEmpty);
  // The planes count empty neighbours of the inner squares only; the rest is never read.
  constexpr MASK INNER = 0x007E7E7E7E7E7E00ULL;
  for (int k = 0; k < 4; ++k) ASSERT_EQ(got.b[k] & INNER, want.b[k] & INNER) << "plane " << k;
  for (int s = 0; s < 2; ++s) {
    ASSERT_EQ(got.sum[s], want.sum[s]) << "side " << s;
    ASSERT_EQ(got.edges[s], want.edges[s]) << "side " << s;
    for (int e = 0; e < 4; ++e) ASSERT_EQ(got.line[e][s], want.line[e][s]) << "edge " << e << " side " << s;
  }
}

// The search prepares a node's children from its parent's preparation instead of
// afresh, and a pass by turning the preparation round: both must give what
// preparing the position itself gives, for moves inside, on an edge and in a corner.
TEST_F(EvalTest, ChildPreparedFromItsParentEqualsPreparedAfresh) {
  long children = 0, onEdges = 0;
  for (const BITCAMPO& b : PlayedAndAnyBoards())
    for (BYTE alg = 1; alg <= MAXALG; ++alg) {
      ALGORITMO[1] = ALGORITMO[2] = alg;
      for (BYTE g = 1; g <= 2; ++g) {
        SCOPED_TRACE(::testing::Message() << "algorithm " << int(alg) << " colour " << int(g));
        GIOCATORE = g;
        ChildContext parent, other;
        PrepareChildren(b, g, alg, parent);
        PrepareChildren(b, static_cast<BYTE>(3 - g), alg, other);
        ChildContext passed = parent;
        // A pass leaves the discs alone and changes only who is to move, so the turned context
        // must equal one prepared for the other colour on the same board.
        PassTurn(passed);
        ExpectSameContext(passed, other);
        for (MASK m = MOSSEM(b.M[g], b.M[3 - g]); m; m &= m - 1) {
          const int i = std::countr_zero(m);
          const BITCAMPO child = mossa::GIOCAV(b, g, i);
          ChildContext made, fresh;
          // The masks are given as the side that has just moved sees them, own discs first. The
          // context that comes out is for the other side, whose turn it now is, and so the fresh
          // one is prepared for 3 - g.
          ChildContextOf(parent, child.M[g], child.M[3 - g], i, made);
          PrepareChildren(child, static_cast<BYTE>(3 - g), alg, fresh);
          ExpectSameContext(made, fresh);
          ++children;
          onEdges += (0xFF818181818181FFULL >> i) & 1;
        }
      }
    }
  EXPECT_GT(onEdges, 10000);
  // Requires more than three moves for every two on an edge or corner, so over a third of them lie
  // inside and neither kind goes untested.
  EXPECT_GT(children, 3 * onEdges / 2);
}

// The last ply's scores, with the edge-table part of the moves that touch no edge
// taken from the parent, at disc counts on both sides of every count the rules test.
TEST_F(EvalTest, LastPlyScoresEqualChildScores) {
  const int tots[] = {20, 26, 27, 45, 46, 49, 50, 60};
  std::uint32_t seed = 0;
  for (const BITCAMPO& b : PlayedAndAnyBoards()) {
    if (++seed % 3) continue;
    for (BYTE alg = 3; alg <= MAXALG; ++alg) {
      ALGORITMO[1] = ALGORITMO[2] = alg;
      for (BYTE g = 1; g <= 2; ++g) {
        GIOCATORE = g;
        ChildContext P;
        // Prepared once and then used with every count in the list, which works only as long as
        // the context holds nothing that depends on the count. Whatever does depend on it belongs
        // in the bases built inside the loop.
        PrepareChildren(b, g, alg, P);
        for (int tot : tots) {
          SCOPED_TRACE(::testing::Message() << "algorithm " << int(alg) << " colour " << int(g) << " tot " << tot);
          TOT = static_cast<BYTE>(tot);
          // The bases belong to one parent and one count, and all moves from that parent share
          // them. Algorithm 3 uses the first; 4 and 5 both use the second, since 5 is built on the
          // patterns of 4.
          const schemi::BASI base3 = schemi::FABASI<false>(P, tot), base4 = schemi::FABASI<true>(P, tot);
          for (MASK m = MOSSEM(b.M[g], b.M[3 - g]); m; m &= m - 1) {
            const int i = std::countr_zero(m);
            const BITCAMPO child = mossa::GIOCAV(b, g, i);
            const MASK own = child.M[g], opp = child.M[3 - g];
            // The algorithm is a template argument, so it has to be chosen by a chain of
            // constants. ScoreChild, the yardstick here, is itself held to the oracle in
            // ChildScoresEqualFreshScores; if both tests fail, start with that one.
            const INTEGER got = alg == 3   ? schemi::PUNTIFIGLIO<3>(P, base3, own, opp, i, tot)
                                : alg == 4 ? schemi::PUNTIFIGLIO<4>(P, base4, own, opp, i, tot)
                                           : schemi::PUNTIFIGLIO<5>(P, base4, own, opp, i, tot);
            ASSERT_EQ(got, ScoreChild(P, own, opp, i, tot)) << "bit " << i;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace takro
