#include <cstdio>
#include <string>
#include <vector>

#include "platform/window/window.h"
#include "play/play.h"
#include "program/command_line.h"
#include "program/program.h"
#include "program/version.h"
#ifdef TAKRO_HAVE_TERMINAL
#include "platform/term/terminal.h"
#endif

// The game runs in a window when there is a display to open one on, else in the
// terminal; --window and --terminal choose. The other words go to the game.
int main(int argc, char** argv) {
  const takro::CommandLine cl = takro::ReadCommandLine(argc, argv);
  switch (cl.action) {
    case takro::CommandLine::Refuse:
      std::fprintf(stderr, "%s\n", cl.refusal.c_str());
      return 2;
    case takro::CommandLine::Help:
      std::fputs(takro::UsageText("").c_str(), stdout);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
    case takro::CommandLine::Version:
      std::fputs(takro::VersionText("takro").c_str(), stdout);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
    case takro::CommandLine::Play:
      break;
  }
  std::vector<std::string> words = cl.game;
  std::vector<char*> args;
  for (std::string& w : words) args.push_back(w.data());
  args.push_back(nullptr);
  const int n = static_cast<int>(words.size());
  std::string why = "--terminal was given";
  if (cl.frontEnd != takro::CommandLine::Terminal) {
    if (plat::window::Open(&why)) return plat::window::Run(n, args.data(), takro::TAKROMAIN, takro::SAVERECS);
    if (cl.frontEnd == takro::CommandLine::Window) {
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
