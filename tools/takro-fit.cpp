// takro-fit label SEED GAMES [FEWEST MOST]    > SOLVED
// takro-fit fit WEIGHTS [--threads N] [--ridge R] [--rounds N] SOLVED...
// Makes the exact solver's ordering weights. "label" plays GAMES games from the
// starting position (random openings, then mostly the best move by a short look at
// mobility and corners), solves exactly every position on the way with FEWEST to
// MOST empty squares (default 10 to 20) and prints one line per position: both
// masks and the exact value. "fit" fits the pattern tables to those lines by least
// squares, one set of weights per number of empty squares (each fitted on the
// positions within one empty square of it), and writes the weights' text. The same
// seed always gives the same lines; the same lines the same weights.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "comp/comp.h"
#include "comp/solver.h"
#include "order_fit.h"
#include "platform/console.h"
#include "platform/scripted_backend.h"
#include "types/types.h"

namespace {

using takro::MASK;

int Usage() {
  std::fprintf(stderr,
               "usage: takro-fit label SEED GAMES [FEWEST MOST]\n"
               "       takro-fit fit WEIGHTS [--threads N] [--ridge R] [--rounds N] SOLVED...\n");
  return 2;
}

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A rough worth of the position for the side owning P: mobility and corners.
int Stima(MASK P, MASK O) {
  constexpr MASK ANGOLI = 0x8100000000000081ULL;
  const MASK m1 = takro::MOSSEM(P, O), m2 = takro::MOSSEM(O, P);
  const MASK vuoti = ~(P | O) & ANGOLI;
  const MASK x = takro::SPOSTA<9>(vuoti) | takro::SPOSTA<-9>(vuoti) | takro::SPOSTA<7>(vuoti) | takro::SPOSTA<-7>(vuoti);
  return 8 * (takro::CONTABIT(m1) - takro::CONTABIT(m2)) + 8 * (takro::CONTABIT(m1 & ANGOLI) - takro::CONTABIT(m2 & ANGOLI)) +
         24 * (takro::CONTABIT(P & ANGOLI) - takro::CONTABIT(O & ANGOLI)) - 12 * (takro::CONTABIT(P & x) - takro::CONTABIT(O & x));
}

// The worth for P of its best move against the opponent's best reply, by Stima.
int DuePly(MASK P, MASK O, MASK legal) {
  int best = -100000;
  for (MASK m = legal; m; m &= m - 1) {
    const int sq = takro::PRIMOBIT(m);
    const MASK f = takro::FlipsAt(sq, P, O);
    const MASK p2 = P | f | (MASK{1} << sq), o2 = O & ~f;
    const MASK r = takro::MOSSEM(o2, p2);
    int worst = 100000;
    if (!r) worst = Stima(p2, o2);
    for (MASK q = r; q; q &= q - 1) {
      const int s2 = takro::PRIMOBIT(q);
      const MASK g = takro::FlipsAt(s2, o2, p2);
      worst = std::min(worst, Stima(p2 & ~g, o2 | g | (MASK{1} << s2)));
    }
    best = std::max(best, worst);
  }
  return best;
}

// The move a game takes: in the opening (the first `casuali` plies) any legal
// move; then mostly the best by a two-ply look at mobility and corners, give or take
// a little, one time in ten any legal move. Games so stay near even, as between players.
int Mossa(MASK P, MASK O, MASK legal, int ply, int casuali, std::mt19937_64& rng) {
  const int n = takro::CONTABIT(legal);
  if (ply < casuali || rng() % 10 == 0) {
    int k = static_cast<int>(rng() % n);
    MASK m = legal;
    while (k--) m &= m - 1;
    return takro::PRIMOBIT(m);
  }
  int best = -1000000, bestSq = -1;
  for (MASK m = legal; m; m &= m - 1) {
    const int sq = takro::PRIMOBIT(m);
    const MASK f = takro::FlipsAt(sq, P, O);
    const MASK p2 = P | f | (MASK{1} << sq), o2 = O & ~f;
    const MASK r = takro::MOSSEM(o2, p2);
    const int v = (r ? -DuePly(o2, p2, r) : Stima(p2, o2)) + static_cast<int>(rng() % 16);
    if (v > best) best = v, bestSq = sq;
  }
  return bestSq;
}

int Label(unsigned long long seed, long games, int fewest, int most) {
  std::mt19937_64 rng(seed);
  const double t0 = Seconds();
  long solved = 0;
  for (long g = 0; g < games; ++g) {
    // From the starting position: Black owns d5 and e4, White d4 and e5.
    MASK P = takro::SQ(4, 5) | takro::SQ(5, 4), O = takro::SQ(4, 4) | takro::SQ(5, 5);
    std::vector<std::pair<MASK, MASK>> lungo;
    const int casuali = 4 + static_cast<int>(rng() % 17);
    for (int ply = 0;; ++ply) {
      MASK legal = takro::MOSSEM(P, O);
      if (!legal) {
        if (!takro::MOSSEM(O, P)) break;
        std::swap(P, O);
        continue;
      }
      const int e = takro::CONTABIT(~(P | O));
      if (e >= fewest && e <= most) lungo.emplace_back(P, O);
      const int sq = Mossa(P, O, legal, ply, casuali, rng);
      const MASK f = takro::FlipsAt(sq, P, O);
      const MASK p2 = P | f | (MASK{1} << sq);
      P = O & ~f;
      O = p2;
    }
    // The positions with most empty squares first: those after them are often
    // within what the table keeps of them.
    takro::NUOVARICERCA();
    for (const auto& [p, o] : lungo) {
      const int v = takro::RISOLVI(p, o, -65, 65);
      std::printf("%s\n", takro::fit::RIGACAMPIONE({p, o, v}).c_str());
      ++solved;
    }
    if ((g + 1) % 100 == 0)
      std::fprintf(stderr, "seed %llu: %ld games, %ld positions, %.0f s\n", seed, g + 1, solved, Seconds() - t0);
  }
  std::fflush(stdout);
  return 0;
}

int Fit(const std::string& out, int threads, const std::vector<std::string>& files, const takro::fit::OPZIONI& op) {
  using namespace takro;
  std::vector<fit::CAMPIONE> tutti;
  for (const std::string& f : files) {
    std::ifstream in(f);
    if (!in) {
      std::fprintf(stderr, "takro-fit: cannot open %s\n", f.c_str());
      return 2;
    }
    std::string riga;
    for (int nr = 1; std::getline(in, riga); ++nr) {
      fit::CAMPIONE c;
      if (!fit::LEGGICAMPIONE(riga, c)) {
        std::fprintf(stderr, "takro-fit: %s:%d: not \"P O value\"\n", f.c_str(), nr);
        return 1;
      }
      tutti.push_back(c);
    }
  }
  // One position in ten is kept out of the fit to measure the error on.
  std::vector<fit::CAMPIONE> per[ordine::FASCE], prova[ordine::FASCE];
  for (std::size_t i = 0; i < tutti.size(); ++i) {
    const int e = CONTABIT(~(tutti[i].P | tutti[i].O));
    for (int f = 0; f < ordine::FASCE; ++f)
      if (std::abs(e - (ordine::VUOTEMIN + f)) <= 1 || (f == ordine::FASCE - 1 && e > ordine::VUOTEMAX))
        (i % 10 == 0 ? prova[f] : per[f]).push_back(tutti[i]);
  }
  static ordine::PESI pesi[ordine::FASCE];
  double errore[ordine::FASCE] = {}, errprova[ordine::FASCE] = {};
  const double t0 = Seconds();
  std::vector<std::thread> lavori;
  int prossima = 0;
  std::mutex m;
  for (int t = 0; t < threads; ++t)
    lavori.emplace_back([&] {
      for (;;) {
        int f;
        {
          std::lock_guard<std::mutex> l(m);
          f = prossima++;
        }
        if (f >= ordine::FASCE) return;
        fit::PESIREALI w;
        errore[f] = fit::ADATTA(per[f], w, op);
        errprova[f] = fit::ERRORE(prova[f], w);
        fit::ARROTONDA(w, pesi[f]);
      }
    });
  for (std::thread& t : lavori) t.join();
  // A set without positions takes the weights of the nearest set below with some.
  for (int f = 1; f < ordine::FASCE; ++f)
    if (per[f].empty()) pesi[f] = pesi[f - 1];
  std::string intestazione =
      "# The exact solver's ordering weights, made by takro-fit from " + std::to_string(tutti.size()) +
      " solved positions (make order-weights).\n"
      "# Per number of empty squares: positions fitted, root mean square error in discs on them and on\n"
      "# the tenth kept out.\n";
  for (int f = 0; f < ordine::FASCE; ++f) {
    char b[128];
    std::snprintf(b, sizeof b, "#   %2d: %7zu  %5.2f  %5.2f\n", ordine::VUOTEMIN + f, per[f].size(), errore[f],
                  errprova[f]);
    intestazione += b;
    std::fputs(b + 1, stderr);
  }
  std::ofstream o(out);
  fit::SCRIVIPESI(o, pesi, intestazione);
  if (!o) {
    std::fprintf(stderr, "takro-fit: cannot write %s\n", out.c_str());
    return 1;
  }
  std::fprintf(stderr, "takro-fit: %zu positions fitted in %.0f s\n", tutti.size(), Seconds() - t0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string cmd = argv[1];
  if (cmd == "label" && (argc == 4 || argc == 6)) {
    plat::ScriptedBackend backend;
    plat::UseBackend(&backend);
    plat::TextMode(259);
    takro::ResetSharedState();
    const int fewest = argc == 6 ? std::atoi(argv[4]) : 10, most = argc == 6 ? std::atoi(argv[5]) : 20;
    if (fewest < 1 || most < fewest || most > 40) return Usage();
    return Label(std::strtoull(argv[2], nullptr, 10), std::atol(argv[3]), fewest, most);
  }
  if (cmd == "fit" && argc >= 4) {
    int threads = 1;
    takro::fit::OPZIONI op;
    std::vector<std::string> files;
    for (int i = 3; i < argc; ++i) {
      if (std::string(argv[i]) == "--threads" && i + 1 < argc)
        threads = std::max(1, std::atoi(argv[++i]));
      else if (std::string(argv[i]) == "--ridge" && i + 1 < argc)
        op.regola = std::atof(argv[++i]);
      else if (std::string(argv[i]) == "--rounds" && i + 1 < argc)
        op.passi = std::max(1, std::atoi(argv[++i]));
      else
        files.push_back(argv[i]);
    }
    return Fit(argv[2], threads, files, op);
  }
  return Usage();
}
