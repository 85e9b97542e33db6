// The engine's speed on fixed positions: midgame search per level and algorithm,
// the endgame solver, move generation (perft) and the FFO problems #40-#49. Runs
// headless; every figure but the times is the same on every run, and the last line
// sums the midgame search's nodes, a check that the search still visits exactly the
// same positions. With --reference the straightforward engine runs beside the game's
// on the side-by-side items, with the ratio of their speeds. The engine runs with
// its quiet default but on one item, which measures what the thinking display adds.
#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "comp/bitboard.h"
#include "comp/comp.h"
#include "comp/engine.h"
#include "comp/ffo.h"
#include "comp/solver.h"
#include "comp/deep_extremes.h"
#include "comp/wipeouts.h"
#include "oracle/oracle.h"
#include "platform/console.h"
#include "platform/scripted_backend.h"
#include "platform/threads.h"
#include "play/play.h"
#include "screen/thinking.h"
#include "solve/problem_line.h"
#include "types/types.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/yield.h"
#endif

using namespace takro;

namespace {

// The scripted console with a clock that runs on its own, as the terminal's does.
struct RunningClock : plat::ScriptedBackend {
  bool timePassesUnread() const override { return true; }
};

struct Position {
  CAMPOTYPE board;
  BYTE toMove;
  const char* set;
};

std::vector<SQUARE> Moves(BYTE colour) {
  std::vector<SQUARE> m;
  for (BYTE x = 1; x <= 8; ++x)
    for (BYTE y = 1; y <= 8; ++y)
      if (C(x, y) == EMPTY && ISLEGALMOSSA(x, y, colour)) m.push_back({x, y});
  return m;
}

// A position after random play to `discs` discs with `toMove` to move.
bool Replay(std::mt19937& rng, int discs, BYTE toMove, Position& out) {
  INITCAMPO(C);
  BYTE side = 1;
  for (;;) {
    if (!CISONOMOSSE(side)) side = static_cast<BYTE>(3 - side);
    if (!CISONOMOSSE(side)) return false;
    if (CONTATOT() >= discs) {
      if (side != toMove) return false;
      out.board = C;
      out.toMove = side;
      return true;
    }
    const std::vector<SQUARE> m = Moves(side);
    const SQUARE s = m[rng() % m.size()];
    METTIPEDINA(s.X, s.Y, side);
    side = static_cast<BYTE>(3 - side);
  }
}

std::vector<Position> MakeSet(std::uint32_t seed, int lo, int hi, int perColour, const char* name) {
  std::mt19937 rng(seed);
  std::vector<Position> out;
  for (BYTE colour = 1; colour <= 2; ++colour)
    for (int made = 0; made < perColour;) {
      Position p{};
      p.set = name;
      const int discs = lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
      if (Replay(rng, discs, colour, p)) {
        out.push_back(p);
        ++made;
      }
    }
  return out;
}

void Load(const Position& p) {
  C = p.board;
  TOT = CONTATOT();
}

void StartClock() {
  SECONDI = 0;
  unsigned h, m, s, hund;
  plat::GetTime(h, m, s, hund);
  SECONDIPRECEDENTI = static_cast<WORD>(s);
  TIC = true;
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Run {
  std::uint64_t nodes = 0, evals = 0;
  double medianMs = 0, maxMs = 0, totalMs = 0;
};

// The counts of the game's engine's last thinking.
STATSTYPE lastCounts;

// The game's engine thinks as the game asks it, with the bench's settings: the
// midgame search LIV plies deep, or (LIV 0) the exact solver. The watcher: nobody
// unless one is given.
INTEGER Think(BYTE colour, int liv, BYTE& x, BYTE& y, ThinkingReport& watcher = NOWATCHER) {
  const EngineResult r =
      GAMEENGINE().Think(GAMEREQUEST(colour, liv ? Method::Search : Method::Solve, static_cast<BYTE>(liv)), watcher);
  lastCounts = r.counts;
  x = r.move >= 0 ? static_cast<BYTE>(r.move / 8 + 1) : 0;
  y = r.move >= 0 ? static_cast<BYTE>(r.move % 8 + 1) : 0;
  return static_cast<INTEGER>(-r.value);
}
INTEGER Solve(BYTE colour, BYTE& x, BYTE& y) { return Think(colour, 0, x, y); }

template <class Think>
Run Measure(const std::vector<Position>& set, Think think) {
  Run r;
  std::vector<double> times;
  for (const Position& p : set) {
    Load(p);
    GIOCATORE = p.toMove;
    StartClock();
    lastCounts = {};
    oracle::STATS = {};
    const auto t0 = std::chrono::steady_clock::now();
    think(p);
    const double ms = Ms(t0, std::chrono::steady_clock::now());
    times.push_back(ms);
    r.nodes += lastCounts.nodes + lastCounts.endNodes + oracle::STATS.nodes + oracle::STATS.endNodes;
    r.evals += lastCounts.evals + oracle::STATS.evals;
    r.totalMs += ms;
  }
  r.medianMs = Median(times);
  r.maxMs = *std::max_element(times.begin(), times.end());
  return r;
}

// Perft on the byte board C with the rules the straightforward engine uses.
std::uint64_t RefPerft(BYTE colour, int depth, bool passed) {
  if (depth == 0) return 1;
  std::uint64_t n = 0;
  bool any = false;
  for (BYTE x = 1; x <= 8; ++x)
    for (BYTE y = 1; y <= 8; ++y) {
      if (C(x, y) != EMPTY || !ISLEGALMOSSA(x, y, colour)) continue;
      any = true;
      const CAMPOTYPE saved = C;
      METTIPEDINA(x, y, colour);
      n += RefPerft(static_cast<BYTE>(3 - colour), depth - 1, false);
      C = saved;
    }
  if (any) return n;
  if (passed) return 1;  // neither side can move: the game ended here
  return RefPerft(static_cast<BYTE>(3 - colour), depth - 1, true);  // a pass is a ply
}

struct Pair {
  double fastMs = 0, refMs = 0;
  std::uint64_t fastNodes = 0, refNodes = 0;
};

void PrintPair(const char* what, const Pair& p, bool reference) {
  const double fastRate = p.fastMs > 0 ? p.fastNodes / (p.fastMs / 1000) : 0;
  std::printf("%-28s %13llu %10.1f %12.0f", what, static_cast<unsigned long long>(p.fastNodes), p.fastMs, fastRate);
  if (reference) {
    const double refRate = p.refMs > 0 ? p.refNodes / (p.refMs / 1000) : 0;
    std::printf(" %13llu %10.1f %12.0f %7.1fx", static_cast<unsigned long long>(p.refNodes), p.refMs, refRate,
                refRate > 0 ? fastRate / refRate : 0.0);
  }
  std::printf("\n");
  std::fflush(stdout);
}

void PairHeader(bool reference) {
  std::printf("%-28s %13s %10s %12s", "item", "nodes", "ms", "nodes/s");
  if (reference) std::printf(" %13s %10s %12s %8s", "ref nodes", "ref ms", "ref nodes/s", "ratio");
  std::printf("\n");
}

// Solves one FFO problem with the game's solver, prints its line and returns its
// time; *right tells whether the score is exact and the move one of the best. The
// nodes are counted twice: the solver's nodes, and as the public engines count
// them (the last empty square's positions too). *publicNodes gets the second.
double SolveFFO(const testing::FFO& f, bool* right, std::uint64_t* publicNodes) {
  C = testing::FFOBOARD(f);
  TOT = CONTATOT();
  GIOCATORE = f.toMove;
  StartClock();
  BYTE x = 0, y = 0;
  const auto t0 = std::chrono::steady_clock::now();
  const int score = -Solve(f.toMove, x, y);
  const double ms = Ms(t0, std::chrono::steady_clock::now());
  const STATSTYPE& STATS = lastCounts;
  *right = score == f.score && testing::FFOBEST(f, x, y);
  *publicNodes = STATS.endNodes + STATS.endLeaves;
  char what[64];
  std::snprintf(what, sizeof what, "FFO #%d %+d %c%d %s", f.number, score, 'A' + x - 1, y, *right ? "ok" : "WRONG");
  std::printf("%-28s %13llu %10.1f %12.0f %13llu %12.0f\n", what, static_cast<unsigned long long>(STATS.endNodes), ms,
              ms > 0 ? STATS.endNodes / (ms / 1000) : 0.0, static_cast<unsigned long long>(*publicNodes),
              ms > 0 ? *publicNodes / (ms / 1000) : 0.0);
  std::fflush(stdout);
  return ms;
}

void FFOHeader() {
  std::printf("%-28s %13s %10s %12s %13s %12s\n", "item", "nodes", "ms", "nodes/s", "public nodes", "public n/s");
}

// Solves a problem line, counted as problem sets count, with the engine's best
// solve, prints its line and returns its time; *right tells whether the score is the
// one listed and, for a forced wipe-out, the move one of the listed best. The
// deeper ones start from an empty table.
double SolveProblem(const char* line, bool deep, bool* right) {
  const solve::Problem p = solve::ParseProblemLine(line).problem;
  if (deep) Engine::ForgetPositions();
  EngineRequest request;
  request.black = p.black;
  request.white = p.white;
  request.toMove = p.blackToMove ? BLACK : WHITE;
  request.method = Method::SolveBest;
  request.emptiesToTheWinner = true;
  const auto t0 = std::chrono::steady_clock::now();
  const EngineResult answer = GAMEENGINE().Think(request);
  const double ms = Ms(t0, std::chrono::steady_clock::now());
  const int v = answer.value, mossa = answer.move;
  const STATSTYPE& STATS = answer.counts;
  *right = v == p.bestScore() && (deep || p.isBest(mossa));
  const std::string what = std::to_string(CONTABIT(~(p.black | p.white))) + " empties " + std::to_string(v) + " " +
                           SquareName(mossa) + (*right ? " ok" : " WRONG");
  std::printf("%-28s %13llu %10.1f %12.0f %13llu %12.0f\n", what.c_str(),
              static_cast<unsigned long long>(STATS.endNodes), ms, ms > 0 ? STATS.endNodes / (ms / 1000) : 0.0,
              static_cast<unsigned long long>(STATS.endNodes + STATS.endLeaves),
              ms > 0 ? (STATS.endNodes + STATS.endLeaves) / (ms / 1000) : 0.0);
  std::fflush(stdout);
  return ms;
}


#ifdef __EMSCRIPTEN__
// In WebAssembly the engine runs as on the page: its keyboard polls give the
// event loop a turn every few milliseconds, so the figures include that cost.
class PagePacedBackend : public plat::ScriptedBackend {
 public:
  void pump(std::deque<plat::InputEvent>& out, int timeoutMs) override {
    plat::web::YieldIfDue();
    ScriptedBackend::pump(out, timeoutMs);
  }
};
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  static PagePacedBackend paced;
  plat::UseBackend(&paced);
#endif
  bool reference = false;
  int only = 0;  // --ffo=N: only FFO problem #N; --ffo=all: the ten of them (0: everything)
  bool signatureOnly = false;  // --signature: the midgame table and its signature only
  bool pageItems = false;      // --page-items: the two items the page's engine is held to
  int threads = plat::UsableCores();  // --threads=N: the exact solver's threads
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--threads=", 0) == 0) {
      const char* first = a.c_str() + 10;
      const char* last = a.c_str() + a.size();
      const auto [end, err] = std::from_chars(first, last, threads);
      if (err != std::errc{} || end != last || first == last || threads < 1 || threads > MOSTSOLVERTHREADS) {
        std::fprintf(stderr, "takro_bench: --threads= needs a whole number from 1 to %d, not \"%s\"\n",
                     MOSTSOLVERTHREADS, first);
        return 2;
      }
    } else if (a == "--reference") {
      reference = true;
    } else if (a == "--signature") {
      signatureOnly = true;
    } else if (a == "--page-items") {
      pageItems = true;
    } else if (a == "--ffo=all") {
      only = -1;
    } else if (a.rfind("--ffo=", 0) == 0) {
      const char* first = a.c_str() + 6;
      const char* last = a.c_str() + a.size();
      const auto [end, err] = std::from_chars(first, last, only);
      const bool known = std::any_of(std::begin(testing::kFFO), std::end(testing::kFFO),
                                     [&](const testing::FFO& f) { return f.number == only; });
      if (err != std::errc{} || end != last || !known) {
        std::fprintf(stderr, "takro_bench: --ffo= needs the number of an FFO problem from 40 to 49, not \"%s\"\n", first);
        return 2;
      }
    } else {
      std::fprintf(stderr, "takro_bench: unknown option \"%s\" (options: --reference, --ffo=N, --ffo=all, --signature, --page-items, --threads=N)\n", a.c_str());
      return 2;
    }
  }
  plat::RandSeed(20240601);
  ResetSharedState();
  INITLATO();
  INITORDMOSSE();
  oracle::INITLATO();
  oracle::INITORDMOSSE();
  RANDOMINFLUENCE = 7;
  JUMPON = true;
  SHOWPUNT = false;
  ENDCOMPLETE = true;
  LIMITE = 0;
  // The page has one thread: the items it is held to run on one here too.
  if (pageItems) threads = 1;
  SetSolverThreads(threads);
  std::printf("the exact solver on %d thread%s (--threads=N for another number)\n", threads, threads == 1 ? "" : "s");

  if (only) {
    FFOHeader();
    for (const testing::FFO& f : testing::kFFO)
      if (f.number == only || only == -1) {
        bool right = false;
        std::uint64_t pub = 0;
        SolveFFO(f, &right, &pub);
      }
    return 0;
  }

  // Six positions per colour in each part of the game.
  std::vector<Position> opening = MakeSet(1, 5, 10, 6, "opening");
  std::vector<Position> early = MakeSet(2, 16, 24, 6, "early");
  std::vector<Position> late = MakeSet(3, 34, 46, 6, "late");
  std::vector<Position> midgame = early;
  midgame.insert(midgame.end(), late.begin(), late.end());

  if (pageItems) {
    ALGORITMO[1] = ALGORITMO[2] = 4;
    const Run r = Measure(midgame, [&](const Position& p) {
      BYTE x, y;
      Think(p.toMove, 7, x, y);
    });
    std::printf("level 7 algorithm 4 on the midgame set: %.1f ms for %llu nodes\n", r.totalMs,
                static_cast<unsigned long long>(r.nodes));
    for (const testing::FFO& f : testing::kFFO)
      if (f.number == 40) {
        bool right = false;
        std::uint64_t pub = 0;
        const double ms = SolveFFO(f, &right, &pub);
        std::printf("FFO #40: %.1f ms\n", ms);
      }
    return 0;
  }

  std::printf("midgame search, cut-off on, random term 7; 12 moves per set, figures per move\n");
  std::printf("%-8s %3s %3s %12s %12s %9s %9s %10s\n", "set", "lev", "alg", "nodes", "evals", "median ms",
              "max ms", "nodes/s");
  std::uint64_t signature = 0;
  double l7a4Median = 0, l7a4Max = 0;
  for (const auto* set : {&opening, &early, &late})
    for (int liv = 1; liv <= MAXLIV; ++liv)
      for (BYTE alg = 1; alg <= MAXALG; ++alg) {
        ALGORITMO[1] = ALGORITMO[2] = alg;
        const Run r = Measure(*set, [&](const Position& p) {
          BYTE x, y;
          Think(p.toMove, liv, x, y);
        });
        signature += r.nodes;
        std::printf("%-8s %3d %3d %12llu %12llu %9.2f %9.2f %10.0f\n", (*set)[0].set, liv, alg,
                    static_cast<unsigned long long>(r.nodes / set->size()),
                    static_cast<unsigned long long>(r.evals / set->size()), r.medianMs,
                    r.maxMs, r.totalMs > 0 ? r.nodes / (r.totalMs / 1000) : 0.0);
        std::fflush(stdout);
      }
  if (signatureOnly) {
    std::printf("signature: %llu\n", static_cast<unsigned long long>(signature));
    return 0;
  }
  {
    ALGORITMO[1] = ALGORITMO[2] = 4;
    const Run r = Measure(midgame, [&](const Position& p) {
      BYTE x, y;
      Think(p.toMove, 7, x, y);
    });
    l7a4Median = r.medianMs;
    l7a4Max = r.maxMs;
  }

  std::printf("\nendgame solver: figures per move (6 positions per colour, 3 with 12 empties)\n");
  std::printf("%7s %-10s %-7s %12s %9s %9s\n", "empties", "mode", "cut-off", "nodes", "median ms", "max ms");
  double solve10Max = 0;
  for (int empties : {8, 10, 12}) {
    const std::vector<Position> set = MakeSet(10 + empties, 64 - empties, 64 - empties, empties < 12 ? 6 : 3, "end");
    for (bool complete : {true, false})
      for (bool cut : {true, false}) {
        ENDCOMPLETE = complete;
        JUMPON = cut;
        const Run r = Measure(set, [&](const Position& p) {
          BYTE x, y;
          Solve(p.toMove, x, y);
        });
        if (empties == 10 && complete && cut) solve10Max = r.maxMs;
        std::printf("%7d %-10s %-7s %12llu %9.2f %9.2f\n", empties, complete ? "perfect" : "just win",
                    cut ? "on" : "off", static_cast<unsigned long long>(r.nodes / set.size()), r.medianMs, r.maxMs);
        std::fflush(stdout);
      }
  }
  ENDCOMPLETE = true;
  JUMPON = true;

  std::printf("\nside by side%s; nodes/s of the game's engine over the reference's\n",
              reference ? "" : " (run with --reference for the straightforward engine)");
  PairHeader(reference);
  ALGORITMO[1] = ALGORITMO[2] = 4;
  JUMPON = true;
  ENDCOMPLETE = true;
  double midRatioMin = 1e9;
  for (int liv = 5; liv <= 7; ++liv) {
    Pair pr;
    // Both engines draw the same random terms: the generator starts afresh per move.
    const auto think = [&](auto engine) {
      std::uint32_t seed = 0;
      return Measure(midgame, [&](const Position& p) {
        BYTE x, y;
        plat::RandSeed(++seed);
        engine(p.toMove, static_cast<BYTE>(liv), x, y);
      });
    };
    const Run f = think([](BYTE colour, BYTE l, BYTE& x, BYTE& y) { return Think(colour, l, x, y); });
    pr.fastNodes = f.nodes;
    pr.fastMs = f.totalMs;
    if (reference) {
      const Run r = think(oracle::PENSACOMP);
      pr.refNodes = r.nodes;
      pr.refMs = r.totalMs;
      if (r.nodes != f.nodes) std::printf("MISMATCH in the node counts\n");
      midRatioMin = std::min(midRatioMin, (f.nodes / f.totalMs) / (r.nodes / r.totalMs));
    }
    const std::string what = "midgame level " + std::to_string(liv) + " alg 4 cut";
    PrintPair(what.c_str(), pr, reference);
  }

  // The same search watched by the thinking display, as the computer turn runs it:
  // on a clock that runs on its own (the terminal's) the clock and the keyboard are
  // looked at once in 256 inner nodes, on the scripted clock at every node. The
  // best of five turns each, taken in alternation.
  {
    std::printf("\nthe thinking display's cost: midgame level 7 alg 4 cut, nodes/s, best of 5\n");
    const auto rate = [&](bool watched, bool running) {
      RunningClock clock;
      if (running) plat::UseBackend(&clock);
      ThinkingDisplay display;
      ThinkingReport& watcher = watched ? static_cast<ThinkingReport&>(display) : NOWATCHER;
      std::uint32_t seed = 0;
      const Run r = Measure(midgame, [&](const Position& p) {
        BYTE x, y;
        plat::RandSeed(++seed);
        Think(p.toMove, 7, x, y, watcher);
      });
      plat::UseBackend(nullptr);
      return r.nodes / (r.totalMs / 1000);
    };
    double quietRate = 0, running = 0, everyNode = 0;
    for (int i = 0; i < 5; ++i) {
      quietRate = std::max(quietRate, rate(false, false));
      running = std::max(running, rate(true, true));
      everyNode = std::max(everyNode, rate(true, false));
    }
    std::printf("%-44s %12.0f\n", "not watched (the engine's default)", quietRate);
    std::printf("%-44s %12.0f %6.3f\n", "watched, running clock (once in 256 nodes)", running, running / quietRate);
    std::printf("%-44s %12.0f %6.3f\n", "watched, scripted clock (every node)", everyNode, everyNode / quietRate);
  }

  // Perft: a pass counts as a ply. Published counts for the standard opening.
  const std::uint64_t known[12] = {1, 4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005288, 24571284, 212258800};
  double perft11Ms = 0;
  for (int d = 1; d <= 11; ++d) {
    Pair pr;
    INITCAMPO(C);
    const BITCAMPO b = DACAMPO(C);
    auto t0 = std::chrono::steady_clock::now();
    pr.fastNodes = Perft(b.M[BLACK], b.M[WHITE], d);
    pr.fastMs = Ms(t0, std::chrono::steady_clock::now());
    if (d == 11) perft11Ms = pr.fastMs;
    // The byte-board perft to depth 11 takes minutes: beside it up to depth 10.
    if (reference && d <= 10) {
      t0 = std::chrono::steady_clock::now();
      pr.refNodes = RefPerft(BLACK, d, false);
      pr.refMs = Ms(t0, std::chrono::steady_clock::now());
    }
    std::string what = "perft " + std::to_string(d) + (pr.fastNodes == known[d] ? " ok" : " MISMATCH");
    if (reference && d <= 10 && pr.refNodes != known[d]) what += " (reference MISMATCH)";
    PrintPair(what.c_str(), pr, reference && d <= 10);
  }

  // The solver, "Perfect" with the cut-off: random endings, and the FFO problems.
  for (int empties : {12, 16, 20}) {
    const std::vector<Position> set = MakeSet(100 + empties, 64 - empties, 64 - empties, empties < 20 ? 3 : 2, "end");
    Pair pr;
    const Run f = Measure(set, [&](const Position& p) {
      BYTE x, y;
      Solve(p.toMove, x, y);
    });
    pr.fastNodes = f.nodes;
    pr.fastMs = f.totalMs;
    // Beyond 12 empties the reference needs hours.
    if (reference && empties == 12) {
      const Run r = Measure(set, [&](const Position& p) {
        BYTE x, y;
        oracle::PENSAFINEPARTITA(p.toMove, x, y);
      });
      pr.refNodes = r.nodes;
      pr.refMs = r.totalMs;
    }
    const std::string what = "solver " + std::to_string(empties) + " empties x" + std::to_string(set.size());
    PrintPair(what.c_str(), pr, reference && empties == 12);
  }
  double ffoMs = 0, ffo40Ms = 0;
  std::uint64_t ffoPublic = 0;
  int ffoRight = 0;
  std::printf("\nthe FFO problems #40-#49, \"Perfect\" with the cut-off\n");
  FFOHeader();
  for (const testing::FFO& f : testing::kFFO) {
    bool right = false;
    std::uint64_t pub = 0;
    const double ms = SolveFFO(f, &right, &pub);
    ffoPublic += pub;
    ffoMs += ms;
    if (f.number == 40) ffo40Ms = ms;
    ffoRight += right;
  }

  // Counted as problem sets count, a forced wipe-out is the best there is; deeper,
  // beyond the short wipe-out search, the root's tests find the extreme value.
  std::printf("\nforced wipe-outs, 33-36 empties, counted as problem sets count\n");
  FFOHeader();
  double wipeMaxMs = 0;
  int wipeRight = 0;
  EmptiesToTheWinner(true);  // the change of count empties the table: not timed
  for (const char* line : testing::kWipeOuts) {
    bool right = false;
    wipeMaxMs = std::max(wipeMaxMs, SolveProblem(line, false, &right));
    wipeRight += right;
  }
  std::printf("\nextreme values, 30-36 empties, counted as problem sets count\n");
  FFOHeader();
  double deepMaxMs = 0;
  int deepRight = 0, deepCount = 0;
  for (const testing::DeepExtreme& d : testing::kDeepExtremes) {
    bool right = false;
    deepMaxMs = std::max(deepMaxMs, SolveProblem(d.line, true, &right));
    deepRight += right;
    ++deepCount;
  }
  EmptiesToTheWinner(false);

  std::printf("\nperft 11: %.0f ms (target 2000); FFO #40: %.0f ms (target 1000); #40-#49: %.1f s (target 100), %d of 10 right, the solver on %d thread%s\n",
              perft11Ms, ffo40Ms, ffoMs / 1000, ffoRight, threads, threads == 1 ? "" : "s");
  std::printf("FFO #40-#49: %.0f million nodes counted the public engines' way (target 700)\n", ffoPublic / 1e6);
  std::printf("forced wipe-outs at 33-36 empties: %d of 4 right, slowest %.1f ms (target 5000)\n", wipeRight, wipeMaxMs);
  std::printf("extreme values at 30-36 empties: %d of %d right, slowest %.1f ms (target 5000)\n", deepRight, deepCount,
              deepMaxMs);
  if (reference) std::printf("midgame node rate over the reference's, lowest of levels 5-7: %.1fx (target 15)\n", midRatioMin);
  std::printf("\nlevel 7 algorithm 4 on the midgame set: median %.1f ms (target 100), max %.1f ms (target 1000)\n",
              l7a4Median, l7a4Max);
  std::printf("solver, 10 empties, perfect, cut-off on: max %.1f ms (target 300)\n", solve10Max);
  std::printf("midgame search nodes over every set, level and algorithm:\n");
  std::printf("signature: %llu\n", static_cast<unsigned long long>(signature));
  return 0;
}
