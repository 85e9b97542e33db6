// Solves endgame positions exactly from problem files in the standard one-line
// format (or from standard input) and prints a table: per position the empty
// squares, the best move, the score as problem sets count it (empty squares go
// to the winner), the time, the nodes (every position entered, the last empty
// square included) and the nodes a second, checked against the known answers
// the lines carry.
//   takro-solve [--wld] [--limit SECONDS] [--threads N] [FILE...]     (no FILE or "-": standard input)
// The solve uses every processor the process may run on, or N threads.
// Read from standard input it is a filter: each answer is written out as soon as
// its line is solved, before the next line is read.
// Exit status 0: every line read, every position solved, every known answer
// matched; 1 otherwise; 2 for a bad command line, input that cannot be read to its
// end (a file that cannot be opened, a folder, a line too long) or answers that
// could not be written.
#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "comp/solver.h"
#include "platform/threads.h"
#include "program/command_line.h"
#include "program/version.h"
#include "solve/solve_table.h"
#include "types/types.h"

namespace {

void Usage(std::ostream& out) {
  out << "usage: takro-solve [--wld] [--limit SECONDS] [--threads N] [FILE...]\n"
         "       takro-solve --help | --version\n"
         "  --threads N: solve on N threads (default: every processor this process may use).\n"
         "  FILE: one position a line: 64 squares a1 b1 ... h8 (X or * Black, O White, - or . empty),\n"
         "  a blank, the side to move (X or O), optionally '; A2:+38; C7:+36' or 'A2 +38'.\n"
         "  Without FILE, or for \"-\", standard input, each answer written as soon as it is found.\n";
}

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

// Why the last read or write failed, as the system says it.
std::string Reason(int error = errno) { return std::strerror(error); }

}  // namespace

int main(int argc, char** argv) {
  using namespace takro;
  solve::Options options;
  std::vector<std::string> files;
  int threads = plat::UsableCores();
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
    } else if (a == "--threads" && i + 1 < argc) {
      char* end = nullptr;
      errno = 0;
      const long n = std::strtol(argv[++i], &end, 10);
      if (end == argv[i] || *end || errno || n < 1 || n > MOSTSOLVERTHREADS) {
        std::cerr << "takro-solve: --threads wants a whole number from 1 to " << MOSTSOLVERTHREADS << ", not \""
                  << argv[i] << "\"\n";
        return 2;
      }
      threads = static_cast<int>(n);
    } else if (a == "--version") {
      std::cout << VersionText("takro-solve") << std::flush;
      return std::cout ? 0 : 2;
    } else if (a == "--help" || a == "-h") {
      Usage(std::cout);
      return std::cout.flush() ? 0 : 2;
    } else if (a.size() > 1 && a[0] == '-') {
      const bool wantsNumber = a == "--limit" || a == "--threads";
      std::cerr << RefusalLine("takro-solve", wantsNumber ? a + " needs a number after it" : UnknownOption(a)) << "\n";
      return 2;
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) files.push_back("-");
  // Asked before any file is opened: an opened file would take the place of a
  // closed standard input or output.
  const bool inputClosed = !IsOpen(0);
  if (!IsOpen(1)) {
    std::cerr << "takro-solve: standard output is closed: the answers would be lost\n";
    return 2;
  }

  // The times shown and the time limit, on the real clock.
  const auto start = std::chrono::steady_clock::now();
  SetSolverThreads(threads);

  int status = 0;
  {
    solve::SolveTable table(std::cout, std::cerr, options,
                            [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); });
    const auto cannot = [&](const std::string& what) {
      std::cerr << "takro-solve: " << what << "\n";
      status = 2;
    };
    int writeError = 0;
    for (const std::string& f : files) {
      solve::ReadEnd end;
      int error = 0;  // what the system said of the last read or write, before anything else can change it
      if (f == "-") {
        if (inputClosed) {
          cannot("cannot read standard input: it is closed");
          continue;
        }
        end = table.ReadAll(std::cin, "stdin");
        error = errno;
        // Standard input reports its read errors through the C stream alone.
        if (end == solve::ReadEnd::WHOLE && std::ferror(stdin)) end = solve::ReadEnd::UNREADABLE;
      } else {
        std::ifstream in(f);
        if (!in) {
          cannot("cannot open " + f + ": " + Reason());
          continue;
        }
        end = table.ReadAll(in, f);
        error = errno;
      }
      if (end == solve::ReadEnd::UNREADABLE)
        cannot("cannot read " + (f == "-" ? std::string("standard input") : f) + ": " + Reason(error));
      if (end == solve::ReadEnd::TOO_LONG) status = 2;
      if (end == solve::ReadEnd::UNWRITABLE) {
        writeError = error;
        break;
      }
    }
    const solve::Totals& t = table.Finish();
    if (!table.written()) cannot("could not write the answers: " + Reason(writeError ? writeError : errno));
    if (status == 0 && !t.allRight()) status = 1;
  }
  return status;
}
