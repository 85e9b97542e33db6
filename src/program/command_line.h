// The takro command line: the front end, the game's folder, help and version, and
// the words passed on to the game (a word beginning with T asks for tournament play).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace takro {

struct CommandLine {
  enum Action { Play, Help, Version, Refuse } action = Play;
  enum FrontEnd { Either, Window, Terminal } frontEnd = Either;
  std::string folder;             // --data-dir: the folder for the game's files; empty: chosen
  std::vector<std::string> game;  // the program name, then the words the game reads
  std::string refusal;            // for Refuse: the one line that says why
};

// Options come first or anywhere among the words; "--" ends them. Every other word
// that begins with "--" is refused; words without it go to the game as before.
CommandLine ReadCommandLine(int argc, char** argv);

// The one line that refuses a command line, pointing to the program's own help:
// "PROGRAM: WHY (PROGRAM --help lists the options)".
std::string RefusalLine(const std::string& program, const std::string& why);
// "unknown option WORD", a long word cut to its start: a word typed by mistake is
// shown, not pages of it.
std::string UnknownOption(std::string_view word);

// What --help prints: the usage and options, then after a blank line folderLines
// (which folder the game would use and why), when there are any.
std::string UsageText(const std::string& folderLines);

}  // namespace takro
