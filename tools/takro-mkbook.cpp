// takro-mkbook OPENINGS TAKRO.APE
// Builds the opening book from the list of named openings and writes the
// 14440-byte opening file. The same list always gives the same bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "book/mkbook.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/scripted_backend.h"

namespace {

// The list is a small text file; anything this big is not one.
constexpr std::size_t MAXLISTA = 1 << 20;

void showProgress(int done, int total) {
  if (done % 10 == 0 || done == total) std::fprintf(stderr, "rated %d of %d positions\n", done, total);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: takro-mkbook OPENINGS TAKRO.APE\n");
    return 2;
  }
  // The engine draws its thinking display on a screen nobody sees.
  plat::ScriptedBackend backend;
  plat::UseBackend(&backend);
  plat::ResetConsole();
  plat::RandSeed(1);

  std::vector<char> text(MAXLISTA + 1);
  auto got = plat::ReadFileStart(argv[1], text.data(), text.size());
  if (!got) {
    std::fprintf(stderr, "takro-mkbook: cannot read %s\n", argv[1]);
    return 1;
  }
  if (*got > MAXLISTA) {
    std::fprintf(stderr, "takro-mkbook: %s is too big for a list of openings\n", argv[1]);
    return 1;
  }
  static takro::APERTURETYPE table;
  std::string error;
  if (!takro::FAIAPERTURE(std::string_view(text.data(), *got), table, error, showProgress)) {
    std::fprintf(stderr, "takro-mkbook: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const auto bytes = takro::CODIFICAAPERTURE(table);
  const plat::WriteResult w = plat::WriteFileReplace(argv[2], bytes.data(), bytes.size());
  if (!w.ok) {
    std::fprintf(stderr, "takro-mkbook: cannot write %s: %s\n", argv[2], w.error.c_str());
    return 1;
  }
  int entries = 0;
  for (int W = 1; W <= takro::MAXAPERT; ++W)
    if (table[W].QPEDINE != 0) ++entries;
  std::fprintf(stderr, "%s: %d positions, %zu bytes\n", argv[2], entries, bytes.size());
  plat::UseBackend(nullptr);
  return 0;
}
