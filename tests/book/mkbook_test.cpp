/*
 * Tests the making of the opening book stage by stage, then the finished file. LEGGIAPERTURE
 * parses the text list into lines of moves, RACCOGLIPOSIZIONI plays them out and gathers positions
 * with their continuations, SCEGLIRISPOSTE picks replies by score, and RIEMPIAPERTURE fills the
 * table. FAIAPERTURE goes from text to table in one call and CODIFICAAPERTURE gives the bytes of
 * the file. The last tests check the committed book's layout, look positions up in it through
 * INITAPERT and ISINLIB, and rebuild it from the list to compare every byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/mkbook.h"
#include "book_helpers.h"
#include "comp/comp.h"
#include "funzs/funzs.h"
#include "platform/files.h"

namespace takro {
namespace {

using testing::BookTest;
using testing::GameTest;

const std::string kCommittedBook = std::string(TAKRO_SOURCE_DIR) + "/data/TAKRO.APE";
const std::string kOpeningList = std::string(TAKRO_SOURCE_DIR) + "/data/openings.txt";

// Reads at most 1 MiB. A file that can't be read gives an empty vector instead of an error, so the
// callers check the size or the contents that follow from it.
std::vector<unsigned char> ReadAll(const std::string& name) {
  std::vector<unsigned char> bytes(1 << 20);
  auto got = plat::ReadFileStart(name, bytes.data(), bytes.size());
  bytes.resize(got ? *got : 0);
  return bytes;
}

CAMPOTYPE AfterFirstMove(BYTE x, BYTE y) {
  CAMPOTYPE b;
  INITCAMPO(b);
  METTIPEDINA(x, y, BLACK, b);
  return b;
}

bool Same(SQUARE a, SQUARE b) { return a.X == b.X && a.Y == b.Y; }

// ---- Reading the list ----

TEST(MkBookList, ReadsMovesAndNamesSkippingCommentsAndBlankLines) {
  std::vector<OPENINGLINE> lines;
  std::string error;
  ASSERT_TRUE(LEGGIAPERTURE("# header\n\nc4c3\tDiagonal Opening\r\nC4E3F4\tUpper case\n", lines, error))
      << error;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].NOME, "Diagonal Opening");
  EXPECT_EQ(lines[0].RIGA, 3);
  ASSERT_EQ(lines[0].MOSSE.size(), 2u);
  EXPECT_TRUE(Same(lines[0].MOSSE[0], SQUARE{3, 4}));
  EXPECT_TRUE(Same(lines[0].MOSSE[1], SQUARE{3, 3}));
  ASSERT_EQ(lines[1].MOSSE.size(), 3u);
  EXPECT_TRUE(Same(lines[1].MOSSE[2], SQUARE{6, 4}));
}

TEST(MkBookList, RejectsMalformedLinesNamingTheLine) {
  // The good line placed before each bad one makes the expected number 2, so an error that always
  // named the first line would fail.
  const char* cases[] = {"c4c\tOdd", "c4i3\tColumn off the board", "c4c9\tRow off the board",
                         "c4c0\tRow zero", "\tNo moves", "c4 c3\tBlank inside"};
  for (const char* bad : cases) {
    std::vector<OPENINGLINE> lines;
    std::string error;
    EXPECT_FALSE(LEGGIAPERTURE(std::string("c4c3\tFine\n") + bad + "\n", lines, error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << bad << ": " << error;
  }
}

TEST(MkBookList, ListWithoutPositionsGivesNoBook) {
  // Static storage keeps the table off the stack. The last text fails because a position needs a
  // continuation to be gathered, and nothing follows c4.
  static APERTURETYPE table;
  for (const char* text : {"", "# only a header\n", "c4\tFirst move alone\n"}) {
    std::string error;
    EXPECT_FALSE(FAIAPERTURE(text, table, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// ---- The four orientations ----

TEST(MkBookMaps, ImageIsFoundByTheLookupsComparisonAndMovesFollowIt) {
  const CAMPOTYPE b = AfterFirstMove(3, 4);
  // The order of this array ties the map number m of GIRACAMPO and GIRAMOSSA to the comparison
  // that the lookup uses. If the two disagreed, a stored reply would be turned onto the wrong
  // square.
  BOOLEAN (*const eq[4])(const CAMPOTYPE&, const CAMPOTYPE&) = {EQ, EQ90, EQ180, EQ270};
  for (int m = 0; m < 4; ++m) {
    const CAMPOTYPE image = GIRACAMPO(b, m);
    EXPECT_TRUE(eq[m](b, image)) << m;
    for (BYTE X = 1; X <= 8; ++X)
      for (BYTE Y = 1; Y <= 8; ++Y) {
        // A square and its image must hold the same disc and be equally legal for White. All 64
        // squares are compared, so illegal squares must stay illegal too.
        SQUARE s = GIRAMOSSA(SQUARE{X, Y}, m);
        EXPECT_EQ(image(s.X, s.Y), b(X, Y));
        EXPECT_EQ(ISLEGALMOSSA(X, Y, WHITE, b), ISLEGALMOSSA(s.X, s.Y, WHITE, image));
      }
  }
  // The stored orientation does not depend on the orientation the position was met in.
  for (int m = 0; m < 4; ++m) {
    // Whichever of the four boards comes in, turning it by its own MAPPACANONICA must end at the
    // same board; merging positions from different lines depends on this.
    const CAMPOTYPE turned = GIRACAMPO(b, m);
    EXPECT_EQ(GIRACAMPO(turned, MAPPACANONICA(turned)), GIRACAMPO(b, MAPPACANONICA(b))) << m;
  }
}

// ---- Gathering the positions ----

std::vector<BOOKPOS> Collect(const char* text) {
  // Runs the parsing and gathering stages on a list that is expected to be valid. A failure is
  // recorded with its error text but does not stop the caller, which then sees whatever was
  // gathered.
  std::vector<OPENINGLINE> lines;
  std::vector<BOOKPOS> out;
  std::string error;
  EXPECT_TRUE(LEGGIAPERTURE(text, lines, error)) << error;
  EXPECT_TRUE(RACCOGLIPOSIZIONI(lines, out, error)) << error;
  return out;
}

TEST(MkBookCollect, OnePositionPerOrientationWithTheRepliesOfAllLines) {
  // c4c3, d3c3 and f5f6 are one line seen in three orientations; c4e3 adds a reply.
  const auto pos = Collect("c4c3\ta\nd3c3\tb\nf5f6\tc\nc4e3\td\n");
  ASSERT_EQ(pos.size(), 1u);
  const BOOKPOS& p = pos[0];
  EXPECT_EQ(p.QPEDINE, 5);
  EXPECT_EQ(p.G, WHITE);
  EXPECT_EQ(CONTATOT(p.C), 5);
  // The expected board and replies are turned by the same map m, since the stored position need
  // not be in the orientation that was played. The continuation c3 is met three times but kept
  // once, and e3 follows it in the order of the lines.
  const int m = MAPPACANONICA(AfterFirstMove(3, 4));
  EXPECT_EQ(p.C, GIRACAMPO(AfterFirstMove(3, 4), m));
  ASSERT_EQ(p.SEGUITI.size(), 2u);
  EXPECT_TRUE(Same(p.SEGUITI[0], GIRAMOSSA(SQUARE{3, 3}, m)));
  EXPECT_TRUE(Same(p.SEGUITI[1], GIRAMOSSA(SQUARE{5, 3}, m)));
}

TEST(MkBookCollect, KeepsOnlyPositionsFromFiveToNineteenDiscsInBookOrder) {
  // The F.A.T. Draw runs to 25 discs; the positions from 5 to 19 discs have a continuation.
  const auto pos = Collect("c4e3f6e6f5c5c3c6d3d2e2b3c1c2b4a3a5b5a6a4a2\tlong\nc4c3\tshort\n");
  // The long line has 21 moves, so its positions run from 5 to 25 discs. Those from 5 to 19 make
  // 15, and the short line adds no position of its own, just a second continuation after c4.
  ASSERT_EQ(pos.size(), 15u);
  for (std::size_t i = 0; i < pos.size(); ++i) {
    EXPECT_EQ(pos[i].QPEDINE, 5 + i);
    EXPECT_EQ(pos[i].G, i % 2 == 0 ? WHITE : BLACK);
  }
  EXPECT_EQ(pos[0].SEGUITI.size(), 2u) << "c3 and e3 after c4";
}

TEST(MkBookCollect, SideWithoutAMovePassesAndTheOtherMovesAgain) {
  // After these eight moves Black has no move: White plays c5, then Black e6.
  const auto pos = Collect("f5f6d3g5h5h4g7h6c5e6\tpass\n");
  // Four opening discs and eight moves make 12. With strict alternation Black would move at an
  // even count, so White here shows that the pass was recognised.
  auto it = std::find_if(pos.begin(), pos.end(), [](const BOOKPOS& p) { return p.QPEDINE == 12; });
  ASSERT_NE(it, pos.end());
  EXPECT_EQ(it->G, WHITE);
  EXPECT_FALSE(CISONOMOSSE(BLACK, it->C));
  ASSERT_EQ(it->SEGUITI.size(), 1u);
  EXPECT_TRUE(ISLEGALMOSSA(it->SEGUITI[0].X, it->SEGUITI[0].Y, WHITE, it->C));
  // The last position kept is the one after c5, because e6 still continues from it. The position
  // after e6 has no continuation and is left out.
  EXPECT_EQ(pos.back().QPEDINE, 13);
  EXPECT_EQ(pos.back().G, BLACK);
}

TEST(MkBookCollect, IllegalMoveIsRefusedNamingLineAndMove) {
  std::vector<OPENINGLINE> lines;
  std::vector<BOOKPOS> out;
  std::string error;
  // Parsing succeeds because it checks the form of the moves, not their legality. The second c3
  // falls on an occupied square, which shows only when the line is played out.
  ASSERT_TRUE(LEGGIAPERTURE("c4c3\tfine\nc4c3c3\ttwice\n", lines, error));
  EXPECT_FALSE(RACCOGLIPOSIZIONI(lines, out, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_NE(error.find("move 3 (c3)"), std::string::npos) << error;
}

// ---- Choosing the replies ----

TEST(MkBookReplies, MarginOrderAndLimit) {
  BOOKPOS p;
  p.C = AfterFirstMove(3, 4);
  p.G = WHITE;
  p.QPEDINE = 5;
  // White's three legal moves here: (3,3), (3,5), (5,3).
  struct Case {
    const char* what;
    // The scores cover every legal move, while seguiti holds the continuations found in the lines.
    // A reply must be in both, and the margin of 150 is measured from the best score of all the
    // legal moves.
    std::vector<BOOKREPLY> scores;
    std::vector<SQUARE> seguiti;
    std::vector<SQUARE> expected;
  };
  // In the second case the best score is 40, so the limit is -110: that move stays and -111 goes.
  // In the third the best is 500 at (3,5), which no line plays; the limit is still 350, so 360
  // stays and 0 goes.
  const std::vector<Case> cases = {
      {"best first",
       {{{3, 3}, -10}, {{3, 5}, 40}, {{5, 3}, 0}},
       {{3, 3}, {3, 5}, {5, 3}},
       {{3, 5}, {5, 3}, {3, 3}}},
      {"exactly 150 below the best is kept, 151 is not",
       {{{3, 3}, -110}, {{3, 5}, 40}, {{5, 3}, -111}},
       {{3, 3}, {5, 3}},
       {{3, 3}}},
      {"the best move counts even when no line plays it",
       {{{3, 3}, 0}, {{3, 5}, 500}, {{5, 3}, 360}},
       {{3, 3}, {5, 3}},
       {{5, 3}}},
      {"ties in board order",
       {{{3, 3}, 7}, {{3, 5}, 7}, {{5, 3}, 7}},
       {{5, 3}, {3, 5}, {3, 3}},
       {{3, 3}, {3, 5}, {5, 3}}},
      {"a continuation that is not legal here is dropped",
       {{{3, 3}, 7}, {{3, 5}, 7}, {{5, 3}, 7}},
       {{6, 4}, {4, 4}, {3, 5}},
       {{3, 5}}},
  };
  for (const Case& c : cases) {
    p.SEGUITI = c.seguiti;
    const auto got = SCEGLIRISPOSTE(p, c.scores);
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(Same(got[i].S, c.expected[i])) << c.what << " #" << i;
  }
}

TEST(MkBookReplies, AtMostFive) {
  // White discs surround a single Black one at (4,4), so Black can capture in all eight
  // directions, landing two squares away from the centre.
  const char* rows[8] = {"........", "........", "..OOO...", "..OXO...",
                         "..OOO...", "........", "........", "........"};
  BOOKPOS p;
  p.C = testing::Board(rows);
  p.G = BLACK;
  std::vector<BOOKREPLY> scores;
  for (BYTE X = 1; X <= 8; ++X)
    for (BYTE Y = 1; Y <= 8; ++Y)
      if (p.C(X, Y) == EMPTY && ISLEGALMOSSA(X, Y, BLACK, p.C)) {
        // X * 8 + Y gives each move its own score, from 18 at (2,2) to 54 at (6,6). That spread is
        // within the margin, so the limit of five is what drops moves. The loop meets the moves in
        // rising order, which makes the last one the best.
        scores.push_back({{X, Y}, static_cast<INTEGER>(X * 8 + Y)});
        p.SEGUITI.push_back({X, Y});
      }
  ASSERT_EQ(scores.size(), 8u);
  const auto got = SCEGLIRISPOSTE(p, scores);
  ASSERT_EQ(got.size(), 5u);
  for (std::size_t i = 1; i < got.size(); ++i) EXPECT_GT(got[i - 1].PTS, got[i].PTS);
  EXPECT_EQ(got[0].PTS, scores.back().PTS);
}

// Every legal move of the side to move, all rated alike.
std::vector<BOOKREPLY> AllLegalAlike(const CAMPOTYPE& b, BYTE g) {
  std::vector<BOOKREPLY> out;
  for (BYTE X = 1; X <= 8; ++X)
    for (BYTE Y = 1; Y <= 8; ++Y)
      if (b(X, Y) == EMPTY && ISLEGALMOSSA(X, Y, g, b)) out.push_back({{X, Y}, 0});
  return out;
}

TEST(MkBookTable, SkipsPositionsWithoutRepliesAndStopsWhenFull) {
  // Every position one to four moves deep, in that order; every third one has no line
  // continuing from it and so nothing to store.
  std::vector<BOOKPOS> positions;
  std::vector<std::pair<CAMPOTYPE, BYTE>> layer(1);
  INITCAMPO(layer[0].first);
  layer[0].second = BLACK;
  for (int depth = 1; depth <= 4; ++depth) {
    std::vector<std::pair<CAMPOTYPE, BYTE>> next;
    for (const auto& [b, g] : layer)
      for (const BOOKREPLY& r : AllLegalAlike(b, g)) {
        CAMPOTYPE nb = b;
        METTIPEDINA(r.S.X, r.S.Y, g, nb);
        // 3 - g hands the turn to the other colour.
        next.push_back({nb, static_cast<BYTE>(3 - g)});
      }
    for (const auto& [b, g] : next) {
      BOOKPOS p;
      p.C = b;
      p.G = g;
      p.QPEDINE = CONTATOT(b);
      // Positions at indices 0, 3, 6 and so on get no continuations. The counter runs on across
      // the depths, so the gaps do not start afresh with each layer.
      if (positions.size() % 3 != 0)
        for (const BOOKREPLY& r : AllLegalAlike(b, g)) p.SEGUITI.push_back(r.S);
      positions.push_back(p);
    }
    layer = next;
  }
  // Positions reached by different move orders or in different orientations are not merged, so
  // these are the plain numbers of move sequences. Of the 316 positions, 106 have no
  // continuations, which leaves 210 to store.
  ASSERT_EQ(positions.size(), 4u + 12u + 56u + 244u);
  static APERTURETYPE table;
  RIEMPIAPERTURE(positions, table, AllLegalAlike);
  // k walks the list while w walks the table, passing over the positions without continuations:
  // entries 1, 2 and 3 must come from positions 1, 2 and 4. After the loop k is one past the last
  // position used.
  std::size_t k = 0;
  for (int w = 1; w <= MAXAPERT; ++w, ++k) {
    while (positions[k].SEGUITI.empty()) ++k;
    ASSERT_EQ(table[w].C, positions[k].C) << w;
    EXPECT_EQ(table[w].QPEDINE, positions[k].QPEDINE) << w;
    EXPECT_EQ(table[w].QRISP, std::min<std::size_t>(5, positions[k].SEGUITI.size())) << w;
    EXPECT_TRUE(Same(SQUARE{table[w].X[1], table[w].Y[1]}, positions[k].SEGUITI[0])) << w;
  }
  EXPECT_LT(k, positions.size()) << "the list holds more than the table";
}

// ---- The engine's scores ----

using MkBookScores = GameTest;

TEST_F(MkBookScores, BestMoveScoreIsTheFullLevelSevenSearchValue) {
  // Black to move after c4 c3: every move is rated, and the best of them is what a
  // complete level-7 search with the book's evaluator gets at the root.
  CAMPOTYPE b = AfterFirstMove(3, 4);
  METTIPEDINA(3, 3, WHITE, b);
  // C is the shared board of the game; rating positions for the book must leave it as it was.
  const CAMPOTYPE before = C;
  const auto scores = VALUTAMOSSE(b, BLACK);
  ASSERT_EQ(scores.size(), static_cast<std::size_t>(QUANTEMOSSE(BLACK, b)));
  EXPECT_EQ(C, before) << "the game's board is not used";
  int best = -32000;
  for (const BOOKREPLY& r : scores) best = std::max<int>(best, r.PTS);

  // The same search as the book's, as the engine answers it for any caller.
  Engine engine;
  // Randomness and the cut-off are turned off so that the answer can be repeated and compared
  // exactly with the scores from VALUTAMOSSE.
  const auto search = [&](const CAMPOTYPE& board, BYTE toMove, int level) {
    EngineRequest request = EngineRequest::OnBoard(board, toMove);
    request.method = Method::Search;
    request.evaluator = BOOKALGORITMO;
    request.randomInfluence = 0;
    request.level = level;
    request.cutOff = false;
    return engine.Think(request);
  };
  const EngineResult full = search(b, BLACK, BOOKLIVELLO);
  EXPECT_EQ(full.value, best);
  // The engine numbers squares from 0 with eight to a column, so 20 becomes X = 20 / 8 + 1 = 3 and
  // Y = 20 % 8 + 1 = 5.
  const BYTE X = static_cast<BYTE>(full.move / 8 + 1), Y = static_cast<BYTE>(full.move % 8 + 1);
  auto chosen = std::find_if(scores.begin(), scores.end(),
                             [&](const BOOKREPLY& r) { return r.S.X == X && r.S.Y == Y; });
  ASSERT_NE(chosen, scores.end());
  EXPECT_EQ(chosen->PTS, best);
  // Each move's score is exact, as the complete search gets it for the answer.
  for (const BOOKREPLY& r : scores) {
    CAMPOTYPE after = b;
    METTIPEDINA(r.S.X, r.S.Y, BLACK, after);
    // After Black's move the search runs for White, so its value is negated to give Black's view.
    // The move already used one level, hence BOOKLIVELLO - 1.
    EXPECT_EQ(-search(after, WHITE, BOOKLIVELLO - 1).value, r.PTS) << int(r.S.X) << "," << int(r.S.Y);
  }
  // Not every move is as good: the margin has something to cut.
  EXPECT_TRUE(std::any_of(scores.begin(), scores.end(),
                          [&](const BOOKREPLY& r) { return r.PTS != best; }));
}

// ---- The committed book ----

struct Entry {
  CAMPOTYPE c;
  // Replies count from 0 here, unlike the table AP, whose slots start at 1.
  SQUARE r[5];
  int qrisp, qpedine;
};

// Decodes the bytes directly instead of going through INITAPERT, so the file's layout is checked
// independently of the program's reader. The caller must have checked the size first, because
// MAXAPERT entries are read without a bounds check.
std::vector<Entry> DecodeBook(const std::vector<unsigned char>& bytes) {
  std::vector<Entry> out;
  for (int w = 0; w < MAXAPERT; ++w) {
    const unsigned char* p = bytes.data() + APE_ENTRY_SIZE * w;
    Entry e{};
    for (int i = 0; i < 64; ++i) e.c.b[i] = p[i];
    // The five columns are stored together from byte 64 and the five rows from byte 69, so the
    // parts of one reply are five bytes apart.
    for (int n = 0; n < 5; ++n) e.r[n] = SQUARE{p[64 + n], p[69 + n]};
    e.qrisp = p[74];
    e.qpedine = p[75];
    out.push_back(e);
  }
  return out;
}

TEST(MkBookFile, CommittedBookIsWellFormed) {
  const auto bytes = ReadAll(kCommittedBook);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(APE_FILE_SIZE));
  const auto book = DecodeBook(bytes);
  int occupied = 0;
  for (int w = 0; w < MAXAPERT; ++w) {
    const Entry& e = book[w];
    const unsigned char* p = bytes.data() + APE_ENTRY_SIZE * w;
    if (e.qpedine == 0) {
      // A disc count of zero marks a free entry, and then the rest of its bytes must be zero as
      // well.
      EXPECT_TRUE(std::all_of(p, p + APE_ENTRY_SIZE, [](unsigned char v) { return v == 0; })) << w;
      continue;
    }
    // occupied falls behind w at the first free entry, so any full entry after a gap fails here.
    ASSERT_EQ(occupied, w) << "occupied entries come first";
    ++occupied;
    EXPECT_EQ(e.qpedine, CONTATOT(e.c)) << w;
    EXPECT_GE(e.qpedine, 5) << w;
    EXPECT_LE(e.qpedine, MAXPEDAPERT) << w;
    ASSERT_GE(e.qrisp, 1) << w;
    ASSERT_LE(e.qrisp, 5) << w;
    EXPECT_TRUE(std::all_of(p, p + 64, [](unsigned char v) { return v <= 2; })) << w;
    // No line of the list passes this early, so the side to move follows the disc count.
    const BYTE g = e.qpedine % 2 == 1 ? WHITE : BLACK;
    std::set<int> seen;
    for (int n = 0; n < 5; ++n) {
      const SQUARE s = e.r[n];
      if (n >= e.qrisp) {
        EXPECT_TRUE(s.X == 0 && s.Y == 0) << w << " slot " << n;
        continue;
      }
      ASSERT_TRUE(s.X >= 1 && s.X <= 8 && s.Y >= 1 && s.Y <= 8) << w;
      EXPECT_EQ(e.c(s.X, s.Y), EMPTY) << w;
      EXPECT_TRUE(ISLEGALMOSSA(s.X, s.Y, g, e.c)) << w << " reply " << n;
      // The key 8 * X + Y is different for every square of the board, so a failed insert means the
      // same reply twice.
      EXPECT_TRUE(seen.insert(8 * s.X + s.Y).second) << w << " repeats a reply";
    }
    if (w > 0 && book[w - 1].qpedine != 0) {
      const Entry& prev = book[w - 1];
      // The order is strict, so two neighbours can't be identical. Boards that differ only in
      // orientation can still pass, which is why the pairs are compared below.
      EXPECT_TRUE(prev.qpedine < e.qpedine || (prev.qpedine == e.qpedine && prev.c.b < e.c.b))
          << "entries ordered by disc count, then board: " << w;
    }
  }
  EXPECT_GT(occupied, 100);
  for (int i = 0; i < occupied; ++i)
    for (int j = i + 1; j < occupied; ++j) {
      const CAMPOTYPE& a = book[i].c;
      const CAMPOTYPE& b = book[j].c;
      EXPECT_FALSE(EQ(a, b) || EQ90(a, b) || EQ180(a, b) || EQ270(a, b))
          << "entries " << i << " and " << j << " are one position";
    }
}

using MkBookLookup = BookTest;

TEST_F(MkBookLookup, EachFirstMoveFindsAReplyOfTheBookTurnedOntoTheBoard) {
  // INITAPERT reads APE_FILE_NAME, so the committed bytes are written under that name before it is
  // called.
  WriteBytes(APE_FILE_NAME, ReadAll(kCommittedBook));
  INITAPERT();
  ASSERT_GT(QUANTEAPERTURE, 0);
  // The entry after c4 as stored, and the map that turns it onto each first move.
  const CAMPOTYPE c4 = AfterFirstMove(3, 4);
  // Entries count from 1, so 0 can stand for not found and also keeps the loop going until the
  // first match.
  int w = 0;
  for (int i = 1; i <= QUANTEAPERTURE && !w; ++i)
    if (AP[i].QPEDINE == 5 && (EQ(c4, AP[i].C) || EQ90(c4, AP[i].C) || EQ180(c4, AP[i].C) ||
                               EQ270(c4, AP[i].C)))
      w = i;
  ASSERT_NE(w, 0) << "the position after the first move is in the book";
  struct First {
    BYTE x, y;
  };
  for (First f : {First{3, 4}, First{4, 3}, First{5, 6}, First{6, 5}}) {
    const CAMPOTYPE b = AfterFirstMove(f.x, f.y);
    // m is the map that turns the board in play onto the stored one. It also brings the stored
    // reply back, because each of the four maps undoes itself: swapping x and y twice, for
    // instance, returns (3,4) to (3,4).
    int m = 0;
    while (!(GIRACAMPO(b, m) == AP[w].C)) ASSERT_LT(++m, 4);
    // An entry may hold several replies and the lookup draws one, so it is repeated, and each
    // answer need only be one of those listed.
    for (int draw = 0; draw < 8; ++draw) {
      TOT = CONTATOT(b);
      BYTE X = 0, Y = 0;
      ASSERT_EQ(ISINLIB(b, X, Y), _OPEN) << int(f.x) << "," << int(f.y);
      bool listed = false;
      for (int n = 1; n <= AP[w].QRISP; ++n)
        listed |= Same(GIRAMOSSA(SQUARE{AP[w].X[n], AP[w].Y[n]}, m), SQUARE{X, Y});
      EXPECT_TRUE(listed) << int(f.x) << "," << int(f.y) << " -> " << int(X) << "," << int(Y);
      EXPECT_TRUE(ISLEGALMOSSA(X, Y, WHITE, b));
    }
  }
}

#if defined(__SANITIZE_ADDRESS__)
#define TAKRO_MKBOOK_SLOW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// This check is nested because a preprocessor without __has_feature could not parse the call, even
// behind a defined() test in the same condition.
#define TAKRO_MKBOOK_SLOW 1
#endif
#endif

using MkBookRebuild = GameTest;

TEST_F(MkBookRebuild, CommittedBookIsWhatTheListGives) {
#ifdef TAKRO_MKBOOK_SLOW
  GTEST_SKIP() << "rating every position takes too long under AddressSanitizer";
#else
  const auto list = ReadAll(kOpeningList);
  ASSERT_FALSE(list.empty());
  static APERTURETYPE table;
  std::string error;
  // The whole chain runs again with the current rules, so a change to the list, the scores, the
  // choice of replies or their order that alters a byte makes this test fail until the committed
  // book is made again.
  ASSERT_TRUE(FAIAPERTURE(std::string(list.begin(), list.end()), table, error)) << error;
  const auto fresh = CODIFICAAPERTURE(table);
  const auto committed = ReadAll(kCommittedBook);
  ASSERT_EQ(committed.size(), fresh.size());
  // The message turns the byte offset into an entry number counted from 1, as in the table.
  for (std::size_t i = 0; i < fresh.size(); ++i)
    ASSERT_EQ(int(committed[i]), int(fresh[i])) << "byte " << i << " (entry " << i / APE_ENTRY_SIZE + 1
                                                << ")";
#endif
}

}  // namespace
}  // namespace takro
