#include <gtest/gtest.h>

#include "engine/nboard.h"
#include "engine/protocol_fixture.h"
#include "platform/game_folder.h"
#include "records/ggf.h"
#include "records/move_list.h"

namespace takro::engine {
namespace {

using testing::GgfOf;
using testing::Matching;
using testing::Quick;
using testing::ScriptedIo;

class NBoardTest : public ::testing::Test {
 protected:
  void SetUp() override { StartEngine(); }
  ScriptedIo io;
  NBoardProtocol protocol{io.io(), Quick()};
  std::vector<std::string> Say(const std::string& line) {
    EXPECT_TRUE(protocol.Handle(line)) << line;
    return io.take();
  }
};

// The square of an "=== F5/eval/time" answer, -2 if the line is no such answer.
int Answered(const std::string& line) {
  std::smatch m;
  if (!std::regex_match(line, m, std::regex("=== ([A-H][1-8]|PA)/(-?[0-9]+\\.[0-9][0-9])/([0-9]+\\.[0-9][0-9])")))
    return -2;
  return m[1] == "PA" ? PASS_SQUARE : SquareOfName(m[1].str());
}

// Every command as the GUI sends them, answered as the protocol asks.
TEST_F(NBoardTest, EveryCommandAnswered) {
  EXPECT_EQ(Say("nboard 2"), std::vector<std::string>{"set myname TAKRO"});
  EXPECT_TRUE(Say("set depth 4").empty());
  EXPECT_TRUE(Say("set contempt 100").empty());
  EXPECT_TRUE(Say("set game " + GgfOf("f5d6c3")).empty());
  EXPECT_EQ(protocol.game().moves.size(), 3u);
  EXPECT_TRUE(Say("move d3/0.50/1.2").empty());
  EXPECT_EQ(protocol.game().moves.back().eval, "0.50");
  EXPECT_EQ(protocol.game().moves.back().time, "1.2");
  EXPECT_EQ(Say("ping 17"), std::vector<std::string>{"pong 17"});

  // go names a legal move of the side to move and does not make it.
  const std::vector<std::string> go = Say("go");
  ASSERT_FALSE(go.empty());
  const int square = Answered(go.back());
  EXPECT_TRUE(records::IsLegal(protocol.game().end(), square)) << go.back();
  EXPECT_EQ(protocol.game().moves.size(), 4u);
  EXPECT_EQ(Matching(go, "nodestats [0-9]+ [0-9]+\\.[0-9][0-9]").size(), 1u);
  // The GUI's status line says thinking while it lasts, and no longer.
  EXPECT_EQ(Matching(go, "status .*"), (std::vector<std::string>{"status TAKRO is thinking", "status "}));

  // hint n: n lines, best first, each a legal move valued from the side to move.
  const std::vector<std::string> hint = Matching(Say("hint 3"), "search [A-H][1-8] -?[0-9]+\\.[0-9][0-9] 0 4");
  ASSERT_EQ(hint.size(), 3u);
  double last = 1e9;
  for (const std::string& h : hint) {
    EXPECT_TRUE(records::IsLegal(protocol.game().end(), SquareOfName(h.substr(7, 2)))) << h;
    const double v = std::stod(h.substr(10));
    EXPECT_LE(v, last) << h;
    last = v;
  }
  EXPECT_EQ(Say("learn"), std::vector<std::string>{"learned"});

  // analyze: every position of the game, the last first.
  const std::vector<std::string> analysis = Matching(Say("analyze"), "analysis [0-9]+ -?[0-9]+\\.[0-9][0-9]");
  ASSERT_EQ(analysis.size(), 5u);
  EXPECT_EQ(analysis.front().substr(0, 11), "analysis 4 ");
  EXPECT_EQ(analysis.back().substr(0, 11), "analysis 0 ");
  EXPECT_FALSE(protocol.Handle("quit"));
}

// Lines the protocol does not know, and empty ones, get no answer at all.
TEST_F(NBoardTest, UnknownLinesIgnored) {
  for (const char* line : {"", "   ", "\r", "hello there", "set", "set colour blue", "mode 3", "=== F5"})
    EXPECT_TRUE(Say(line).empty()) << '"' << line << '"';
  EXPECT_EQ(protocol.game().moves.size(), 0u);
}

// Bad input is answered with a status line that names it, and changes nothing.
TEST_F(NBoardTest, BadInputGetsAStatusLine) {
  Say("set game " + GgfOf("f5d6"));
  struct Case {
    std::string line;
    const char* says;
  };
  const Case cases[] = {
      {"set game (;GM[Othello]B[f5]W[f5];)", "status TAKRO cannot read the game: move 2 (W[f5], character 20): f5 is not a legal move for White"},
      {"set game (;GM[Othello]B[f5]", "status TAKRO cannot read the game: the record ends before its closing \";)\""},
      {"set game", "status TAKRO cannot read the game: no game"},
      {"move a1", "status TAKRO: the move a1 cannot be made: a1 is not a legal move for Black"},
      {"move PA", "status TAKRO: the move PA cannot be made: a pass, but Black has a move"},
      {"move z9", "status TAKRO: \"z9\" is not a move (a1 to h8, or PA)"},
      {"move", "status TAKRO: move wants a square, for example move F5"},
      {"set depth 0", "status TAKRO: set depth wants a whole number from 1 to 60, not \"0\""},
      {"set depth deep", "status TAKRO: set depth wants a whole number from 1 to 60, not \"deep\""},
      {"hint", "status TAKRO: hint wants a whole number from 1 to 64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::vector<std::string> said = Say(c.line);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].substr(0, std::string(c.says).size()), c.says) << said[0];
    EXPECT_EQ(protocol.game().moves.size(), 2u);
  }
  // A record cut short by the GUI's line (a newline inside it) is refused whole too.
  EXPECT_EQ(Say("set game (;GM[Othello]BO[8 ---").size(), 1u);
  EXPECT_EQ(protocol.game().moves.size(), 2u);
}

// Passes both ways: the engine answers PA when it has no move, the GUI's PA is
// taken, and a GUI that leaves the pass out gets it made.
TEST_F(NBoardTest, PassesBothWays) {
  Say("set game " + GgfOf(testing::kBlackMustPass));
  const std::vector<std::string> go = Say("go");
  ASSERT_FALSE(go.empty());
  EXPECT_EQ(Answered(go.back()), PASS_SQUARE) << go.back();
  const std::vector<std::string> hint = Say("hint 1");
  EXPECT_EQ(Matching(hint, "search PA -?[0-9.]+ 0 [0-9%]+").size(), 1u);
  EXPECT_TRUE(Say("move PA").empty());
  EXPECT_EQ(protocol.game().end().toMove, WHITE);
  EXPECT_TRUE(Say("move b2").empty());
  EXPECT_EQ(protocol.game().moves.size(), 30u);

  // White's turn without a move; the GUI sends Black's move straight away.
  Say("set game " + GgfOf(testing::kWhiteMustPass));
  ASSERT_EQ(protocol.game().end().toMove, WHITE);
  const std::size_t before = protocol.game().moves.size();
  EXPECT_TRUE(Say("move a4").empty());
  ASSERT_EQ(protocol.game().moves.size(), before + 2);
  EXPECT_EQ(protocol.game().moves[before].square, PASS_SQUARE);
  EXPECT_EQ(protocol.game().moves[before].colour, WHITE);

  // A move refused there leaves the game as it was: the next one comes after one pass.
  Say("set game " + GgfOf(testing::kWhiteMustPass));
  EXPECT_EQ(Say("move h8").size(), 1u);
  EXPECT_TRUE(Say("move a4").empty());
  ASSERT_EQ(protocol.game().moves.size(), before + 2);
  EXPECT_EQ(protocol.game().end(), records::Play(records::Play(records::ReadMoveList(testing::kWhiteMustPass).game.end(),
                                                               PASS_SQUARE),
                                                 SquareOfName("a4")));
}

// Near the end the values are exact: depth 100%, and the solver's own value.
TEST_F(NBoardTest, ExactNearTheEnd) {
  const std::string moves = std::string(testing::kWhiteMustPass).substr(0, 2 * 52);  // 8 empty squares
  Say("set game " + GgfOf(moves));
  const records::Position p = protocol.game().end();
  ASSERT_EQ(records::Empties(p), 8);
  const Found f = SolveExactly(p, {});
  const std::vector<std::string> hint = Matching(Say("hint 1"), "search [A-H][1-8] -?[0-9]+\\.00 0 100%");
  ASSERT_EQ(hint.size(), 1u);
  EXPECT_EQ(std::stoi(hint[0].substr(10)), f.value) << hint[0];
  const std::vector<std::string> go = Say("go");
  ASSERT_FALSE(go.empty());
  EXPECT_EQ(std::stod(go.back().substr(go.back().find('/') + 1)), f.value) << go.back();
}

// With the game's clock in the record, go keeps to the time left whatever the
// depth: with 60 plies asked and two seconds left it still answers a legal move.
// Without a clock the depth rules: that search would not end.
TEST_F(NBoardTest, GoKeepsToTheClock) {
  Say("set depth 60");
  for (const char* ti : {"00:02", "2", "0:00:02", "00:02//02:00"}) {
    SCOPED_TRACE(ti);
    const records::ReadResult r = records::ReadMoveList("f5d6c3");
    ASSERT_TRUE(r.ok());
    records::Game g = r.game;
    g.setField("TI", ti);
    Say("set game " + records::WriteGgf(g));
    const std::vector<std::string> go = Say("go");
    ASSERT_FALSE(go.empty());
    EXPECT_TRUE(records::IsLegal(protocol.game().end(), Answered(go.back()))) << go.back();
  }
}

// A few squares before the exact solve, hint 1 says whether the best move wins,
// draws or loses ("100%W"), as the exact solve would.
TEST_F(NBoardTest, WinLossBeforeTheExactSolve) {
  const std::string moves = std::string(testing::kWhiteMustPass).substr(0, 2 * 48);  // 12 empty squares
  Say("set game " + GgfOf(moves));
  const records::Position p = protocol.game().end();
  ASSERT_EQ(records::Empties(p), 12);
  const std::vector<std::string> hint = Matching(Say("hint 1"), "search [A-H][1-8] (-1|0|1)\\.00 0 100%W");
  ASSERT_EQ(hint.size(), 1u);
  const int exact = SolveExactly(p, {}).value;
  EXPECT_EQ(std::stoi(hint[0].substr(10)), exact > 0 ? 1 : exact < 0 ? -1 : 0) << hint[0];
  // The move named keeps that result.
  const int square = SquareOfName(hint[0].substr(7, 2));
  ASSERT_TRUE(records::IsLegal(p, square));
  if (exact >= 0) {
    const int after = -SolveExactly(records::Play(p, square), {}).value;
    EXPECT_EQ(after > 0 ? 1 : after < 0 ? -1 : 0, exact > 0 ? 1 : 0) << hint[0];
  }
}

// A search stopped by a waiting ping answers nothing: what follows the pong is
// about the new position only.
TEST_F(NBoardTest, StoppedSearchSaysNothing) {
  Say("set game " + GgfOf("f5"));
  io.stop = true;
  for (const char* line : {"go", "hint 2", "analyze"}) {
    SCOPED_TRACE(line);
    const std::vector<std::string> said = Say(line);
    EXPECT_TRUE(Matching(said, "(===|search|analysis) .*").empty());
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "status ");
  }
  io.stop = false;
  EXPECT_EQ(Say("ping 3"), std::vector<std::string>{"pong 3"});
  EXPECT_NE(Answered(Say("go").back()), -2);
}

// A hint line: "search F5 -1.25 0 6" (or "book"), its parts taken apart.
struct HintLine {
  std::string kind;
  int square = -1;
  double discs = 0;
  int depth = 0;
};
bool ReadHint(const std::string& line, HintLine& h) {
  std::smatch m;
  if (!std::regex_match(line, m, std::regex("(search|book) ([A-H][1-8]|PA) (-?[0-9]+\\.[0-9][0-9]) 0 ([0-9]+)")))
    return false;
  h.kind = m[1];
  h.square = m[2] == "PA" ? PASS_SQUARE : SquareOfName(m[2].str());
  h.discs = std::stod(m[3]);
  h.depth = std::stoi(m[4]);
  return true;
}

// A hint deepens: the N best moves at each depth as it ends, shallower first, each
// group after the running node count; the last group the one a single search at
// the depth asked gives.
TEST_F(NBoardTest, HintDeepens) {
  Say("set game " + GgfOf("f5d6c3d3c4"));
  const records::Position p = protocol.game().end();
  struct Case {
    int n, depth;
  };
  for (const Case c : {Case{1, 4}, Case{1, 5}, Case{3, 4}, Case{3, 6}}) {
    SCOPED_TRACE("hint " + std::to_string(c.n) + " at depth " + std::to_string(c.depth));
    Say("set depth " + std::to_string(c.depth));
    const std::vector<std::string> said = Say("hint " + std::to_string(c.n));
    std::vector<std::vector<HintLine>> groups;
    std::uint64_t nodes = 0;
    bool countFirst = false;
    for (const std::string& line : said) {
      SCOPED_TRACE(line);
      if (line.rfind("status", 0) == 0) continue;
      if (line.rfind("nodestats ", 0) == 0) {
        const std::uint64_t now = std::stoull(line.substr(10));
        EXPECT_GE(now, nodes);
        nodes = now;
        countFirst = true;
        continue;
      }
      HintLine h;
      ASSERT_TRUE(ReadHint(line, h));
      EXPECT_EQ(h.kind, "search");
      EXPECT_TRUE(records::IsLegal(p, h.square));
      if (groups.empty() || groups.back().back().depth != h.depth) {
        EXPECT_TRUE(countFirst) << "no node count before the lines of a depth";
        if (!groups.empty()) {
          EXPECT_GT(h.depth, groups.back().back().depth);
        }
        groups.emplace_back();
      } else {
        EXPECT_LE(h.discs, groups.back().back().discs) << "not best first";
      }
      countFirst = false;
      groups.back().push_back(h);
    }
    ASSERT_GE(groups.size(), 2u) << "no lines before the last depth";
    for (const std::vector<HintLine>& g : groups) EXPECT_EQ(g.size(), static_cast<std::size_t>(c.n));
    EXPECT_LT(groups.front().front().depth, c.depth);
    EXPECT_EQ(groups.back().front().depth, c.depth);

    // The last lines are those of one search at the depth asked.
    PlayerSettings s = Quick();
    s.depth = c.depth;
    std::vector<std::pair<double, int>> expected;  // value, square
    if (c.n == 1) {
      const Choice best = Choose(p, s, {});
      expected.push_back({best.discs, best.square});
    } else {
      s.depth = c.depth - 1;
      for (int sq = 0; sq < 64; ++sq)
        if (records::IsLegal(p, sq)) expected.push_back({-Value(records::Play(p, sq), s, {}).discs, sq});
      std::stable_sort(expected.begin(), expected.end(),
                       [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    for (int i = 0; i < c.n; ++i) {
      EXPECT_EQ(groups.back()[i].square, expected[i].second) << i;
      EXPECT_EQ(DiscsText(groups.back()[i].discs), DiscsText(expected[i].first)) << i;
    }
  }
}

// A ping while the hint deepens stops it: after the lines of the depth that had
// ended, nothing more, and the pong comes alone.
TEST_F(NBoardTest, PingStopsADeepeningHint) {
  Say("set game " + GgfOf("f5d6c3d3c4"));
  Say("set depth 8");
  for (const char* hint : {"hint 1", "hint 3"}) {
    SCOPED_TRACE(hint);
    io.stopOnceSent = "search ";
    const std::vector<std::string> said = Say(hint);
    const std::vector<std::string> lines = Matching(said, "search .*");
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
      HintLine h;
      ASSERT_TRUE(ReadHint(line, h)) << line;
      EXPECT_EQ(h.depth, 2) << line;
    }
    EXPECT_EQ(said.back(), "status ");
    io.stop = false;
    io.stopOnceSent.clear();
    EXPECT_EQ(Say("ping 4"), std::vector<std::string>{"pong 4"});
  }
  // The next hint runs to its end.
  EXPECT_EQ(Matching(Say("hint 1"), "search [A-H][1-8] -?[0-9.]+ 0 8").size(), 1u);
}

// With the opening book: the book draws among its replies, once for a position, so
// that hints and the move played agree while the position stays; the start
// position and replies that the book answers in more than one way.
class NBoardBookTest : public NBoardTest {
 protected:
  void SetUp() override {
    plat::SetShippedFolder(TAKRO_SOURCE_DIR "/data");
    ASSERT_TRUE(StartEngine());
  }
  void TearDown() override { plat::SetShippedFolder(""); }
  NBoardProtocol booked{io.io(), [] {
                          PlayerSettings s = Quick();
                          s.useBook = true;
                          return s;
                        }()};
  std::vector<std::string> Tell(const std::string& line) {
    EXPECT_TRUE(booked.Handle(line)) << line;
    return io.take();
  }
  // The square of the one book line among the lines, -1 if none.
  static int BookSquare(const std::vector<std::string>& said) {
    const std::vector<std::string> book = Matching(said, "book .*");
    HintLine h;
    return book.size() == 1 && ReadHint(book[0], h) ? h.square : -1;
  }
};

TEST_F(NBoardBookTest, HintAndGoAgree) {
  bool drewApart = false;  // some position drawn two ways on different visits
  for (const char* moves : {"f5", "f5d6", "f5f6", "f5f6e6f4"}) {
    SCOPED_TRACE(std::string("moves ") + moves);
    int firstDrawn = -1;
    for (int visit = 0; visit < 6; ++visit) {
      SCOPED_TRACE(visit);
      // Away and back: a new visit draws anew.
      Tell("set game " + GgfOf("f5d6c3d3c4f4f6"));
      Tell("hint 1");
      Tell("set game " + GgfOf(moves));
      const int hinted = BookSquare(Tell("hint 1"));
      ASSERT_NE(hinted, -1) << "not a book position";
      EXPECT_EQ(BookSquare(Tell("hint 1")), hinted) << "two hints disagree";
      const int also = BookSquare(Tell("hint 3"));
      if (also != -1) {
        EXPECT_EQ(also, hinted) << "hint 3 names another book move";
      }
      const std::vector<std::string> go = Tell("go");
      ASSERT_FALSE(go.empty());
      EXPECT_EQ(Answered(go.back()), hinted) << "the move played is not the one hinted";
      if (firstDrawn == -1) firstDrawn = hinted;
      drewApart = drewApart || hinted != firstDrawn;
    }
  }
  EXPECT_TRUE(drewApart) << "no position of the book drawn two ways: nothing here could disagree";
}

}  // namespace
}  // namespace takro::engine
