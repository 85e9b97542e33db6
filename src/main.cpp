/*
 * Desktop start-up: the command line is read first, and a refusal or version request ends the run
 * before a folder is chosen. Help describes the chosen folder without entering it. A game run
 * enters it, sets the solver's threads and passes the remaining words to a front end, whose result
 * becomes the exit code.
 */
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "comp/solver.h"
#include "platform/threads.h"
#include "book/book.h"
#include "platform/desktop/folder_choice.h"
#include "platform/game_folder.h"
#include "platform/window/window.h"
#include "play/play.h"
#include "program/command_line.h"
#include "program/program.h"
#include "program/version.h"
#ifdef TAKRO_HAVE_TERMINAL
#include "platform/term/terminal.h"
#endif

namespace {

int PrintAll(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  // Buffered output may fail only when flushed, so the flush and the stream's error flag together
  // decide between 0 and 2.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
}

// The running program's own path, to find the files shipped beside it.
std::string OwnPath(const char* argv0) {
  char buf[PATH_MAX];
  // readlink adds no end mark, so the string is built from the returned length; on failure argv0
  // serves instead.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<std::size_t>(n));
  return argv0 ? argv0 : "";
}

const char* Env(const char* name) { return std::getenv(name); }

}  // namespace

// The game runs in a window when there is a display to open one on, else in the
// terminal; --window and --terminal choose. The other words go to the game.
int main(int argc, char** argv) {
  const takro::CommandLine cl = takro::ReadCommandLine(argc, argv);
  if (cl.action == takro::CommandLine::Refuse) {
    std::fprintf(stderr, "%s\n", cl.refusal.c_str());
    return 2;
  }
  if (cl.action == takro::CommandLine::Version) return PrintAll(takro::VersionText("takro"));

  const std::vector<std::string> shipped{takro::APE_FILE_NAME, takro::LIB_FILE_NAME};
  plat::desktop::FolderChoice folder =
      plat::desktop::ChooseFolder(cl.folder, takro::APE_FILE_NAME, Env, OwnPath(argc > 0 ? argv[0] : nullptr));
  if (cl.action == takro::CommandLine::Help) {
    std::string lines;
    for (const std::string& l : plat::desktop::DescribeFolder(folder, shipped)) lines += l + "\n";
    return PrintAll(takro::UsageText(lines));
  }
  if (std::string why = plat::desktop::EnterFolder(folder); !why.empty()) {
    std::fprintf(stderr, "TAKRO %s\n", why.c_str());
    return 2;
  }
  plat::SetFolderLines(plat::desktop::DescribeFolder(folder, shipped),
                       plat::desktop::FolderWorthReading(folder, shipped));

  // The computer's exact endgame solve uses every processor the game may use.
  takro::SetSolverThreads(plat::UsableCores());

  // The argument pointers point into these strings, so words must stay alive and unchanged while
  // the front end runs. The closing null is not counted in n.
  std::vector<std::string> words = cl.game;
  std::vector<char*> args;
  for (std::string& w : words) args.push_back(w.data());
  args.push_back(nullptr);
  const int n = static_cast<int>(words.size());
  std::string why = "--terminal was given";
  if (cl.frontEnd != takro::CommandLine::Terminal) {
    if (plat::window::Open(&why)) return plat::window::Run(n, args.data(), takro::TAKROMAIN, takro::SAVERECS);
    // Only an explicit request for the window makes its failure final; otherwise control falls
    // through to the terminal, where one was built in.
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
