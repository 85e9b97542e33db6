#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/window/window.h"
#include "play/play.h"
#include "program/program.h"
#ifdef TAKRO_HAVE_TERMINAL
#include "platform/term/terminal.h"
#endif

// The game runs in a window when there is a display to open one on, else in the
// terminal; --window and --terminal choose. The other parameters go to the game.
int main(int argc, char** argv) {
  enum { Either, Window, Terminal } want = Either;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--window") == 0)
      want = Window;
    else if (i > 0 && std::strcmp(argv[i], "--terminal") == 0)
      want = Terminal;
    else
      args.push_back(argv[i]);
  }
  args.push_back(nullptr);
  int n = static_cast<int>(args.size()) - 1;
  std::string why = "--terminal was given";
  if (want != Terminal) {
    if (plat::window::Open(&why)) return plat::window::Run(n, args.data(), takro::TAKROMAIN, takro::SAVERECS);
    if (want == Window) {
      std::fprintf(stderr, "TAKRO cannot open its window: %s\n", why.c_str());
      return 2;
    }
  }
#ifdef TAKRO_HAVE_TERMINAL
  return plat::term::Run(n, args.data(), takro::TAKROMAIN);
#else
  std::fprintf(stderr, "TAKRO cannot open its window (%s) and was built without the terminal\n", why.c_str());
  return 2;
#endif
}
