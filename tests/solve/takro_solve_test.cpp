// takro-solve as people run it: from a shell with its input and output sent
// elsewhere, as a filter fed a line at a time, and shared out among jobs by GNU
// parallel.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "piped_program.h"
#include "platform/threads.h"
#include "support/wait.h"

namespace {

namespace fs = std::filesystem;
using takro::testing::NowMs;

const std::string kSolve = TAKRO_BUILD_DIR "/takro-solve";
// Long enough for the slowest build on a busy machine; reached only when
// something hangs.
constexpr long kPatienceMs = 60000;

// A position won at once, a pass into a wipe-out, and one with 14 empty squares.
const std::string kWipeOut = "XO-------------------------------------------------------------- X ; C1:+64\n";
const std::string kPassed = "OX-------------------------------------------------------------- X\n";
const std::string kFourteen = "XXXXOOO-XOOOOOOOXOOXOXOOXXXOXOOOO-XXOXOO--XXOX-O---XXXOO-----X-X X H1 +26\n";

std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The answers of a table, one "empties move score" a position, in order: the
// lines that start with a position's number and its empty squares.
std::vector<std::string> Answers(const std::string& table) {
  std::vector<std::string> rows;
  std::istringstream in(table);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string number, empties, move, score;
    if (!(fields >> number >> empties >> move >> score)) continue;
    const auto whole = [](const std::string& f) { return f.find_first_not_of("0123456789") == std::string::npos; };
    if (!whole(number) || !whole(empties)) continue;
    rows.push_back(empties + " " + move + " " + score);
  }
  return rows;
}

int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

class TakroSolve : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kSolve)) << "takro-solve is not built";
    char tmpl[] = "/tmp/takro-solve-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    std::ofstream(dir / "right.txt") << kWipeOut << kPassed;
    fs::create_directory(dir / "folder");
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  // Runs a command line in the folder, $SOLVE naming takro-solve; its exit status.
  int Shell(const std::string& line) const {
    const std::string command = "cd '" + dir.string() + "' && SOLVE='" + kSolve + "' && " + line;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Input that cannot be read to its end, and answers that cannot be written, end
// with status 2 and a message, never as a clean run; asked for its usage, it gives
// it on standard output.
TEST_F(TakroSolve, FailuresAreNotReportedAsSuccess) {
  struct Case {
    const char* what;
    const char* command;  // its standard output to "out", its error output to "err"
    int status;
    const char* out;  // found in the output; "" for none at all
    const char* err;  // found in the error output; "" for none at all
  };
  const Case cases[] = {
      {"every answer right", "$SOLVE right.txt >out 2>err", 0, "2 positions; 0 wrong moves; 0 wrong scores", ""},
      {"a line without an end", "head -c 30000000 /dev/zero | $SOLVE >out 2>err", 2, "1 unreadable line",
       "stdin:1: too long: no end of line in 4096 characters; the rest is not read"},
      {"a folder for the file", "$SOLVE right.txt folder >out 2>err", 2, "2 positions",
       "takro-solve: cannot read folder: Is a directory"},
      {"a folder for standard input", "$SOLVE <folder >out 2>err", 2, "0 positions",
       "takro-solve: cannot read standard input: Is a directory"},
      {"standard input closed", "$SOLVE <&- >out 2>err", 2, "0 positions",
       "takro-solve: cannot read standard input: it is closed"},
      {"standard input closed but not read", "$SOLVE right.txt <&- >out 2>err", 0, "2 positions", ""},
      {"a file that is not there", "$SOLVE missing.txt right.txt >out 2>err", 2, "2 positions",
       "takro-solve: cannot open missing.txt: No such file or directory"},
      {"output to a full disk", "$SOLVE right.txt >/dev/full 2>err", 2, "",
       "takro-solve: could not write the answers: No space left on device"},
      {"standard output closed", "$SOLVE right.txt >&- 2>err", 2, "",
       "takro-solve: standard output is closed: the answers would be lost"},
      {"asked for its usage", "$SOLVE --help >out 2>err", 0, "usage: takro-solve [--wld]", ""},
      {"a bad command line", "$SOLVE --widl right.txt >out 2>err", 2, "",
       "takro-solve: unknown option --widl (takro-solve --help lists the options)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "out");
    fs::remove(dir / "err");
    EXPECT_EQ(Shell(c.command), c.status);
    const std::string out = Slurp(dir / "out"), err = Slurp(dir / "err");
    if (*c.out) {
      EXPECT_NE(out.find(c.out), std::string::npos) << out;
    } else {
      EXPECT_EQ(out, "");
    }
    if (*c.err) {
      EXPECT_NE(err.find(c.err), std::string::npos) << err;
    } else {
      EXPECT_EQ(err, "");
    }
  }
}

// A command line it cannot use is refused on one line that names what is wrong and
// points to --help, as takro does; nothing is solved.
TEST_F(TakroSolve, ABadCommandLineIsRefusedOnOneLine) {
  const std::string help = " (takro-solve --help lists the options)\n";
  const std::string longWord = "--" + std::string(60, 'x');
  const struct {
    std::string args, err;
  } cases[] = {
      {"--widl right.txt", "takro-solve: unknown option --widl" + help},
      {"right.txt -q", "takro-solve: unknown option -q" + help},
      {"right.txt --limit", "takro-solve: --limit needs a number after it" + help},
      {longWord, "takro-solve: unknown option " + longWord.substr(0, 40) + "..." + help},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    fs::remove(dir / "out");
    fs::remove(dir / "err");
    EXPECT_EQ(Shell("$SOLVE " + c.args + " >out 2>err"), 2);
    EXPECT_EQ(Slurp(dir / "err"), c.err);
    EXPECT_EQ(Slurp(dir / "out"), "");
  }
}

// Fed through a pipe, each answer comes out before the next line goes in: the
// next line is written only once the answer to the last one has been read.
TEST_F(TakroSolve, AFilterAnswersEachLineAsItComes) {
  takro::piped::PipedProgram solve(kSolve, {}, "", true);
  std::string table;
  // Reads the table a line at a time until it holds `piece`, for as long as
  // patience lasts.
  const auto readUntil = [&](const std::string& piece) {
    const long deadline = NowMs() + kPatienceMs;
    for (std::string line; table.find(piece) == std::string::npos; table += line + "\n")
      if (!solve.Line(line, deadline - NowMs())) return false;
    return true;
  };
  struct Step {
    std::string line;
    const char* answer;  // its move and score as its row shows them
  };
  const Step steps[] = {{kWipeOut, "c1    +64"}, {kPassed, "pass    -64"}, {kFourteen, "h1    +26"}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].line);
    ASSERT_TRUE(solve.Send(steps[i].line.substr(0, steps[i].line.size() - 1)));
    EXPECT_TRUE(readUntil(steps[i].answer)) << table;
    EXPECT_EQ(Answers(table).size(), i + 1) << table;
  }
  EXPECT_EQ(Answers(table), (std::vector<std::string>{"62 c1 +64", "62 pass -64", "14 h1 +26"}));
  // The end of the input: the totals, and a clean exit.
  EXPECT_EQ(solve.Finish(kPatienceMs), 0);
  EXPECT_TRUE(readUntil("3 positions; 0 wrong moves; 0 wrong scores\n")) << table;
}

// A problem file shared out among four jobs by GNU parallel, the answers put back
// in the order of the file, gets the answers of one run over the whole file.
// The file: 1,000 positions with 12 empty squares, each from a game of
// `takro-fit label 2024 1000 12 12`, the side to move written as X.
TEST_F(TakroSolve, SharedOutAmongJobsByGnuParallel) {
  ASSERT_EQ(Shell("parallel --version 2>/dev/null | grep -q '^GNU parallel'"), 0)
      << "GNU parallel is not installed (make test installs it)";
  const std::string problems = TAKRO_SOURCE_DIR "/tests/solve/twelve-empties-1000.txt";
  ASSERT_EQ(Shell("$SOLVE <'" + problems + "' >whole 2>err"), 0) << Slurp(dir / "err");
  ASSERT_EQ(Shell("parallel --will-cite --pipe -N 250 -j 4 --keep-order $SOLVE --threads 1 <'" + problems +
                  "' >shared 2>err"),
            0)
      << Slurp(dir / "err");
  const std::string whole = Slurp(dir / "whole"), shared = Slurp(dir / "shared");
  const std::vector<std::string> answers = Answers(whole);
  EXPECT_EQ(answers.size(), 1000u);
  EXPECT_EQ(Answers(shared), answers);
  // Four jobs, each with its own table of a quarter of the file.
  EXPECT_EQ(Count(shared, "empties"), 4) << shared;
  EXPECT_EQ(Count(shared, "\n250 positions; 0 wrong moves; 0 wrong scores\n"), 4) << shared;
}

// The threads of a solve: a number from 1 to 64, anything else refused with status
// 2 and a line that says so; one thread and as many as this machine gives give the
// same answers.
TEST_F(TakroSolve, ThreadsOnTheCommandLine) {
  for (const char* bad : {"0", "65", "-2", "two", "4x", "", "99999999999999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Shell(std::string("$SOLVE --threads '") + bad + "' right.txt >out 2>err"), 2);
    EXPECT_EQ(Slurp(dir / "out"), "");
    EXPECT_EQ(Slurp(dir / "err"),
              std::string("takro-solve: --threads wants a whole number from 1 to 64, not \"") + bad + "\"\n");
  }
  EXPECT_EQ(Shell("$SOLVE right.txt --threads >out 2>err"), 2);
  EXPECT_EQ(Slurp(dir / "err"), "takro-solve: --threads needs a number after it (takro-solve --help lists the options)\n");
  // Positions of 14 to 20 empty squares, where the threads share the work.
  std::ofstream(dir / "deep.txt") << kFourteen
                                  << "O--OOOOX-OOOOOOXOOXXOOOXOOXOOOXXOOOOOOXX---OOOOX----O--X-------- X A2 +38\n"
                                  << "--O-X-O---O-XO-O-OOXXXOOOOOOXXXOOOOOXX--XXOOXO----XXXX-----XXX-- O D2,B8 -14\n";
  const std::string many = std::to_string(std::max(2, plat::UsableCores()));
  ASSERT_EQ(Shell("$SOLVE --threads 1 deep.txt >one 2>err"), 0) << Slurp(dir / "err");
  ASSERT_EQ(Shell("$SOLVE --threads " + many + " deep.txt >many 2>err"), 0) << Slurp(dir / "err");
  EXPECT_EQ(Answers(Slurp(dir / "many")), Answers(Slurp(dir / "one")));
  EXPECT_EQ(Answers(Slurp(dir / "one")).size(), 3u);
}

}  // namespace
