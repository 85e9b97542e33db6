// Matches between the engine's settings, and the scale of its evaluators: the
// figures behind the engine's defaults.
//   takro-match games A B [--depth N] [--openings N] [--plies N] [--seed N] [--exact-from N]
//     evaluator A against evaluator B: every opening (N random legal plies from the
//     start, drawn from the seed) played twice, each side once with Black; the
//     wins, draws and losses of A and its average disc margin.
//   takro-match scale [--depth N] [--positions N] [--empties N] [--seed N]
//     for each evaluator the midgame search's points against the exact final margin
//     of the same positions (games of the engine at depth 3 from random openings, stopped
//     at N empty squares): the points per disc.
//   takro-match exact [--from N] [--to N] [--positions N] [--seed N]
//     the time of an exact solve of such positions, every second count of empty squares.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/player.h"

namespace {

using namespace takro;

int Number(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == name) return std::atoi(argv[i + 1]);
  return fallback;
}

// A position after `plies` random legal moves from the start (a pass where the rules make one).
records::Position RandomPosition(std::mt19937& rng, int plies) {
  for (;;) {
    records::Position p = records::StartPosition();
    int k = 0;
    for (; k < plies && !records::GameOver(p); ++k) {
      std::vector<int> legal;
      for (int s = 0; s < 64; ++s)
        if (records::IsLegal(p, s)) legal.push_back(s);
      p = records::Play(p, legal.empty() ? PASS_SQUARE : legal[rng() % legal.size()]);
    }
    if (k == plies && !records::GameOver(p)) return p;
  }
}

// Black's final margin of the game played out from p.
int PlayOut(records::Position p, const engine::PlayerSettings& black, const engine::PlayerSettings& white) {
  while (!records::GameOver(p)) {
    const engine::Choice c = engine::Choose(p, p.toMove == BLACK ? black : white, {});
    p = records::Play(p, c.square);
  }
  return records::FinalMargin(p);
}

int Games(int argc, char** argv) {
  engine::PlayerSettings a, b;
  a.evaluator = std::atoi(argv[2]);
  b.evaluator = std::atoi(argv[3]);
  a.depth = b.depth = Number(argc, argv, "--depth", 6);
  a.exactFrom = b.exactFrom = Number(argc, argv, "--exact-from", 14);
  a.useBook = b.useBook = false;
  const int openings = Number(argc, argv, "--openings", 50), plies = Number(argc, argv, "--plies", 8);
  std::mt19937 rng(static_cast<unsigned>(Number(argc, argv, "--seed", 1)));
  int wins = 0, draws = 0, losses = 0;
  long margin = 0;
  for (int i = 0; i < openings; ++i) {
    const records::Position start = RandomPosition(rng, plies);
    // The margin for A, first with A as the side to move, then as the other.
    const bool aFirst = start.toMove == BLACK;
    const int m1 = PlayOut(start, aFirst ? a : b, aFirst ? b : a) * (aFirst ? 1 : -1);
    const int m2 = PlayOut(start, aFirst ? b : a, aFirst ? a : b) * (aFirst ? -1 : 1);
    for (int m : {m1, m2}) {
      wins += m > 0;
      draws += m == 0;
      losses += m < 0;
      margin += m;
    }
  }
  std::printf("evaluator %d against %d, depth %d, exact from %d, %d games: %d wins, %d draws, %d losses, "
              "%+.2f discs a game\n",
              a.evaluator, b.evaluator, a.depth, a.exactFrom, 2 * openings, wins, draws, losses,
              static_cast<double>(margin) / (2 * openings));
  return 0;
}

// A position of the engine's own play: a few random plies, then games at depth 3
// with an evaluator drawn at random, stopped at the empty squares asked.
bool PlayedPosition(std::mt19937& rng, int empties, records::Position& p) {
  p = RandomPosition(rng, 6);
  engine::PlayerSettings quick;
  quick.depth = 3;
  quick.useBook = false;
  quick.evaluator = 1 + static_cast<int>(rng() % 5);
  while (records::Empties(p) > empties && !records::GameOver(p)) p = records::Play(p, engine::Choose(p, quick, {}).square);
  return records::Empties(p) == empties && records::CanMove(p);
}

int Scale(int argc, char** argv) {
  const int depth = Number(argc, argv, "--depth", 6), n = Number(argc, argv, "--positions", 200);
  const int empties = Number(argc, argv, "--empties", 18);
  std::mt19937 rng(static_cast<unsigned>(Number(argc, argv, "--seed", 1)));
  std::vector<records::Position> positions;
  std::vector<int> exact;
  engine::PlayerSettings solve;
  solve.exactFrom = 64;
  while (static_cast<int>(positions.size()) < n) {
    records::Position p;
    if (!PlayedPosition(rng, empties, p)) continue;
    positions.push_back(p);
    exact.push_back(static_cast<int>(engine::Value(p, solve, {}).discs));
  }
  for (int e = 1; e <= 5; ++e) {
    // Least squares through the origin: discs = points / k.
    double sxy = 0, sxx = 0, err = 0;
    std::vector<int> points;
    for (const records::Position& p : positions) points.push_back(engine::SearchMidgame(p, depth, e, {}).value);
    for (std::size_t i = 0; i < positions.size(); ++i) {
      sxy += double(points[i]) * exact[i];
      sxx += double(exact[i]) * exact[i];
    }
    const double k = sxy / sxx;
    for (std::size_t i = 0; i < positions.size(); ++i) err += std::fabs(points[i] / k - exact[i]);
    std::printf("evaluator %d: %.1f points a disc, mean error %.1f discs (%d positions, %d empty squares, depth %d)\n",
                e, k, err / positions.size(), n, empties, depth);
  }
  return 0;
}

int ExactTimes(int argc, char** argv) {
  const int n = Number(argc, argv, "--positions", 20);
  const int from = Number(argc, argv, "--from", 16), to = Number(argc, argv, "--to", 24);
  std::mt19937 rng(static_cast<unsigned>(Number(argc, argv, "--seed", 1)));
  engine::PlayerSettings solve;
  solve.exactFrom = 64;
  for (int e = from; e <= to; e += 2) {
    std::vector<double> times;
    while (static_cast<int>(times.size()) < n) {
      records::Position p;
      if (!PlayedPosition(rng, e, p)) continue;
      const auto t0 = std::chrono::steady_clock::now();
      engine::Value(p, solve, {});
      times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times) sum += t;
    std::printf("%2d empty squares: mean %.3f s, median %.3f s, slowest %.3f s (%d positions)\n", e, sum / n,
                times[n / 2], times.back(), n);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (!engine::StartEngine()) std::fprintf(stderr, "takro-match: no opening book here (not needed)\n");
  if (mode == "games" && argc >= 4) return Games(argc, argv);
  if (mode == "scale") return Scale(argc, argv);
  if (mode == "exact") return ExactTimes(argc, argv);
  std::fprintf(stderr,
               "usage: takro-match games A B [--depth N] [--openings N] [--plies N] [--seed N] [--exact-from N]\n"
               "       takro-match scale [--depth N] [--positions N] [--empties N] [--seed N]\n"
               "       takro-match exact [--from N] [--to N] [--positions N] [--seed N]\n");
  return 2;
}
