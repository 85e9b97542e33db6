#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "funzs/rules.h"
#include "records/move_list.h"

namespace takro::records {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(TAKRO_SOURCE_DIR "/tests/records/fixtures/" + name);
  EXPECT_TRUE(in) << name;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The board as the records write it: a1 b1 ... h8, * Black, O White, - empty.
std::string Squares(const Position& p) {
  std::string s;
  for (int n = 0; n < 64; ++n) {
    const BYTE v = p.board.b[8 * (n % 8) + n / 8];
    s += v == BLACK ? '*' : v == WHITE ? 'O' : '-';
  }
  return s;
}

int Passes(const Game& g) {
  int n = 0;
  for (const Move& m : g.moves) n += m.square == PASS_SQUARE;
  return n;
}

struct Known {
  const char* file;
  std::size_t moves;  // passes included
  int passes;
  int black, white;  // discs at the end
  const char* result;
  const char* end;  // the end position's squares, "" when not written down
};

const Known kKnown[] = {
    {"both-pass.ggf", 62, 2, 32, 32, "0", ""},
    {"both-pass-no-pa.txt", 62, 2, 32, 32, "0", ""},
    {"both-pass-with-pa.txt", 62, 2, 32, 32, "0", ""},
    {"wipeout.txt", 9, 0, 13, 0, "+64", ""},
    {"empties.ggf", 58, 0, 29, 33, "-6", ""},
    {"setup.ggf", 6, 0, 22, 26, "?", "-OOOOO---******--**OOOO******OOO-***OOO-OO*O*O---*O*OO--*OOO--O-"},
};

// Each fixture reads whole, with the passes where the rules put them, to the end
// position the game reaches.
TEST(Records, FixturesReadToTheirEnd) {
  for (const Known& k : kKnown) {
    SCOPED_TRACE(k.file);
    const ReadResult r = ReadRecord(Fixture(k.file));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.game.moves.size(), k.moves);
    EXPECT_EQ(Passes(r.game), k.passes);
    const Position end = r.game.end();
    EXPECT_EQ(CONTA(BLACK, end.board), k.black);
    EXPECT_EQ(CONTA(WHITE, end.board), k.white);
    EXPECT_EQ(ResultOf(end), k.result);
    if (*k.end) {
      EXPECT_EQ(Squares(end), k.end);
    }
    // The colours of the moves alternate once the passes are in.
    for (std::size_t i = 1; i < r.game.moves.size(); ++i)
      EXPECT_NE(r.game.moves[i].colour, r.game.moves[i - 1].colour) << "move " << i + 1;
  }
}

// The three records of one game (GGF with PA, a move list without passes and one
// with them) are the same game, pass for pass.
TEST(Records, OneGameInThreeForms) {
  const ReadResult ggf = ReadRecord(Fixture("both-pass.ggf"));
  const ReadResult bare = ReadRecord(Fixture("both-pass-no-pa.txt"));
  const ReadResult withPa = ReadRecord(Fixture("both-pass-with-pa.txt"));
  ASSERT_TRUE(ggf.ok() && bare.ok() && withPa.ok()) << ggf.error << bare.error << withPa.error;
  ASSERT_EQ(ggf.game.moves.size(), bare.game.moves.size());
  ASSERT_EQ(ggf.game.moves.size(), withPa.game.moves.size());
  for (std::size_t i = 0; i < ggf.game.moves.size(); ++i) {
    EXPECT_EQ(ggf.game.moves[i].square, bare.game.moves[i].square) << i;
    EXPECT_EQ(ggf.game.moves[i].colour, bare.game.moves[i].colour) << i;
    EXPECT_EQ(ggf.game.moves[i].square, withPa.game.moves[i].square) << i;
  }
  // Black passes at move 29, White at move 60.
  EXPECT_EQ(ggf.game.moves[28].square, PASS_SQUARE);
  EXPECT_EQ(ggf.game.moves[28].colour, BLACK);
  EXPECT_EQ(ggf.game.moves[59].colour, WHITE);
  // What the servers write after a move is kept.
  EXPECT_EQ(ggf.game.moves[0].eval, "-3.00");
  EXPECT_EQ(ggf.game.moves[0].time, "0.00");
  EXPECT_EQ(ggf.game.moves[1].eval, "");
  EXPECT_EQ(ggf.game.moves[1].time, "0.10");
  EXPECT_EQ(ggf.game.field("PB"), "alpha");
  EXPECT_EQ(ggf.game.field("RE"), "+0.000");
}

// GGF -> game -> GGF, and game -> move list -> game, over every fixture: nothing
// lost, and what TAKRO writes it reads back to the same text.
TEST(Records, RoundTrips) {
  for (const Known& k : kKnown) {
    SCOPED_TRACE(k.file);
    const ReadResult r = ReadRecord(Fixture(k.file));
    ASSERT_TRUE(r.ok()) << r.error;
    const std::string ggf = WriteGgf(r.game);
    const ReadResult again = ReadGgf(ggf);
    ASSERT_TRUE(again.ok()) << again.error << "\n" << ggf;
    EXPECT_EQ(again.game.start, r.game.start);
    EXPECT_EQ(again.game.end(), r.game.end());
    ASSERT_EQ(again.game.moves.size(), r.game.moves.size());
    for (std::size_t i = 0; i < r.game.moves.size(); ++i) {
      EXPECT_EQ(again.game.moves[i].square, r.game.moves[i].square) << i;
      EXPECT_EQ(again.game.moves[i].eval, r.game.moves[i].eval) << i;
      EXPECT_EQ(again.game.moves[i].time, r.game.moves[i].time) << i;
    }
    EXPECT_EQ(WriteGgf(again.game), ggf);
    for (bool withPasses : {false, true}) {
      const std::string list = WriteMoveList(r.game, withPasses);
      const ReadResult back = ReadMoveList(list, r.game.start);
      ASSERT_TRUE(back.ok()) << back.error << "\n" << list;
      EXPECT_EQ(WriteMoveList(back.game, true), WriteMoveList(r.game, true));
      EXPECT_EQ(back.game.end(), r.game.end());
    }
  }
}

// The one form TAKRO writes: fields in the servers' order, TY and BO always, the
// result of a finished game, moves in capitals, a pass as PA.
TEST(Records, WrittenExactly) {
  ReadResult r = ReadMoveList("d3c3f5f4f3d2d1e3b3");
  ASSERT_TRUE(r.ok()) << r.error;
  r.game.setField("PW", "White");
  r.game.setField("PB", "TAKRO");
  r.game.moves[0].eval = "1.50";
  r.game.moves[1].time = "2";
  EXPECT_EQ(WriteGgf(r.game),
            "(;GM[Othello]PB[TAKRO]PW[White]RE[+64]TY[8]"
            "BO[8 ---------------------------O*------*O--------------------------- *]"
            "B[D3/1.50]W[C3//2]B[F5]W[F4]B[F3]W[D2]B[D1]W[E3]B[B3];)");
  EXPECT_EQ(WriteMoveList(r.game, false), "d3c3f5f4f3d2d1e3b3");
  const ReadResult passes = ReadRecord(Fixture("both-pass-no-pa.txt"));
  ASSERT_TRUE(passes.ok()) << passes.error;
  const std::string list = WriteMoveList(passes.game, true);
  EXPECT_EQ(list.substr(2 * 28, 4), "PAb2");
  const std::string ggf = WriteGgf(passes.game);
  EXPECT_NE(ggf.find("W[H8]B[PA]W[B2]"), std::string::npos) << ggf;
  EXPECT_NE(ggf.find("RE[0]"), std::string::npos) << ggf;
  // A name holding the field's closing bracket is escaped, and reads back whole.
  r.game.setField("PB", "TAKRO [level 7]");
  const ReadResult named = ReadGgf(WriteGgf(r.game));
  ASSERT_TRUE(named.ok()) << named.error;
  EXPECT_EQ(named.game.field("PB"), "TAKRO [level 7]");
  // So is what a move carries.
  r.game.moves[2].time = "1]2\\3";
  const ReadResult carried = ReadGgf(WriteGgf(r.game));
  ASSERT_TRUE(carried.ok()) << carried.error;
  ASSERT_EQ(carried.game.moves.size(), r.game.moves.size());
  EXPECT_EQ(carried.game.moves[2].time, "1]2\\3");
}

// What other programs write differently still reads.
TEST(Records, ReadLiberally) {
  const std::string start = "---------------------------O*------*O---------------------------";
  const char* kSame[] = {
      "(;GM[Othello]BO[8 " "---------------------------O*------*O--------------------------- *]B[F5]W[f6];)",
      "(;GM[othello]TY[8r]BO[8 -------- -------- -------- ---OX--- ---XO--- -------- -------- -------- X]\n"
      "B[ f5 ] W[F6//3.2] ;)",
      "junk before (; gm [Othello] b[f5]w[f6] )",
      "(;GM[Othello];B[f5];W[f6];)",
      "f5f6", "F5 F6", "f5-F6\n",
      "# from a game server\nGame 12, Ann - Bob: (;GM[Othello]B[f5]W[f6];)",
      "\xEF\xBB\xBF(;GM[Othello]B[f5]W[f6];)",
  };
  for (const char* text : kSame) {
    SCOPED_TRACE(text);
    const ReadResult r = ReadRecord(text);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(Squares(r.game.start), start);
    ASSERT_EQ(r.game.moves.size(), 2u);
    EXPECT_EQ(SquareName(r.game.moves[0].square), "f5");
    EXPECT_EQ(SquareName(r.game.moves[1].square), "f6");
  }
  // A game of nothing but its brackets starts where every game starts; only a record
  // with BO sets up a board of its own.
  const ReadResult empty = ReadRecord("(;)");
  ASSERT_TRUE(empty.ok()) << empty.error;
  EXPECT_EQ(Squares(empty.game.start), start);
  EXPECT_TRUE(empty.game.moves.empty());
  EXPECT_FALSE(empty.boardGiven);
  EXPECT_TRUE(ReadRecord("(;GM[Othello]BO[8 " + start + " *];)").boardGiven);
  // A record that starts White to move from a set-up board.
  const ReadResult white = ReadGgf("(;GM[Othello]BO[8 " + start + " O]W[D6];)");
  ASSERT_TRUE(white.ok()) << white.error;
  EXPECT_EQ(white.game.start.toMove, WHITE);
  EXPECT_EQ(white.game.moves[0].colour, WHITE);
  EXPECT_EQ(white.game.end().toMove, BLACK);
}

// Bad records: the message says what is wrong and where.
TEST(Records, BadRecordsNamed) {
  const std::string board = "8 ---------------------------O*------*O--------------------------- *";
  struct Case {
    std::string text;
    const char* says;
  };
  const Case kBad[] = {
      {"", "the record is empty"},
      {"   \n", "the record is empty"},
      {"f5d6c9", "move 3 (\"c9\", character 5): not a square a1 to h8 or PA"},
      {"f5d6 x3", "move 3 (\"x3\", character 6): not a square"},
      {"f5f5", "move 2 (\"f5\", character 3): f5 is not a legal move for White"},
      {"f5PA", "move 2 (\"PA\", character 3): a pass, but White has a move"},
      {"d3c3f5f4f3d2d1e3b3e2", "move 10 (\"e2\", character 19): the game is already over"},
      {"f5d", "move 2 (\"d\", character 3): not a square"},
      {"(;GM[Chess]B[f5];)", "GM (character 3): the game is \"Chess\", not Othello"},
      {"(;GM[Othello]TY[10];)", "TY (character 14): the board is \"10\", not 8 x 8"},
      {"(;GM[Othello]BO[10 " + std::string(100, '-') + " *];)", "BO (character 14): the board size is \"10\", not 8"},
      {"(;GM[Othello]BO[8 " + std::string(63, '-') + " *];)", "BO (character 14): no side to move after the 64 squares"},
      {"(;GM[Othello]BO[8 " + std::string(62, '-') + "];)", "BO (character 14): the board has 62 squares, not 64"},
      {"(;GM[Othello]BO[8 " + std::string(64, '-') + "];)", "BO (character 14): no side to move"},
      {"(;GM[Othello]BO[8 --?" + std::string(61, '-') + " *];)", "BO (character 14): '?' on square c1"},
      {"(;GM[Othello]BO[" + board.substr(0, board.size() - 1) + "-];)", "the side to move is '-', not * or O"},
      {"(;GM[Othello]BO[" + board + " *];)", "more than 64 squares"},
      {"(;GM[Othello]B[f5]B[d6];)", "move 2 (B[d6], character 19): it is White's turn, and White has a move"},
      {"(;GM[Othello]W[f5];)", "move 1 (W[f5], character 14): it is Black's turn, and Black has a move"},
      {"(;GM[Othello]B[PA];)", "move 1 (B[PA], character 14): a pass, but Black has a move"},
      {"(;GM[Othello]B[f5]W[k5];)", "move 2 (W[k5], character 19): \"k5\" is not a square a1 to h8 or PA"},
      {"(;GM[Othello]B[f5]BO[" + board + "];)", "BO (character 19): the board comes after the first move"},
      {"(;GM[Othello]B[f5]W[f6]", "the record ends before its closing \";)\""},
      {"(;GM[Othello]PB[someone", "PB (character 14): the field has no closing ']'"},
      {"(;GM[Othello]PB[a] 12 ;)", "character 20: expected a field like PB[name], not '1'"},
      {"(;GM[Othello]PB [a]PW;)", "character 22: expected a field like PB[name] after PW"},
      {"GM[Othello]B[f5]", "no game: a GGF record starts with \"(;\""},
      // Before a game stands a heading or nothing: not a piece of a record, moves or bytes.
      {"a4a4z4[;(;)", "character 1: \"a4a4z4[;\" stands before the game's \"(;\" and is not a heading but a piece of a record"},
      {"Game 1\nPB[Ann] (;GM[Othello]B[f5];)", "line 1, character 1: \"Game 1\\x0APB[Ann]\" stands before"},
      {"  f5d6 (;GM[Othello]B[f5];)", "character 3: \"f5d6\" stands before the game's \"(;\" and is not a heading but moves"},
      {"\x01\x02(;GM[Othello]B[f5];)", "\"\\x01\\x02\" stands before the game's \"(;\" and is not a heading but bytes that are not text"},
      {"(;GM[Othello]\nB[f5]\nW[e8];)", "move 2 (W[e8], line 3, character 1): e8 is not a legal move for White"},
  };
  for (const Case& c : kBad) {
    SCOPED_TRACE(c.text);
    const ReadResult r = c.text.find("GM[") != std::string::npos ? ReadGgf(c.text) : ReadRecord(c.text);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace takro::records
