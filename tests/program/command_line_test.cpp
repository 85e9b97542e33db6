/*
 * Feeds word lists through the command-line reader and checks the chosen action, the front end and
 * the words handed on to the game. A helper builds an argument array shaped like the one main
 * receives, so both tests state only the words typed after the program name.
 */
#include "program/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace takro {
namespace {

CommandLine Read(std::vector<std::string> words) {
  words.insert(words.begin(), "takro");
  // The pointers lead into the strings of words, so the program name is inserted first: a later
  // insert could move the strings and leave the pointers dangling.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  // The closing null is not counted in argc: {"T"} gives argc 2 and three entries.
  argv.push_back(nullptr);
  return ReadCommandLine(static_cast<int>(words.size()), argv.data());
}

TEST(CommandLine, OptionsAndTheWordsLeftForTheGame) {
  using C = CommandLine;
  struct Case {
    std::vector<std::string> words;
    C::Action action;
    C::FrontEnd frontEnd;
    std::vector<std::string> game;  // after the program name
  } cases[] = {
      {{}, C::Play, C::Either, {}},
      {{"T"}, C::Play, C::Either, {"T"}},
      {{"test", "x"}, C::Play, C::Either, {"test", "x"}},
      {{"--window", "T"}, C::Play, C::Window, {"T"}},
      {{"t", "--terminal"}, C::Play, C::Terminal, {"t"}},
      {{"--help"}, C::Help, C::Either, {}},
      {{"-h"}, C::Help, C::Either, {}},
      {{"--version"}, C::Version, C::Either, {}},
      {{"--version", "--help"}, C::Help, C::Either, {}},
      {{"--help", "--version"}, C::Help, C::Either, {}},
      // A single dash is no option of ours: such words went to the game before, and still do.
      {{"-x", "-T"}, C::Play, C::Either, {"-x", "-T"}},
      // After "--" every word is the game's, even one that looks like an option.
      {{"--", "--window", "T"}, C::Play, C::Either, {"--window", "T"}},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const auto& w : c.words) what += w + " ";
    const CommandLine cl = Read(c.words);
    EXPECT_EQ(cl.action, c.action) << what;
    EXPECT_EQ(cl.frontEnd, c.frontEnd) << what;
    std::vector<std::string> game = c.game;
    // The game's list keeps the program name in front, so {"--window", "T"} must leave {"takro",
    // "T"}.
    game.insert(game.begin(), "takro");
    EXPECT_EQ(cl.game, game) << what;
  }
}

TEST(CommandLine, AnUnknownLongOptionIsRefusedInOneShortLine) {
  for (const std::string& bad : std::vector<std::string>{"--windows", "--help=1", "--x", "---", "--" + std::string(5000, 'a')}) {
    // The bad word stands between a game word and --help, so refusal must win over both.
    const CommandLine cl = Read({"T", bad, "--help"});
    EXPECT_EQ(cl.action, CommandLine::Refuse) << bad;
    EXPECT_EQ(cl.refusal.find('\n'), std::string::npos);
    EXPECT_LT(cl.refusal.size(), 120u) << cl.refusal;
    // Shorter words must appear whole; of the 5002-character one, the first 20 are enough.
    EXPECT_NE(cl.refusal.find(bad.substr(0, 20)), std::string::npos) << cl.refusal;
    EXPECT_NE(cl.refusal.find("takro --help"), std::string::npos) << cl.refusal;
  }
}

}  // namespace
}  // namespace takro
