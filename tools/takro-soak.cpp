// The long soak: computer-against-computer runs of three matches with settings
// drawn at random (levels 1-3, every algorithm, the cut-off on and off, random
// influence 0-50), every move checked as in the short soak of the tests.
//   takro-soak [matches=255] [seed=1] [book folder=data]
// Prints the matches per second; exits with 1 and the faults when a check fails.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "soak/soak.h"

int main(int argc, char** argv) {
  using namespace takro;
  const long total = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 255;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
  const std::string bookDir = argc > 3 ? argv[3] : "data";
  if (total < 1) {
    std::fprintf(stderr, "usage: takro-soak [matches >= 1] [seed] [book folder]\n");
    return 2;
  }

  soak::Watcher w;
  w.idleLimit = 1L << 40;
  plat::UseBackend(&w);
  plat::ResetConsole();
  plat::RandSeed(seed);
  soak::StartUp(bookDir);
  std::mt19937 rng(seed);

  const auto t0 = std::chrono::steady_clock::now();
  long left = total;
  while (left > 0 && w.faults.empty()) {
    // Runs of at least two matches: a single match would stop at the printout offer.
    WORD n = static_cast<WORD>(left >= 5 || left == 3 ? 3 : 2);
    if (left == 1) n = 2;
    const soak::RunSettings s = soak::Draw(rng, n);
    soak::PlayRun(w, s);
    left -= n;
    if (!w.faults.empty()) std::fprintf(stderr, "in the run with %s:\n", soak::Describe(s).c_str());
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  plat::UseBackend(nullptr);

  for (const auto& f : w.faults) std::fprintf(stderr, "  %s\n", f.c_str());
  std::printf("%d matches, %ld moves in %.1f s: %.1f matches per second (seed %u)\n", w.matchesEnded,
              w.moves, secs, w.matchesEnded / (secs > 0 ? secs : 1e-9), seed);
  return w.faults.empty() ? 0 : 1;
}
