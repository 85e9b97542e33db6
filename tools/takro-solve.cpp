// Solves endgame positions exactly from problem files in the standard one-line
// format (or from standard input) and prints a table: per position the empty
// squares, the best move, the score as problem sets count it (empty squares go
// to the winner), the time, the nodes (every position entered, the last empty
// square included) and the nodes a second, checked against the known answers
// the lines carry.
//   takro-solve [--wld] [--limit SECONDS] [FILE...]     (no FILE or "-": standard input)
// Exit status 0: every line read, every position solved, every known answer
// matched; 1 otherwise; 2 for a bad command line or a file that cannot be opened.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/scripted_backend.h"
#include "program/version.h"
#include "solve/solve_table.h"
#include "types/types.h"

namespace {

int Usage() {
  std::cerr << "usage: takro-solve [--wld] [--limit SECONDS] [FILE...]\n"
               "  FILE: one position a line: 64 squares a1 b1 ... h8 (X or * Black, O White, - or . empty),\n"
               "  a blank, the side to move (X or O), optionally '; A2:+38; C7:+36' or 'A2 +38'\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace takro;
  solve::Options options;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--wld") {
      options.wld = true;
    } else if (a == "--limit" && i + 1 < argc) {
      char* end = nullptr;
      const long s = std::strtol(argv[++i], &end, 10);
      if (*end || s < 1 || s > 65000) {
        std::cerr << "takro-solve: --limit wants whole seconds from 1 to 65000, not \"" << argv[i] << "\"\n";
        return 2;
      }
      options.limit = static_cast<int>(s);
    } else if (a == "--version") {
      std::cout << VersionText("takro-solve") << std::flush;
      return std::cout ? 0 : 2;
    } else if (a == "--help" || a == "-h" || (a.size() > 1 && a[0] == '-')) {
      return Usage();
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) files.push_back("-");

  // The solver's clock step reads the console's clock: here the real one.
  const auto start = std::chrono::steady_clock::now();
  const auto elapsedMs = [&] {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  };
  plat::ScriptedBackend backend;
  backend.onClockRead = [&](plat::ScriptedBackend& b) { b.advanceMs(elapsedMs() - b.nowMs()); };
  plat::UseBackend(&backend);
  plat::TextMode(259);
  ResetSharedState();

  int status = 0;
  {
    solve::SolveTable table(std::cout, std::cerr, options,
                            [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); });
    for (const std::string& f : files) {
      if (f == "-") {
        table.ReadAll(std::cin, "stdin");
        continue;
      }
      std::ifstream in(f);
      if (!in) {
        std::cerr << "takro-solve: cannot open " << f << "\n";
        status = 2;
        continue;
      }
      table.ReadAll(in, f);
    }
    const solve::Totals& t = table.Finish();
    if (status == 0 && !t.allRight()) status = 1;
  }
  plat::UseBackend(nullptr);
  return status;
}
