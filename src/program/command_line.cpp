#include "program/command_line.h"

#include <string_view>

namespace takro {

CommandLine ReadCommandLine(int argc, char** argv) {
  CommandLine cl;
  cl.game.push_back(argc > 0 && argv[0] ? argv[0] : "takro");
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (optionsEnded || a.substr(0, 2) != "--") {
      if (!optionsEnded && a == "-h") {
        cl.action = CommandLine::Help;
        continue;
      }
      cl.game.emplace_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help") {
      cl.action = CommandLine::Help;
    } else if (a == "--version") {
      if (cl.action != CommandLine::Help) cl.action = CommandLine::Version;
    } else if (a == "--window") {
      cl.frontEnd = CommandLine::Window;
    } else if (a == "--terminal") {
      cl.frontEnd = CommandLine::Terminal;
    } else {
      // Only the start of a long word: a name typed by mistake is shown, not pages of it.
      std::string shown(a.substr(0, 40));
      if (a.size() > 40) shown += "...";
      cl.action = CommandLine::Refuse;
      cl.refusal = "takro: unknown option " + shown + " (takro --help lists the options)";
      return cl;
    }
  }
  return cl;
}

std::string UsageText(const std::string& folderLines) {
  return "usage: takro [--window | --terminal] [T]\n"
         "       takro --help | --version\n"
         "\n"
         "TAKRO plays Othello on an 80 x 50 colour text screen: in a window of its own when\n"
         "there is a display, else in the terminal it was started from.\n"
         "\n"
         "  T                  tournament play (any word beginning with T or t): 14 minutes a\n"
         "                     side, levels 5 to 6, no random influence\n"
         "  --window           the window; without a display, one line and exit status 2\n"
         "  --terminal         the terminal, even when there is a display\n"
         "  -h, --help         this text\n"
         "  --version          the version and where this copy was built from\n" +
         (folderLines.empty() ? "" : "\n" + folderLines);
}

}  // namespace takro
