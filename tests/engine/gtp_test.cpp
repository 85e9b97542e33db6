#include <gtest/gtest.h>

#include "engine/gtp.h"
#include "engine/protocol_fixture.h"
#include "records/move_list.h"

namespace takro::engine {
namespace {

using testing::Quick;
using testing::ScriptedIo;

class GtpTest : public ::testing::Test {
 protected:
  void SetUp() override { StartEngine(); }
  ScriptedIo io;
  GtpProtocol protocol{io.io(), Quick(), "1.2.3"};
  // The answer to a command: its lines up to the empty line that ends it.
  std::string Say(const std::string& line) {
    protocol.Handle(line);
    std::vector<std::string> lines = io.take();
    EXPECT_FALSE(lines.empty()) << line;
    if (lines.empty()) return "";
    EXPECT_EQ(lines.back(), "") << line;
    std::string all;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) all += (i ? "\n" : "") + lines[i];
    return all;
  }
  void PlayAll(const std::string& moves) {
    const records::ReadResult r = records::ReadMoveList(moves);
    ASSERT_TRUE(r.ok()) << r.error;
    for (const records::Move& m : r.game.moves)
      ASSERT_EQ(Say(std::string("play ") + (m.colour == BLACK ? "b " : "w ") +
                    (m.square == PASS_SQUARE ? "pass" : SquareName(m.square))),
                "=");
  }
};

TEST_F(GtpTest, EveryCommandAnswered) {
  EXPECT_EQ(Say("protocol_version"), "= 2");
  EXPECT_EQ(Say("name"), "= TAKRO");
  EXPECT_EQ(Say("version"), "= 1.2.3");
  EXPECT_EQ(Say("known_command genmove"), "= true");
  EXPECT_EQ(Say("known_command fly"), "= false");
  const std::string all = "\n" + Say("list_commands").substr(2);
  for (const char* c : {"protocol_version", "name", "version", "known_command", "list_commands", "boardsize",
                        "clear_board", "play", "genmove", "undo", "showboard", "final_score", "quit"})
    EXPECT_NE(all.find(std::string("\n") + c), std::string::npos) << c;
  EXPECT_EQ(Say("boardsize 8"), "=");
  EXPECT_EQ(Say("boardsize 19"), "? unacceptable size");
  EXPECT_EQ(Say("12 play b f5"), "=12");
  EXPECT_EQ(Say("final_score"), "= B+3");
  EXPECT_EQ(Say("play W D6"), "=");
  EXPECT_EQ(Say("final_score"), "= 0");
  // genmove: a legal move, made on the engine's board.
  const records::Position before = protocol.game().end();
  const std::string move = Say("7 genmove b");
  ASSERT_EQ(move.substr(0, 3), "=7 ");
  EXPECT_TRUE(records::IsLegal(before, SquareOfName(move.substr(3)))) << move;
  EXPECT_EQ(protocol.game().moves.size(), 3u);
  EXPECT_EQ(Say("undo"), "=");
  EXPECT_EQ(protocol.game().moves.size(), 2u);
  const std::string board = Say("showboard");
  EXPECT_NE(board.find("4 . . . O X . . . 4"), std::string::npos) << board;
  EXPECT_NE(board.find("Black to move; Black 3, White 3"), std::string::npos) << board;
  EXPECT_EQ(Say("clear_board"), "=");
  EXPECT_EQ(protocol.game().moves.size(), 0u);
  EXPECT_EQ(Say("undo"), "? cannot undo");
  EXPECT_EQ(Say("fly away"), "? unknown command");
  EXPECT_EQ(Say("3 fly"), "?3 unknown command");
  protocol.Handle("quit");
  EXPECT_EQ(io.take(), (std::vector<std::string>{"=", ""}));
  EXPECT_FALSE(protocol.Handle("4 quit"));
}

TEST_F(GtpTest, BadMovesRefused) {
  struct Case {
    const char* line;
    const char* answer;
  };
  for (const Case& c : {Case{"play b a1", "? illegal move: a1 is not a legal move for Black"},
                        Case{"play w e6", "? illegal move: it is Black's turn, and Black has a move"},
                        Case{"play b pass", "? illegal move: a pass, but Black has a move"},
                        Case{"play b j9", "? invalid coordinate"}, Case{"play b", "? syntax error"},
                        Case{"play red f5", "? syntax error"}, Case{"genmove", "? syntax error"},
                        Case{"genmove w", "? it is Black's turn"}}) {
    EXPECT_EQ(Say(c.line), c.answer) << c.line;
  }
  EXPECT_EQ(protocol.game().moves.size(), 0u);
}

// Passes both ways: "genmove" for a side without a move answers pass; the GUI's
// "play b pass" is taken, and a GUI that goes on with the other side makes the
// pass itself.
TEST_F(GtpTest, PassesBothWays) {
  PlayAll(testing::kBlackMustPass);
  EXPECT_EQ(Say("genmove b"), "= pass");
  EXPECT_EQ(protocol.game().end().toMove, WHITE);
  EXPECT_EQ(Say("undo"), "=");
  EXPECT_EQ(Say("play b pass"), "=");
  EXPECT_EQ(Say("play w b2"), "=");
  // Black has moves again: White may not go on.
  EXPECT_EQ(Say("play w b1").substr(0, 16), "? illegal move: ");

  EXPECT_EQ(Say("clear_board"), "=");
  PlayAll(testing::kWhiteMustPass);
  // White has none: asked for Black straight away, the engine passes for White first.
  const std::string move = Say("genmove b");
  ASSERT_EQ(move.substr(0, 2), "= ");
  const std::size_t n = protocol.game().moves.size();
  EXPECT_EQ(protocol.game().moves[n - 2].square, PASS_SQUARE);
  EXPECT_EQ(SquareName(protocol.game().moves[n - 1].square), move.substr(2));
}

// undo takes back one move as the GUI counts them: a pass it sent or was answered is a
// move of its own; a move after which the engine made the pass the GUI left out goes
// back with that pass. Each undo leaves the GUI's position.
TEST_F(GtpTest, UndoTakesBackTheGuisMove) {
  const std::string moves = testing::kBlackMustPass;  // Black to move, without one
  const records::Position beforeH8 = records::ReadMoveList(moves.substr(0, moves.size() - 2)).game.end();
  const records::Position mustPass = records::ReadMoveList(moves).game.end();
  PlayAll(moves);
  for (const char* pass : {"play b pass", "genmove b"}) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(Say(pass).substr(0, 1), "=");
    EXPECT_EQ(Say("undo"), "=");
    EXPECT_EQ(protocol.game().end(), mustPass);
  }
  // The GUI goes straight on with White: the pass and White's move go back together.
  EXPECT_EQ(Say("play w b2"), "=");
  EXPECT_EQ(Say("undo"), "=");
  EXPECT_EQ(protocol.game().end(), mustPass);
  EXPECT_EQ(Say("undo"), "=");
  EXPECT_EQ(protocol.game().end(), beforeH8);
  EXPECT_EQ(Say("clear_board"), "=");
  EXPECT_EQ(Say("undo"), "? cannot undo");
}

// A game played to its end by genmove: final_score counts it as the records do.
TEST_F(GtpTest, FinalScoreOfAWholeGame) {
  for (int i = 0; i < 130 && !records::GameOver(protocol.game().end()); ++i) {
    const records::Position p = protocol.game().end();
    const std::string move = Say(std::string("genmove ") + (p.toMove == BLACK ? "b" : "w"));
    ASSERT_EQ(move.substr(0, 2), "= ");
    if (move == "= pass") {
      EXPECT_FALSE(records::CanMove(p));
    } else {
      EXPECT_TRUE(records::IsLegal(p, SquareOfName(move.substr(2)))) << move;
    }
  }
  const records::Position end = protocol.game().end();
  ASSERT_TRUE(records::GameOver(end));
  const int d = records::FinalMargin(end);
  EXPECT_EQ(Say("final_score"), d > 0 ? "= B+" + std::to_string(d) : d < 0 ? "= W+" + std::to_string(-d) : "= 0");
  EXPECT_EQ(Say("genmove w"), "= pass");
}

}  // namespace
}  // namespace takro::engine
