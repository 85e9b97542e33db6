/*
 * Solves positions one at a time with the engine and prints a table row for each, checked against
 * the known answers its line carried. ReadAll is the loop: it takes a line, has it parsed, and
 * passes a position to Solve or an error to Unreadable, and both add to totals_. Solve flushes its
 * row, so ReadAll sees a failed output before it reads on. Finish prints the sums so far, so it
 * belongs after the last position.
 */
#include "solve/solve_table.h"

#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>

#include "comp/engine.h"
#include "types/types.h"

namespace takro::solve {

namespace {

constexpr int INF = 65;

// The arguments go through C varargs, so strings must be passed as c_str(). Text beyond 255
// characters is cut off.
std::string Printf(const char* fmt, auto... args) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

int Sign(int v) { return (v > 0) - (v < 0); }

const char* Outcome(int v) { return v > 0 ? "win" : v < 0 ? "loss" : "draw"; }

std::string Score(int v, bool wld) { return wld ? Outcome(v) : Printf("%+d", v); }

// The best moves listed, for the check column.
std::string BestMoves(const Problem& p) {
  // With a2:+38 and c7:+36 listed the result is a2 alone; moves that share the best score are
  // joined by commas in listed order.
  std::string s;
  for (const KnownMove& k : p.known)
    if (k.score == p.bestScore()) s += (s.empty() ? "" : ",") + SquareName(k.square);
  return s;
}

// The clock step of a solve with a time limit: the seconds since the solve began,
// on the table's clock; nothing shown and no key read.
class LimitClock : public ThinkingReport {
 public:
  // Keeps a reference to the clock function, which must outlive this object; the limit counts from
  // construction.
  explicit LimitClock(const std::function<double()>& seconds) : seconds_(seconds), start_(seconds()) {}
  // A limit of 0 never expires; with 5, exactly 5 seconds is still within it.
  bool OROLOGIO(WORD LIMITE) override { return LIMITE != 0 && seconds_() - start_ > LIMITE; }

 private:
  const std::function<double()>& seconds_;
  double start_;
};

std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

SolveTable::SolveTable(std::ostream& out, std::ostream& err, Options options, std::function<double()> seconds)
    : out_(out), err_(err), options_(options), seconds_(std::move(seconds)) {
  EmptiesToTheWinner(true);
}

SolveTable::~SolveTable() { EmptiesToTheWinner(false); }

ReadEnd SolveTable::ReadAll(std::istream& in, const std::string& source) {
  std::string line;
  for (int number = 1;; ++number) {
    const LineRead read = ReadLine(in, line);
    // END covers a read error as well as the true end of the text; bad() tells them apart.
    if (read == LineRead::END) return in.bad() ? ReadEnd::UNREADABLE : ReadEnd::WHOLE;
    if (read == LineRead::TOO_LONG) {
      Unreadable(source, number,
                 "too long: no end of line in " + std::to_string(kLongestLine) + " characters; the rest is not read");
      return written() ? ReadEnd::TOO_LONG : ReadEnd::UNWRITABLE;
    }
    const ParsedLine pl = ParseProblemLine(line);
    if (pl.kind == LineKind::ERROR) Unreadable(source, number, pl.error);
    if (pl.kind == LineKind::POSITION) Solve(pl.problem);
    if (!written()) return ReadEnd::UNWRITABLE;
  }
}

bool SolveTable::written() const { return !out_.fail(); }

void SolveTable::Unreadable(const std::string& source, int number, const std::string& what) {
  ++totals_.unreadable;
  // The table so far first, so that the message comes after the lines before it.
  out_.flush();
  err_ << source << ":" << number << ": " << what << "\n";
  err_.flush();
}

void SolveTable::Solve(const Problem& p) {
  if (!header_) {
    out_ << Printf("%4s %7s %5s %6s %10s %14s %12s  %s\n", "#", "empties", "move", "score", "time (s)", "nodes",
                   "nodes/s", "check");
    header_ = true;
  }
  const MASK P = p.blackToMove ? p.black : p.white, O = p.blackToMove ? p.white : p.black;
  // Squares in neither mask are empty: 44 discs leave 20.
  const int empties = CONTABIT(~(P | O));
  EngineRequest request;
  request.black = p.black;
  request.white = p.white;
  request.toMove = p.blackToMove ? BLACK : WHITE;
  request.method = options_.wld ? Method::SolveOutcome : Method::SolveBest;
  request.emptiesToTheWinner = true;
  request.timeLimit = options_.limit;
  // A fresh clock per position, as the game starts one per move.
  LimitClock clock(seconds_);
  const double t0 = seconds_();
  const EngineResult answer = options_.limit > 0 ? engine_.Think(request, clock) : engine_.Think(request);
  const double secs = seconds_() - t0;
  const bool gaveUp = answer.stopped;
  const int v = answer.value, mossa = answer.move;
  const std::uint64_t nodes = answer.counts.endNodes + answer.counts.endLeaves;

  ++totals_.positions;
  totals_.nodes += nodes;
  totals_.seconds += secs;
  std::string check;
  // A position given up is not checked, so it adds to gaveUp but not to the wrong counts; its time
  // and nodes are in the totals already.
  if (gaveUp) {
    ++totals_.gaveUp;
    check = Printf("gave up after %.1f s", secs);
  } else if (p.hasScore()) {
    const int best = p.bestScore();
    int listed = 0;
    bool moveRight, scoreRight;
    if (options_.wld) {
      scoreRight = Sign(v) == Sign(best);
      // A listed move with the same outcome as the best one is right: with a2:+38 and c7:+36, c7
      // passes. A move not listed has no score to compare, so it is judged by the solved value.
      moveRight = p.scoreOf(mossa, listed) ? Sign(listed) == Sign(best) : scoreRight;
    } else {
      scoreRight = v == best;
      // Here c7 from that example is wrong, as it falls two short of the best.
      moveRight = p.isBest(mossa);
    }
    totals_.wrongMoves += !moveRight;
    totals_.wrongScores += !scoreRight;
    if (moveRight && scoreRight) check = "ok";
    if (!moveRight) check = "WRONG move (best " + BestMoves(p) + ")";
    // Both can be wrong, and then a comma joins them: WRONG move (best a2), WRONG score (+38).
    if (!scoreRight) check += std::string(check.empty() ? "" : ", ") + "WRONG score (" + Score(best, options_.wld) + ")";
  }
  out_ << Printf("%4d %7d %5s %6s %10.3f %14llu %12.0f  %s\n", totals_.positions, empties,
                 gaveUp ? "-" : SquareName(mossa).c_str(), gaveUp ? "?" : Score(v, options_.wld).c_str(), secs,
                 static_cast<unsigned long long>(nodes), secs > 0 ? nodes / secs : 0.0, check.c_str());
  out_.flush();
}

// Returns the table's own totals, so the reference is good only while the table lives.
const Totals& SolveTable::Finish() {
  const Totals& t = totals_;
  out_ << Printf("%-4s %7s %5s %6s %10.3f %14llu %12.0f\n", "all", "", "", "", t.seconds,
                 static_cast<unsigned long long>(t.nodes), t.seconds > 0 ? t.nodes / t.seconds : 0.0);
  std::string line = Plural(t.positions, "position", "positions") + "; " +
                     Plural(t.wrongMoves, "wrong move", "wrong moves") + "; " +
                     Plural(t.wrongScores, "wrong score", "wrong scores");
  if (t.gaveUp) line += "; " + Plural(t.gaveUp, "given up", "given up");
  if (t.unreadable) line += "; " + Plural(t.unreadable, "unreadable line", "unreadable lines");
  out_ << line << "\n";
  out_.flush();
  return t;
}

}  // namespace takro::solve
