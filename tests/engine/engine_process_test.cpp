#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <regex>

#include "engine/engine_process.h"
#include "engine/protocol_fixture.h"
#include "records/move_list.h"

namespace takro::engine {
namespace {

using testing::EngineProcess;
using testing::GgfOf;

// Patience for answers that come at once (the sanitizers and a loaded machine
// make "at once" slow), and for a whole game.
constexpr long kPatienceMs = 30000;
constexpr long kGameMs = 240000;

bool AnyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const std::string& l : lines)
    if (l.rfind(prefix, 0) == 0) return true;
  return false;
}

// ping stops a search that would run for hours, and nothing of it follows the pong:
// the midgame search far too deep, then the exact solver far from the end; and a
// hint that deepens, stopped once its first lines have come.
TEST(EngineProcess, PingStopsADeepSearch) {
  EngineProcess e({"--no-book", "--exact-from", "30"});
  std::vector<std::string> said;
  ASSERT_TRUE(e.Send("nboard 2"));
  ASSERT_TRUE(e.Until("set myname TAKRO", said, kPatienceMs));
  struct Case {
    std::string game;
    const char* depth;
    const char* command;
    const char* thinking;  // the line that shows it thinks
    const char* answer;    // its answer, which must not come
  };
  // 58 empty squares for a 40-ply search; 30 for the solver.
  const std::string thirty = std::string(testing::kWhiteMustPass).substr(0, 2 * 30);
  const Case cases[] = {
      {GgfOf("f5d6"), "40", "go", "status TAKRO is thinking", "=== .*"},
      {GgfOf(thirty), "8", "go", "status TAKRO is thinking", "=== .*"},
      {GgfOf("f5d6"), "40", "hint 3", "search ", "search .* 0 40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " at depth " + c.depth);
    said.clear();
    ASSERT_TRUE(e.Send("set depth " + std::string(c.depth)));
    ASSERT_TRUE(e.Send("set game " + c.game));
    ASSERT_TRUE(e.Send("ping 1"));
    ASSERT_TRUE(e.Until("pong 1", said, kPatienceMs));
    ASSERT_TRUE(e.Send(c.command));
    ASSERT_TRUE(e.Until(c.thinking, said, kPatienceMs));
    ASSERT_TRUE(e.Send("ping 2"));
    said.clear();
    ASSERT_TRUE(e.Until("pong 2", said, kPatienceMs)) << "no pong while thinking";
    for (const std::string& line : said) EXPECT_FALSE(std::regex_match(line, std::regex(c.answer))) << line;
    // Nothing of the stopped search comes after the pong either.
    ASSERT_TRUE(e.Send("ping 3"));
    said.clear();
    ASSERT_TRUE(e.Until("pong 3", said, kPatienceMs));
    EXPECT_EQ(said, std::vector<std::string>{"pong 3"});
  }
  ASSERT_TRUE(e.Send("quit"));
  EXPECT_EQ(e.Finish(kPatienceMs), 0);
}

// The engine plays a whole game against itself through the protocol as a GUI runs
// it (go, then the GUI's move), book included; every move legal by the rules.
TEST(EngineProcess, AWholeGameAgainstItself) {
  EngineProcess e({"--depth", "2", "--exact-from", "8"});
  std::vector<std::string> said;
  ASSERT_TRUE(e.Send("nboard 2"));
  ASSERT_TRUE(e.Send("set game " + GgfOf("")));
  records::Game game;
  records::Position p = game.end();
  int moves = 0;
  while (!records::GameOver(p)) {
    said.clear();
    ASSERT_TRUE(e.Send("go"));
    ASSERT_TRUE(e.Until("===", said, kGameMs)) << "move " << moves + 1;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(said.back(), m, std::regex("=== ([A-H][1-8]|PA)/-?[0-9]+\\.[0-9][0-9]/[0-9.]+")))
        << said.back();
    const std::string move = m[1];
    if (move == "PA") {
      ASSERT_FALSE(records::CanMove(p)) << "a pass with a move at hand, move " << moves + 1;
    } else {
      ASSERT_TRUE(records::IsLegal(p, SquareOfName(move))) << move << ", move " << moves + 1;
    }
    std::string why;
    ASSERT_TRUE(records::AddMoveInTurn(game, p, records::MoveTo(move == "PA" ? PASS_SQUARE : SquareOfName(move)), why));
    ASSERT_TRUE(e.Send("move " + move));
    ++moves;
  }
  EXPECT_GE(moves, 30);
  // The engine's game is the GUI's: it reads the record back as the same end.
  said.clear();
  ASSERT_TRUE(e.Send("go"));
  ASSERT_TRUE(e.Send("ping 9"));
  ASSERT_TRUE(e.Until("pong 9", said, kPatienceMs));
  EXPECT_TRUE(AnyStartsWith(said, "status TAKRO: the game is over")) << said.front();
  EXPECT_EQ(e.Finish(kPatienceMs), 0);
}

// GTP is told from its first line. A script piped in whole gets every answer: a
// quit or the end of the input waiting behind a genmove does not cut it short.
TEST(EngineProcess, GtpFromTheFirstLine) {
  EngineProcess e({"--depth", "4"});
  for (const char* line : {"1 protocol_version", "play b f5", "genmove w", "quit"}) ASSERT_TRUE(e.Send(line));
  std::vector<std::string> said;
  for (std::string line; e.Line(line, kPatienceMs);)
    if (!line.empty()) said.push_back(line);
  ASSERT_EQ(said.size(), 4u);
  EXPECT_EQ(said[0], "=1 2");
  EXPECT_EQ(said[1], "=");
  const records::Position afterF5 = records::ReadMoveList("f5").game.end();
  EXPECT_TRUE(records::IsLegal(afterF5, SquareOfName(said[2].substr(2)))) << said[2];
  EXPECT_EQ(said[3], "=");
  EXPECT_EQ(e.Finish(kPatienceMs), 0);
}

// The same for NBoard: only a ping or a quit stops the thinking, not the end of the input.
TEST(EngineProcess, NBoardScriptToTheEnd) {
  EngineProcess e({"--depth", "4"});
  for (const std::string& line : {std::string("nboard 2"), "set game " + GgfOf("f5d6"), std::string("go")})
    ASSERT_TRUE(e.Send(line));
  std::vector<std::string> said;
  EXPECT_EQ(e.Finish(kPatienceMs), 0);
  for (std::string line; e.Line(line, kPatienceMs);) said.push_back(line);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back().substr(0, 4), "=== ") << said.back();
}

TEST(EngineProcess, AnalyzeAFile) {
  struct Case {
    std::string file;
    int status;
    std::size_t lines;
  };
  const std::string fixtures = TAKRO_SOURCE_DIR "/tests/records/fixtures/";
  for (const Case& c : {Case{fixtures + "wipeout.txt", 0, 9 + 3}, Case{fixtures + "nothing-here.ggf", 2, 0},
                        Case{TAKRO_SOURCE_DIR "/README.md", 1, 0}}) {
    SCOPED_TRACE(c.file);
    EngineProcess e({"--analyze", c.file, "--depth", "2"});
    std::vector<std::string> said;
    for (std::string line; e.Line(line, kPatienceMs);) said.push_back(line);
    EXPECT_EQ(e.Finish(kPatienceMs), c.status);
    EXPECT_EQ(said.size(), c.lines);
  }
}

}  // namespace
}  // namespace takro::engine

namespace takro::engine {
namespace {

// What the command line cannot use is refused on one line that names it and points
// to --help, as takro and takro-solve do; no protocol is started.
TEST(EngineProcess, ABadCommandLineIsRefusedOnOneLine) {
  const std::string help = " (takro-engine --help lists the options)\n";
  const struct {
    const char* args;
    std::string err;
  } cases[] = {
      {"--depht 8", "takro-engine: unknown option --depht" + help},
      {"--depth", "takro-engine: --depth needs a number after it" + help},
      {"--depth 61", "takro-engine: --depth wants a whole number from 1 to 60, not \"61\"" + help},
      {"--evaluator x", "takro-engine: --evaluator wants a whole number from 1 to 5, not \"x\"" + help},
      {"--analyze", "takro-engine: --analyze needs a file after it" + help},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string command = std::string(TAKRO_BUILD_DIR "/takro-engine ") + c.args + " 2>&1 </dev/null";
    std::FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string said;
    char buf[256];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) said.append(buf, n);
    const int status = ::pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_EQ(said, c.err);
  }
}

}  // namespace
}  // namespace takro::engine
