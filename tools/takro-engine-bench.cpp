// The cost of the protocol: the engine's time per "go" at depths 4 to 12 and for an
// exact solve, asked through the NBoard protocol of a takro-engine process (its
// pipes, its reader thread, the game record read for every position) and called
// directly in this process, on the same positions, side by side.
//   takro-engine-bench [--positions N] [--engine PATH]    (part of make bench)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/player.h"
#include "piped_program.h"
#include "records/ggf.h"

namespace {

using namespace takro;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Games of random legal moves to the number of empty squares asked.
std::vector<records::Game> Games(std::mt19937& rng, int empties, int n) {
  std::vector<records::Game> out;
  while (static_cast<int>(out.size()) < n) {
    records::Game g;
    records::Position p = g.start;
    while (records::Empties(p) > empties && !records::GameOver(p)) {
      std::vector<int> legal;
      for (int s = 0; s < 64; ++s)
        if (records::IsLegal(p, s)) legal.push_back(s);
      std::string why;
      records::AddMoveInTurn(g, p, records::MoveTo(legal.empty() ? PASS_SQUARE : legal[rng() % legal.size()]), why);
    }
    if (records::Empties(p) == empties && records::CanMove(p)) out.push_back(g);
  }
  return out;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int n = 5;
  std::string path = std::string(argv[0]).substr(0, std::string(argv[0]).rfind('/') + 1) + "takro-engine";
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--positions") n = std::max(1, std::atoi(argv[i + 1]));
    if (std::string(argv[i]) == "--engine") path = argv[i + 1];
  }
  engine::StartEngine();
  piped::PipedProgram e(path, {"--no-book"});
  // The engine's answers are waited for as long as they take.
  std::vector<std::string> lines;
  const auto until = [&](const std::string& prefix) {
    lines.clear();
    return e.Until(prefix, lines, -1);
  };
  e.Send("nboard 2");
  if (!until("set myname")) {
    std::fprintf(stderr, "takro-engine-bench: %s does not answer\n", path.c_str());
    return 1;
  }
  std::mt19937 rng(2027);
  const std::vector<records::Game> midgame = Games(rng, 44, n), endgame = Games(rng, engine::kDefaultExactFrom, n);
  std::printf("the engine's go: %d positions each, median ms a move (the quicker of two), called directly and through the NBoard protocol\n", n);
  std::printf("%-24s %10s %10s %10s %8s\n", "search", "direct", "protocol", "cost", "ratio");
  int ping = 0;
  struct Row {
    const char* name;
    int depth;
    const std::vector<records::Game>* games;
  };
  const Row rows[] = {{"depth 4, 44 empties", 4, &midgame},   {"depth 6, 44 empties", 6, &midgame},
                      {"depth 8, 44 empties", 8, &midgame},   {"depth 10, 44 empties", 10, &midgame},
                      {"depth 12, 44 empties", 12, &midgame}, {"exact, 22 empties", 8, &endgame}};
  for (const Row& r : rows) {
    engine::PlayerSettings s;
    s.depth = r.depth;
    s.useBook = false;
    std::vector<double> direct, protocol;
    e.Send("set depth " + std::to_string(r.depth));
    for (const records::Game& g : *r.games) {
      // Each way twice, taking turns, the quicker kept: the machine's other work
      // falls on both alike.
      double d = 1e300, p = 1e300;
      for (int round = 0; round < 2; ++round) {
        auto t0 = Clock::now();
        engine::Choose(g.end(), s, {});
        d = std::min(d, MsSince(t0));
        e.Send("set game " + records::WriteGgf(g));
        e.Send("ping " + std::to_string(++ping));
        until("pong " + std::to_string(ping));
        t0 = Clock::now();
        e.Send("go");
        until("===");
        p = std::min(p, MsSince(t0));
      }
      direct.push_back(d);
      protocol.push_back(p);
    }
    const double d = Median(direct), p = Median(protocol);
    std::printf("%-24s %10.2f %10.2f %+10.2f %7.3fx\n", r.name, d, p, p - d, d > 0 ? p / d : 0.0);
    std::fflush(stdout);
  }
  e.Send("quit");
  e.Finish(-1);
  return 0;
}
