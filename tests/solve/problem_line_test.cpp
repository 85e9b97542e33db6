#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "comp/ffo.h"
#include "solve/problem_line.h"

namespace takro::solve {
namespace {

// The problem files run row by row from a1: the letter is the column X, the digit
// the row Y, and square (X, Y) is bit 8*(X-1)+(Y-1) of the masks.
TEST(ProblemLine, SquaresRunRowByRowFromA1) {
  struct Case {
    int index;  // place in the 64 characters
    const char* name;
    int x, y;
  };
  for (const Case& c : {Case{0, "a1", 1, 1}, Case{1, "b1", 2, 1}, Case{7, "h1", 8, 1}, Case{8, "a2", 1, 2},
                        Case{19, "d3", 4, 3}, Case{63, "h8", 8, 8}}) {
    SCOPED_TRACE(c.name);
    std::string board(64, '-');
    board[c.index] = 'X';
    const ParsedLine pl = ParseProblemLine(board + " O");
    ASSERT_EQ(pl.kind, LineKind::POSITION) << pl.error;
    EXPECT_EQ(pl.problem.black, SQ(c.x, c.y));
    EXPECT_EQ(pl.problem.white, 0u);
    EXPECT_FALSE(pl.problem.blackToMove);
    EXPECT_EQ(SquareName(BIT(c.x, c.y)), c.name);
    EXPECT_EQ(SquareOfName(c.name), BIT(c.x, c.y));
  }
}

// Every line of the FFO list reads as the game's own copy of the problems has it.
TEST(ProblemLine, TheFFOListAsTheGameHasIt) {
  std::ifstream lines(TAKRO_SOURCE_DIR "/tests/solve/ffo-40-49.txt");
  ASSERT_TRUE(lines);
  std::string line;
  int read = 0;
  while (std::getline(lines, line)) {
    const ParsedLine pl = ParseProblemLine(line);
    if (pl.kind == LineKind::BLANK) continue;
    ASSERT_EQ(pl.kind, LineKind::POSITION) << line << ": " << pl.error;
    const int number = std::stoi(line.substr(line.rfind(' ', line.rfind(' ') - 1)));
    const testing::FFO* f = nullptr;
    for (const testing::FFO& g : testing::kFFO)
      if (g.number == number) f = &g;
    ASSERT_NE(f, nullptr) << number;
    const BITCAMPO b = DACAMPO(testing::FFOBOARD(*f));
    EXPECT_EQ(pl.problem.black, b.M[BLACK]) << number;
    EXPECT_EQ(pl.problem.white, b.M[WHITE]) << number;
    EXPECT_EQ(pl.problem.blackToMove, f->toMove == BLACK) << number;
    EXPECT_EQ(pl.problem.bestScore(), f->score) << number;
    for (const KnownMove& k : pl.problem.known)
      EXPECT_TRUE(testing::FFOBEST(*f, k.square / 8 + 1, k.square % 8 + 1)) << number << " " << SquareName(k.square);
    ++read;
  }
  EXPECT_EQ(read, 10);
}

TEST(ProblemLine, KnownAnswers) {
  const std::string board = "O--OOOOX-OOOOOOXOOXXOOOXOOXOOOXXOOOOOOXX---OOOOX----O--X--------";
  struct Case {
    const char* rest;
    int best;
    const char* bestMoves;  // squares with the best score, in the line's order
    const char* others;     // listed squares below the best
  };
  for (const Case& c : {Case{" X", -65, "", ""}, Case{" X ; A2:+38; c7:+36;", 38, "a2", "c7"},
                        Case{"\tX;A2:+38;B1:+38 ;H8:-2", 38, "a2b1", "h8"}, Case{" X G3,C7 -12 43 23", -12, "g3c7", ""},
                        Case{" * A2 +0", 0, "a2", ""}, Case{" X ; G1:-4 \r", -4, "g1", ""}}) {
    SCOPED_TRACE(c.rest);
    const ParsedLine pl = ParseProblemLine(board + c.rest);
    ASSERT_EQ(pl.kind, LineKind::POSITION) << pl.error;
    EXPECT_TRUE(pl.problem.blackToMove);
    EXPECT_EQ(pl.problem.hasScore(), c.best != -65);
    if (pl.problem.hasScore()) {
      EXPECT_EQ(pl.problem.bestScore(), c.best);
    }
    std::string best, others;
    for (const KnownMove& k : pl.problem.known) (pl.problem.isBest(k.square) ? best : others) += SquareName(k.square);
    EXPECT_EQ(best, c.bestMoves);
    EXPECT_EQ(others, c.others);
  }
}

// A game record on a line stands for the position at its end, in either form; a
// bad record is named as the records name it.
TEST(ProblemLine, AGameRecordGivesItsEndPosition) {
  const std::string ffo41 = "-OOOOO----OOOOX--OOOOOO-XXXXXOO--XXOOX--OOXOXX----OXXO---OOO--O-";
  const std::string afterOpening = std::string(16, '-') + "--XO------XXX------OXX-----O----" + std::string(16, '-');
  struct Case {
    std::string record, same;  // the record and the problem line of its end
  };
  const Case cases[] = {
      {"(;GM[Othello]BO[8 " + ffo41 + " *];)", ffo41 + " X"},
      {"(;GM[Othello]BO[8 " + ffo41 + " *]B[h4];)", "-OOOOO----OOOOX--OOOOOO-XXXXXXXX-XXOOX--OOXOXX----OXXO---OOO--O- O"},
      {"f5d6c3d3c4", afterOpening + " O"},
      {"  F5 D6 C3 D3 C4\r", afterOpening + " O"},
      // The starting board set up on purpose is a position, if a long one to solve.
      {"(;GM[Othello]BO[8 " + std::string(27, '-') + "O*------*O" + std::string(27, '-') + " *];)",
       std::string(27, '-') + "OX------XO" + std::string(27, '-') + " X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const ParsedLine fromRecord = ParseProblemLine(c.record);
    const ParsedLine fromBoard = ParseProblemLine(c.same);
    ASSERT_EQ(fromRecord.kind, LineKind::POSITION) << fromRecord.error;
    ASSERT_EQ(fromBoard.kind, LineKind::POSITION) << fromBoard.error;
    EXPECT_EQ(fromRecord.problem.black, fromBoard.problem.black);
    EXPECT_EQ(fromRecord.problem.white, fromBoard.problem.white);
    EXPECT_EQ(fromRecord.problem.blackToMove, fromBoard.problem.blackToMove);
    EXPECT_FALSE(fromRecord.problem.hasScore());
  }
  const ParsedLine bad = ParseProblemLine("f5d6c3d3c4c4");
  EXPECT_EQ(bad.kind, LineKind::ERROR);
  EXPECT_EQ(bad.error, "move 6 (\"c4\", character 11): c4 is not a legal move for White");
}

TEST(ProblemLine, WhatIsWrongWithALine) {
  const std::string board = "O--OOOOX-OOOOOOXOOXXOOOXOOXOOOXXOOOOOOXX---OOOOX----O--X--------";
  struct Case {
    std::string line;
    LineKind kind;
    const char* error;
  };
  const Case cases[] = {
      {"", LineKind::BLANK, ""},
      {"   \t", LineKind::BLANK, ""},
      {"# a comment", LineKind::BLANK, ""},
      {board.substr(1) + " X", LineKind::ERROR, "the board has 63 squares, not 64"},
      {board + "- X", LineKind::ERROR, "the board has 65 squares, not 64"},
      {board.substr(0, 30) + " " + board.substr(31) + " X", LineKind::ERROR, "the board has 30 squares, not 64"},
      {board.substr(0, 9) + "B" + board.substr(10) + " X", LineKind::ERROR,
       "square b2 holds 'B' (X or * Black, O White, - or . empty)"},
      {board, LineKind::ERROR, "no side to move after the board (X or O)"},
      {board + "  ", LineKind::ERROR, "no side to move after the board (X or O)"},
      {board + " W", LineKind::ERROR, "the side to move is \"W\", not X or O"},
      {board + " XO", LineKind::ERROR, "the side to move is \"XO\", not X or O"},
      {board + " X ; A2+38", LineKind::ERROR, "the answer \"A2+38\" is not a move and a score like A2:+38"},
      {board + " X ; J2:+38", LineKind::ERROR, "the answer \"J2:+38\" is not a move and a score like A2:+38"},
      {board + " X A2", LineKind::ERROR, "the best moves \"A2\" are not followed by a score like +38"},
      {board + " X A9 +38", LineKind::ERROR, "\"A9\" is not a square a1 to h8"},
      // What the message quotes of a line is short and printable, whatever the line holds.
      {board + " X ; " + std::string(3000, '7'), LineKind::ERROR,
       "the answer \"777777777777777777777777777777...\" (3000 characters) is not a move and a score like A2:+38"},
      {board + " X " + std::string(2000, 'Q') + " +38", LineKind::ERROR,
       "\"QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ...\" (2000 characters) is not a square a1 to h8"},
      {board + " \x1b[2J\x1b[31mX\a", LineKind::ERROR, "the side to move is \"\\x1B[2J\\x1B[31mX\\x07\", not X or O"},
      {board.substr(0, 9) + "\x7f" + board.substr(10) + " X", LineKind::ERROR,
       "square b2 holds '\\x7F' (X or * Black, O White, - or . empty)"},
      // Text before a game, and a game with no position of its own: never the start
      // position's 60 empty squares to solve.
      {"a4a4z4[;(;)", LineKind::ERROR,
       "character 1: \"a4a4z4[;\" stands before the game's \"(;\" and is not a heading but a piece of a record"},
      {"(;)", LineKind::ERROR, "the game record has neither a board (BO) nor moves: no position to solve"},
      {"(;GM[Othello]PB[Ann]PW[Bob];)", LineKind::ERROR,
       "the game record has neither a board (BO) nor moves: no position to solve"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ParsedLine pl = ParseProblemLine(c.line);
    EXPECT_EQ(pl.kind, c.kind);
    EXPECT_EQ(pl.error, c.error);
  }
}

}  // namespace
}  // namespace takro::solve
