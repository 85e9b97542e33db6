#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "comp/search_fixture.h"

namespace takro {
namespace {

using testing::LegalMoves;
using testing::Load;
using testing::Position;
using testing::RandomPositions;
using testing::RefCounts;
using testing::RefRootValues;
using testing::SearchTest;
using testing::SortedOrder;

// Index (into LegalMoves) of the first move in the search's order with the best value.
int FirstBest(const std::vector<int>& values, const std::vector<int>& order) {
  const int best = *std::max_element(values.begin(), values.end());
  for (int i : order)
    if (values[i] == best) return i;
  return -1;
}

struct Expect {
  int value;
  SQUARE move;
  long nodes;
};

// The reference's answer for the position on C; leaves C and TOT as they were.
Expect Reference(BYTE colour, int liv, RefCounts& rc) {
  const long before = rc.nodes;
  const std::vector<int> values = RefRootValues(colour, liv, rc);
  const std::vector<int> order = SortedOrder(colour);
  TOT = CONTATOT();
  return {-*std::max_element(values.begin(), values.end()), LegalMoves(colour)[FirstBest(values, order)],
          1 + rc.nodes - before};
}

TEST_F(SearchTest, FullWidthSearchMatchesPlainMinimax) {
  for (BYTE alg : {4, 5, 3})
    for (int liv = 1; liv <= 3; ++liv)
      for (const Position& p : RandomPositions(100 + liv + alg, 10, 6, 56)) {
        SCOPED_TRACE(::testing::Message() << "algorithm " << int(alg) << " level " << liv);
        Load(p);
        ALGORITMO[p.toMove] = alg;
        GIOCATORE = p.toMove;
        RefCounts rc;
        const Expect e = Reference(p.toMove, liv, rc);
        const std::vector<SQUARE> moves = LegalMoves(p.toMove);
        const std::vector<int> order = SortedOrder(p.toMove);
        const CAMPOTYPE board = C;
        const BYTE tot = TOT;
        BYTE x = 99, y = 99;
        EXPECT_EQ(Think(p.toMove, liv, x, y), e.value);
        EXPECT_EQ((SQUARE{x, y}), e.move);
        EXPECT_EQ(STATS.nodes, static_cast<std::uint64_t>(e.nodes));
        EXPECT_EQ(C, board);
        EXPECT_EQ(TOT, tot);
        // The root walks its moves best one-ply score first, ties as the exchange sort leaves them.
        ASSERT_EQ(Left().NUMM, moves.size());
        for (int k = 1; k <= Left().NUMM; ++k) {
          const POSIZENTRY& entry = Left().POSIZ[Left().ORDINE[liv][k]];
          EXPECT_EQ((SQUARE{entry.X, entry.Y}), moves[order[k - 1]]) << "rank " << k;
        }
      }
}

TEST_F(SearchTest, CutOffKeepsTheRootChoiceAndValue) {
  for (int liv = 1; liv <= 4; ++liv)
    for (const Position& p : RandomPositions(200 + liv, 12, 8, 50)) {
      SCOPED_TRACE(::testing::Message() << "level " << liv);
      Load(p);
      GIOCATORE = p.toMove;
      RefCounts rc;
      const Expect e = Reference(p.toMove, liv, rc);
      JUMPON = true;
      BYTE x = 0, y = 0;
      EXPECT_EQ(Think(p.toMove, liv, x, y), e.value);
      EXPECT_EQ((SQUARE{x, y}), e.move);
      EXPECT_LE(STATS.nodes, static_cast<std::uint64_t>(e.nodes));
      JUMPON = false;
    }
}

// The opening's four moves are alike, so replies tie with the root's best: a reply
// only ends its node when it is strictly worse for the root than the best so far.
TEST_F(SearchTest, CutOffNeedsAStrictlyWorseReply) {
  INITCAMPO(C);
  GIOCATORE = BLACK;
  JUMPON = true;
  const std::vector<int> order = SortedOrder(BLACK);
  const std::vector<SQUARE> moves = LegalMoves(BLACK);
  long evals = static_cast<long>(moves.size());  // the root's ordering
  int best = -32000;
  for (int i : order) {
    const CAMPOTYPE saved = C;
    METTIPEDINA(moves[i].X, moves[i].Y, BLACK);
    TOT = 5;
    int replyBest = -32000;
    for (int k = 1; k <= MAXMOSSE; ++k) {
      const SQUARE r = OM[k];
      if (C(r.X, r.Y) != EMPTY || !ISLEGALMOSSA(r.X, r.Y, WHITE)) continue;
      const CAMPOTYPE before = C;
      METTIPEDINA(r.X, r.Y, WHITE);
      TOT = 6;
      const int n = testing::GameScore(WHITE);
      C = before;
      ++evals;
      replyBest = std::max(replyBest, n);
      if (-n < best) break;
    }
    best = std::max(best, -replyBest);
    C = saved;
  }
  TOT = 4;
  BYTE x = 0, y = 0;
  EXPECT_EQ(Think(BLACK, 2, x, y), -best);
  EXPECT_EQ(STATS.evals, static_cast<std::uint64_t>(evals));
}

TEST_F(SearchTest, FixedSquareOrder) {
  bool seen[9][9] = {};
  for (int k = 1; k <= MAXMOSSE; ++k) {
    const SQUARE s = OM[k];
    ASSERT_TRUE(s.X >= 1 && s.X <= 8 && s.Y >= 1 && s.Y <= 8) << k;
    EXPECT_FALSE((s.X == 4 || s.X == 5) && (s.Y == 4 || s.Y == 5)) << k;
    EXPECT_FALSE(seen[s.X][s.Y]) << k;
    seen[s.X][s.Y] = true;
  }
  const SQUARE corners[4] = {{1, 1}, {1, 8}, {8, 1}, {8, 8}};
  const SQUARE xsquares[4] = {{2, 2}, {2, 7}, {7, 2}, {7, 7}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(OM[1 + i], corners[i]);
    EXPECT_EQ(OM[57 + i], xsquares[i]);
  }
  EXPECT_EQ(OM[5], (SQUARE{3, 2}));
  EXPECT_EQ(OM[33], (SQUARE{1, 2}));
  EXPECT_EQ(OM[56], (SQUARE{7, 8}));
}

TEST_F(SearchTest, PassesAndFinishedGamesInsideTheSearch) {
  RefCounts total;
  for (bool cut : {false, true})
    for (int liv = 2; liv <= 4; ++liv)
      for (const Position& p : RandomPositions(300 + liv, 15, 52, 61)) {
        SCOPED_TRACE(::testing::Message() << "level " << liv << " cut " << cut);
        Load(p);
        GIOCATORE = p.toMove;
        const Expect e = Reference(p.toMove, liv, total);
        JUMPON = cut;
        BYTE x = 0, y = 0;
        EXPECT_EQ(Think(p.toMove, liv, x, y), e.value);
        EXPECT_EQ((SQUARE{x, y}), e.move);
        EXPECT_EQ(TOT, CONTATOT());
      }
  // The positions do exercise both rules.
  EXPECT_GT(total.passes, 20);
  EXPECT_GT(total.gameEnds, 5);
}

TEST_F(SearchTest, SetUpPositionsWithAnEmptyCentreAreSearchedFully) {
  long centreReplies = 0;
  for (const Position& p0 : RandomPositions(400, 40, 12, 40)) {
    Position p = p0;
    p.board(4, 4) = p.board(5, 5) = p.board(4, 5) = EMPTY;
    Load(p);
    if (!CISONOMOSSE(p.toMove)) continue;
    for (SQUARE m : LegalMoves(p.toMove)) {
      const CAMPOTYPE saved = C;
      METTIPEDINA(m.X, m.Y, p.toMove);
      for (SQUARE r : LegalMoves(static_cast<BYTE>(3 - p.toMove)))
        centreReplies += (r.X == 4 || r.X == 5) && (r.Y == 4 || r.Y == 5);
      C = saved;
    }
    for (int liv = 2; liv <= 3; ++liv) {
      GIOCATORE = p.toMove;
      RefCounts rc;
      const Expect e = Reference(p.toMove, liv, rc);
      BYTE x = 0, y = 0;
      EXPECT_EQ(Think(p.toMove, liv, x, y), e.value);
      EXPECT_EQ((SQUARE{x, y}), e.move);
      EXPECT_EQ(STATS.nodes, static_cast<std::uint64_t>(e.nodes));
    }
  }
  EXPECT_GT(centreReplies, 10);
}

TEST_F(SearchTest, PositionsWithMoreThanThirtyMovesAreSearchedFully) {
  // A set-up position in which Black has 34 moves.
  const char* rows[8] = {".......O", ".OOOXO..", ".XX.OXO.", ".OOX.X..",
                         "..XO.XO.", "XO...XX.", "..OXOOO.", "XO......"};
  C = testing::Board(rows);
  TOT = CONTATOT();
  ASSERT_EQ(QUANTEMOSSE(BLACK), 34);
  GIOCATORE = BLACK;
  for (int liv = 1; liv <= 2; ++liv) {
    RefCounts rc;
    const Expect e = Reference(BLACK, liv, rc);
    BYTE x = 0, y = 0;
    EXPECT_EQ(Think(BLACK, liv, x, y), e.value);
    EXPECT_EQ((SQUARE{x, y}), e.move);
    EXPECT_EQ(Left().NUMM, 34);
  }
  // An inner node with three plies left sorts and walks all 34.
  RefCounts rc;
  const int expected = testing::RefSearch(BLACK, 3, rc);
  ThinkState& T = UNWATCHED;  // an inner node called by itself
  T.TOT = CONTATOT();
  T.alg = ALGORITMO[BLACK];
  T.cut = JUMPON;
  T.STATS = {};
  BESTTYPE pair;
  pair[1] = pair[2] = -32000;
  BYTE x = 0, y = 0;
  EXPECT_EQ(GIOCACOMP(DACAMPO(C), BLACK, 3, x, y, pair), expected);
  EXPECT_EQ(T.STATS.nodes, static_cast<std::uint64_t>(rc.nodes));
  EXPECT_EQ(T.TOT, CONTATOT());
}

TEST_F(SearchTest, RandomTermSpreadsTheRootScore) {
  // Black's only move is (3,1).
  const char* rows[8] = {"XO......", "........", "........", "........",
                         "....O...", "........", "........", "........"};
  C = testing::Board(rows);
  TOT = CONTATOT();
  GIOCATORE = 1;
  RefCounts rc;
  const int exact = RefRootValues(1, 1, rc).at(0);
  RANDOMINFLUENCE = 50;
  int lo = 1000, hi = -1000;
  for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
    plat::RandSeed(seed);
    BYTE x = 0, y = 0;
    const int spread = -Think(1, 1, x, y) - exact;
    ASSERT_EQ((SQUARE{x, y}), (SQUARE{3, 1}));
    lo = std::min(lo, spread);
    hi = std::max(hi, spread);
  }
  EXPECT_EQ(lo, -50);
  EXPECT_EQ(hi, 50);
  EXPECT_EQ(Text(kThoughtPercent, 4), "100%");
}

TEST_F(SearchTest, OneDrawPerImprovementEvenWithoutInfluence) {
  for (int liv = 1; liv <= 2; ++liv)
    for (const Position& p : RandomPositions(500 + liv, 10, 8, 40)) {
      Load(p);
      GIOCATORE = p.toMove;
      RefCounts rc;
      const std::vector<int> values = RefRootValues(p.toMove, liv, rc);
      int improvements = 0, best = -32000;
      for (int i : SortedOrder(p.toMove))
        if (values[i] > best) {
          best = values[i];
          ++improvements;
        }
      TOT = CONTATOT();
      plat::RandSeed(42);
      for (int i = 0; i < improvements; ++i) plat::Random(1);
      const unsigned expected = plat::Random(1u << 30);
      plat::RandSeed(42);
      BYTE x = 0, y = 0;
      Think(p.toMove, liv, x, y);
      EXPECT_EQ(plat::Random(1u << 30), expected) << improvements << " improvements";
    }
}

TEST_F(SearchTest, EscWaitingAtTheStartLeavesEveryMoveAtZero) {
  const Position p = RandomPositions(600, 1, 20, 20)[0];
  Load(p);
  GIOCATORE = p.toMove;
  const CAMPOTYPE board = C;
  const std::vector<int> order = SortedOrder(p.toMove);
  tb.key(plat::KEY_ESC);
  BYTE x = 0, y = 0;
  EXPECT_EQ(Think(p.toMove, 3, x, y), 0);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(Sounded(3000));  // the interruption sweep starts at 3000 Hz
  EXPECT_EQ((SQUARE{x, y}), LegalMoves(p.toMove)[order[0]]);
  EXPECT_EQ(STATS.nodes, 1u + Left().NUMM);  // every inner node returns at once
  EXPECT_EQ(Text(kThoughtPercent, 4), "100%");
  EXPECT_EQ(C, board);
  EXPECT_EQ(TOT, CONTATOT());
}

TEST_F(SearchTest, EscDuringTheSearch) {
  const Position p = RandomPositions(601, 1, 24, 24)[0];
  Load(p);
  const CAMPOTYPE board = C;
  BYTE x = 0, y = 0;
  Think(p.toMove, 4, x, y);
  const std::uint64_t fullNodes = STATS.nodes;
  ASSERT_GT(fullNodes, 200u);
  tb.after(100).key(plat::KEY_ESC);
  Think(p.toMove, 4, x, y);
  EXPECT_TRUE(stopped);
  EXPECT_LT(STATS.nodes, fullNodes);
  EXPECT_TRUE(C(x, y) == EMPTY && ISLEGALMOSSA(x, y, p.toMove));
  EXPECT_EQ(Text(kThoughtPercent, 4), "100%");
  EXPECT_EQ(C, board);
  EXPECT_EQ(TOT, CONTATOT());
  // Other keys are read and ignored.
  tb.after(50).key('a');
  tb.after(50).ext(plat::SCAN_UP);
  Think(p.toMove, 4, x, y);
  EXPECT_FALSE(stopped);
  EXPECT_EQ(STATS.nodes, fullNodes);
  EXPECT_TRUE(tb.scriptEmpty());
}

// A key pressed while the computer thinks is read whole at the clock step, so no
// scan code is left for the person's turn to read as a letter (Up = 'H', a hint).
TEST_F(SearchTest, ExtendedKeyWhileThinkingIsReadWhole) {
  for (std::uint8_t scan : {plat::SCAN_UP, plat::SCAN_RIGHT, plat::SCAN_HOME, plat::SCAN_F1}) {
    SCOPED_TRACE(static_cast<int>(scan));
    StartClock();
    tb.ext(scan);
    EXPECT_FALSE(display.OROLOGIO(0));
    EXPECT_FALSE(plat::KeyPressed());
    EXPECT_FALSE(Sounded(3000));
  }
}

TEST_F(SearchTest, EscAtLevelOneOnlySounds) {
  const Position p = RandomPositions(602, 1, 20, 20)[0];
  Load(p);
  BYTE x0 = 0, y0 = 0, x = 0, y = 0;
  const INTEGER plain = Think(p.toMove, 1, x0, y0);
  tb.key(plat::KEY_ESC);
  EXPECT_EQ(Think(p.toMove, 1, x, y), plain);
  EXPECT_EQ((SQUARE{x, y}), (SQUARE{x0, y0}));
  EXPECT_TRUE(Sounded(3000));
}

TEST_F(SearchTest, TimeLimitStopsAtTheFirstInnerNodePastIt) {
  const Position p = RandomPositions(700, 1, 20, 20)[0];
  for (WORD limit : {0, 5}) {
    SCOPED_TRACE(limit);
    Load(p);
    LIMITE = limit;
    // Every clock reading is one second later; note how far the count had got at
    // the first reading after the search was stopped.
    int secondsWhenStopped = -1;
    tb.onClockRead = [&](plat::ScriptedBackend& b) {
      if (Left().stopped && secondsWhenStopped < 0) secondsWhenStopped = SECONDI;
      b.advanceMs(1000);
    };
    BYTE x = 0, y = 0;
    Think(p.toMove, 3, x, y);
    tb.onClockRead = nullptr;
    if (limit == 0) {
      EXPECT_GT(STATS.nodes, 20u);
      EXPECT_FALSE(stopped);
      EXPECT_EQ(SECONDI, STATS.nodes);
    } else {
      EXPECT_TRUE(stopped);
      EXPECT_EQ(secondsWhenStopped, 6);
    }
    EXPECT_EQ(Text(kTimeLabel, 14), "Time Progress:");
    EXPECT_EQ(CellAt(kTimeLabel).fg, plat::LIGHTMAGENTA);
    EXPECT_EQ(Text(kTimeSeconds, 4), Padded(SECONDI, 3) + "\"");
    EXPECT_EQ(CellAt(kTimeSeconds.right(2)).fg, plat::LIGHTGRAY);
  }
}

TEST_F(SearchTest, TheRootIgnoresTheTimeLimit) {
  const Position p = RandomPositions(701, 1, 20, 20)[0];
  Load(p);
  LIMITE = 1;
  tb.onClockRead = [](plat::ScriptedBackend& b) { b.advanceMs(5000); };
  BYTE x = 0, y = 0;
  Think(p.toMove, 1, x, y);
  tb.onClockRead = nullptr;
  EXPECT_FALSE(stopped);
  EXPECT_EQ(SECONDI, 1);
}

// The root's board display: a triple bar on the square being searched, then its
// score; the best in white, the others yellow (exact) or green (bounds).
TEST_F(SearchTest, CandidateScoresOnTheBoard) {
  std::vector<Position> small;
  for (const Position& p : RandomPositions(800, 60, 14, 30)) {
    Load(p);
    const int n = static_cast<int>(LegalMoves(p.toMove).size());
    if (n >= 4 && n <= 7) small.push_back(p);
  }
  ASSERT_GE(small.size(), 2u);
  SHOWPUNT = true;
  for (bool cut : {false, true})
    for (const Position& p : {small[0], small[1]}) {
      SCOPED_TRACE(cut);
      plat::ResetConsole();
      Load(p);
      GIOCATORE = p.toMove;
      JUMPON = false;
      RefCounts rc;
      const std::vector<SQUARE> moves = LegalMoves(p.toMove);
      const std::vector<int> values = RefRootValues(p.toMove, 2, rc);
      const std::vector<int> order = SortedOrder(p.toMove);
      TOT = CONTATOT();
      JUMPON = cut;
      // At each clock reading (one per node) note the squares showing the bar.
      std::vector<std::vector<SQUARE>> bars;
      tb.onClockRead = [&](plat::ScriptedBackend&) {
        std::vector<SQUARE> now;
        for (SQUARE m : moves) {
          const plat::Cell& c = CellAt(MiddleTop(m.X, m.Y));
          if (c.ch == 240 && c.fg == plat::LIGHTGREEN && c.bg == plat::GREEN) now.push_back(m);
        }
        bars.push_back(now);
      };
      BYTE x = 0, y = 0;
      const INTEGER result = Think(p.toMove, 2, x, y);
      tb.onClockRead = nullptr;
      // Readings: the caller's clock start, the root, then one child per move.
      ASSERT_EQ(bars.size(), moves.size() + 2);
      EXPECT_TRUE(bars[1].empty());
      for (std::size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(bars[k + 2].size(), 1u);
        EXPECT_EQ(bars[k + 2][0], moves[order[k]]);
      }
      // Final colours: white for the best, yellow for an earlier best and (without
      // the cut-off) for every exact score, green for bounds.
      int best = -32000, lastBest = -1;
      std::vector<bool> wasBest(moves.size());
      for (int i : order)
        if (values[i] > best) {
          best = values[i];
          wasBest[i] = true;
          lastBest = i;
        }
      EXPECT_EQ(result, -best);
      for (int i : order) {
        SCOPED_TRACE(i);
        const plat::Cell& cell = ScoreCell(moves[i]);
        EXPECT_EQ(cell.bg, plat::GREEN);
        if (i == lastBest) {
          EXPECT_EQ(cell.fg, plat::WHITE);
          EXPECT_EQ(ScoreField(moves[i]), Padded(best, 5));
        } else if (!cut || wasBest[i]) {
          EXPECT_EQ(cell.fg, plat::YELLOW);
          EXPECT_EQ(ScoreField(moves[i]), Padded(values[i], 5));
        } else {
          EXPECT_EQ(cell.fg, plat::LIGHTGREEN);
        }
      }
      EXPECT_EQ(Text(kThoughtLabel, 17), "Thought Progress:");
      EXPECT_EQ(CellAt(kThoughtLabel).fg, plat::LIGHTMAGENTA);
      EXPECT_EQ(Text(kValueLabel, 4), "Best");
      EXPECT_EQ(CellAt(kValueLabel).fg, plat::LIGHTMAGENTA);
      EXPECT_EQ(Text(kThoughtPercent, 4), "100%");
      EXPECT_EQ(CellAt(kThoughtPercent).fg, plat::LIGHTRED);
      EXPECT_EQ(Text(kBestValue, 4 + std::max<int>(3, Padded(best, 0).size()) + 3),
                "    " + Padded(best, 3) + "   ");
      EXPECT_EQ(plat::CellAt(64, 33).fg, plat::LIGHTCYAN);
      EXPECT_EQ(plat::CurrentBackground(), plat::BLACK);
    }
}

TEST_F(SearchTest, NoBoardOutputWithoutTheOption) {
  const Position p = RandomPositions(801, 1, 20, 20)[0];
  Load(p);
  BYTE x = 0, y = 0;
  Think(p.toMove, 2, x, y);
  for (int row = 1; row <= 44; ++row)
    for (int col = 1; col <= 50; ++col) ASSERT_EQ(plat::CellAt(col, row).ch, ' ') << col << "," << row;
}

}  // namespace
}  // namespace takro

namespace takro {
namespace {

// Without a watcher the engine shows nothing, sounds nothing, reads no key and is
// never stopped; it visits exactly the positions it visits when watched.
TEST_F(SearchTest, TheQuietEngineShowsNothingAndNeverStops) {
  const Position p = RandomPositions(900, 1, 24, 24)[0];
  Load(p);
  SHOWPUNT = true;
  LIMITE = 1;
  BYTE x = 0, y = 0;
  const INTEGER watched = Think(p.toMove, 4, x, y);
  const std::uint64_t nodes = STATS.nodes;
  const SQUARE chosen{x, y};
  plat::ResetConsole();
  tb.speakerLog.clear();
  tb.key(plat::KEY_ESC);
  tb.onClockRead = [](plat::ScriptedBackend& b) { b.advanceMs(5000); };
  ThinkingReport quiet;
  Watch(quiet);
  EXPECT_EQ(Think(p.toMove, 4, x, y), watched);
  tb.onClockRead = nullptr;
  EXPECT_EQ((SQUARE{x, y}), chosen);
  EXPECT_EQ(STATS.nodes, nodes);
  EXPECT_FALSE(stopped);
  EXPECT_EQ(SECONDI, 0);
  EXPECT_EQ(tb.scriptLeft(), 1u);  // the Esc is still waiting
  EXPECT_TRUE(tb.speakerLog.empty());
  for (int row = 1; row <= 50; ++row) EXPECT_EQ(Text(1, row, 80), std::string(80, ' ')) << row;
}

// A clock that runs on its own is read, with the keyboard, at the root and then
// once in 256 inner nodes; the seconds, the time limit and Esc still work.
class RealClockBackend : public plat::ScriptedBackend {
 public:
  bool timePassesUnread() const override { return true; }
};

TEST_F(SearchTest, ARealClockIsReadOnceIn256InnerNodes) {
  RealClockBackend rt;
  plat::UseBackend(&rt);
  const Position p = RandomPositions(901, 1, 24, 24)[0];
  Load(p);
  long reads = 0;
  rt.onClockRead = [&](plat::ScriptedBackend& b) {
    ++reads;
    b.advanceMs(1000);
  };
  BYTE x = 0, y = 0;
  Think(p.toMove, 5, x, y);
  const std::uint64_t full = STATS.nodes;
  ASSERT_GT(full, 2000u);
  // The caller's clock start, the root, then every 256th inner node.
  EXPECT_EQ(reads, 2 + static_cast<long>((full - 1) / 256));
  EXPECT_EQ(SECONDI, reads - 1);
  EXPECT_FALSE(stopped);

  LIMITE = 3;
  Think(p.toMove, 5, x, y);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(SECONDI, 4);
  EXPECT_LT(STATS.nodes, full);
  LIMITE = 0;

  rt.onClockRead = nullptr;
  rt.after(3).key(plat::KEY_ESC);
  Think(p.toMove, 5, x, y);
  EXPECT_TRUE(stopped);
  EXPECT_LT(STATS.nodes, 256u * 5);
  EXPECT_TRUE(rt.scriptEmpty());
  plat::UseBackend(&tb);
}

}  // namespace
}  // namespace takro
