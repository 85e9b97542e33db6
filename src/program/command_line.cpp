/*
 * Turns argv into one CommandLine in a single pass from left to right, and builds the texts for
 * refusals and for help. Options set fields of the result, and other words are collected in order
 * for the game. The first bad option ends the pass through refuse, while --help and --version only
 * set the action and let the scan go on, so a bad option after them still turns the result into a
 * refusal.
 */
#include "program/command_line.h"

#include <string_view>

namespace takro {
namespace {

// Changes the caller's cl and returns a copy of it. Whatever was read before the error stays in
// the other fields.
CommandLine refuse(CommandLine& cl, const std::string& why) {
  cl.action = CommandLine::Refuse;
  cl.refusal = RefusalLine("takro", why);
  return cl;
}

}  // namespace

std::string RefusalLine(const std::string& program, const std::string& why) {
  return program + ": " + why + " (" + program + " --help lists the options)";
}

std::string UnknownOption(std::string_view word) {
  // substr stops at the end of a shorter word, so 40 characters or fewer appear whole; a word of
  // 41 shows its first 40 and then the dots.
  std::string shown(word.substr(0, 40));
  if (word.size() > 40) shown += "...";
  return "unknown option " + shown;
}

CommandLine ReadCommandLine(int argc, char** argv) {
  CommandLine cl;
  // Slot 0 is filled even when argc is 0 or argv[0] is null, so the game's own words start at
  // index 1.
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
      // Help beats version in either order: a later --help overwrites Version, and this test keeps
      // an earlier Help.
      if (cl.action != CommandLine::Help) cl.action = CommandLine::Version;
    } else if (a == "--window") {
      cl.frontEnd = CommandLine::Window;
    } else if (a == "--terminal") {
      cl.frontEnd = CommandLine::Terminal;
    } else if (a == "--data-dir" || a.substr(0, 11) == "--data-dir=") {
      // The separate form takes the next word whatever it looks like, even one that begins with
      // "--", and ++i keeps the loop from reading it again.
      const bool joined = a != "--data-dir";
      if (!joined && i + 1 >= argc) return refuse(cl, "--data-dir needs a folder");
      cl.folder = joined ? std::string(a.substr(11)) : std::string(argv[++i]);
      // Catches "--data-dir=" and an empty next word alike, since an empty folder in the result
      // means that none was given.
      if (cl.folder.empty()) return refuse(cl, "--data-dir needs a folder");
    } else {
      return refuse(cl, UnknownOption(a));
    }
  }
  return cl;
}

std::string UsageText(const std::string& folderLines) {
  return "usage: takro [--window | --terminal] [--data-dir FOLDER] [T]\n"
         "       takro --help | --version\n"
         "\n"
         "TAKRO plays Othello on an 80 x 50 colour text screen: in a window of its own when\n"
         "there is a display, else in the terminal it was started from.\n"
         "\n"
         "  T                  tournament play (any word beginning with T or t): 14 minutes a\n"
         "                     side, levels 5 to 6, no random influence\n"
         "  --window           the window; without a display, one line and exit status 2\n"
         "  --terminal         the terminal, even when there is a display\n"
         "  --data-dir FOLDER  keep results, the library, saved games and printouts in FOLDER\n"
         "                     (made when missing) instead of the folder chosen as below\n"
         "  -h, --help         this text\n"
         "  --version          the version and where this copy was built from\n"
         "\n"
         "Started in a folder that holds TAKRO.APE, TAKRO keeps its files there; anywhere else\n"
         "in the per-user folder $XDG_DATA_HOME/takro (by default ~/.local/share/takro), with\n"
         "the opening book and library shipped with it until that folder has its own.\n" +
         (folderLines.empty() ? "" : "\n" + folderLines);
}

}  // namespace takro
