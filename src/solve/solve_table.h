// The table of an exact solve of problem files: a line per position (empty squares,
// best move, score as problem sets count it, time, nodes, rate, the check against
// the known answers), the totals, and the count of wrong answers.
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "comp/engine.h"
#include "solve/line_reader.h"
#include "solve/problem_line.h"

namespace takro::solve {

struct Options {
  bool wld = false;  // only win, draw or loss
  int limit = 0;     // seconds after which a position is given up; 0: never
};

// How the reading of a text ended.
enum class ReadEnd {
  WHOLE,         // read to its end
  TOO_LONG,      // stopped at a line without an end in kLongestLine characters
  UNREADABLE,    // the text could not be read on (in.bad())
  UNWRITABLE,    // stopped because the table could not be written
};

struct Totals {
  int positions = 0, unreadable = 0, wrongMoves = 0, wrongScores = 0, gaveUp = 0;
  std::uint64_t nodes = 0;  // counted as the public engines count them
  double seconds = 0;
  // Every line read, every position solved, every known answer matched.
  bool allRight() const { return unreadable == 0 && wrongMoves == 0 && wrongScores == 0 && gaveUp == 0; }
};

class SolveTable {
 public:
  // seconds: a clock for the times shown. The solver counts the empty squares for
  // the winner while the table lives.
  SolveTable(std::ostream& out, std::ostream& err, Options options, std::function<double()> seconds);
  ~SolveTable();
  SolveTable(const SolveTable&) = delete;
  SolveTable& operator=(const SolveTable&) = delete;

  // Solves every position of the text as its line comes, each answer written out
  // before the next line is read; unreadable lines are named on err (source:line).
  ReadEnd ReadAll(std::istream& in, const std::string& source);
  // Solves one position and prints its line.
  void Solve(const Problem& p);
  // Prints the totals and the count of wrong answers.
  const Totals& Finish();
  // False once a line of the table could not be written.
  bool written() const;

 private:
  std::ostream& out_;
  std::ostream& err_;
  Options options_;
  std::function<double()> seconds_;
  Engine engine_;
  Totals totals_;
  bool header_ = false;

  // Counts a line that holds no position and names it on err.
  void Unreadable(const std::string& source, int number, const std::string& what);
};

}  // namespace takro::solve
