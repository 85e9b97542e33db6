// The program's own answers to --help, --version and an unknown option: on the
// right stream, with the right exit status, before any screen is started.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/tmux.h"

namespace takro {
namespace {

namespace fs = std::filesystem;

struct Answer {
  int status = -1;
  std::string out, err;
};

// Runs the built program with args (shell words) in an empty folder, without a display.
Answer Ask(const std::string& program, const std::string& args) {
  char tmpl[] = "/tmp/takro-cmdline-XXXXXX";
  if (!mkdtemp(tmpl)) return {};
  const std::string dir = tmpl, errFile = dir + "/stderr.txt";
  Answer a;
  a.status = testing::RunCommand({"/bin/sh", "-c",
                                  "cd '" + dir + "' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" + dir +
                                      "' '" + program + "' " + args + " 2>'" + errFile + "' </dev/null"},
                                 20000, &a.out);
  std::ifstream err(errFile);
  std::stringstream e;
  e << err.rdbuf();
  a.err = e.str();
  fs::remove_all(dir);
  return a;
}

const std::string kTakro = TAKRO_BUILD_DIR "/takro";
const std::string kSolve = TAKRO_BUILD_DIR "/takro-solve";

TEST(CommandLine, HelpAndVersionOnStandardOutput) {
  if (!fs::exists(kTakro) || !fs::exists(kSolve)) GTEST_SKIP() << "the programs are not built yet";
  const Answer help = Ask(kTakro, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("usage: takro ", 0), 0u) << help.out;
  for (const char* option : {"--window", "--terminal", "--help", "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;

  for (const auto& [program, name] : {std::pair{kTakro, "takro"}, std::pair{kSolve, "takro-solve"}}) {
    const Answer v = Ask(program, "--version");
    EXPECT_EQ(v.status, 0) << name;
    EXPECT_EQ(v.err, "") << name;
    // The name, a version number, and where it was built from, on one line.
    EXPECT_TRUE(v.out.rfind(std::string(name) + " 1.", 0) == 0 && v.out.find(" (built from ") != std::string::npos &&
                v.out.find('\n') == v.out.size() - 1)
        << v.out;
  }
  // A full standard output is a failure, not a silent loss.
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(Ask(kTakro, "--help >/dev/full").status, 2);
    EXPECT_EQ(Ask(kTakro, "--version >/dev/full").status, 2);
  }
}

TEST(CommandLine, UnknownOptionRefusedBeforeAnythingStarts) {
  if (!fs::exists(kTakro)) GTEST_SKIP() << "the program is not built yet";
  for (const char* args : {"--bogus", "T --windwo", "--help --bogus"}) {
    const Answer a = Ask(kTakro, args);
    EXPECT_EQ(a.status, 2) << args;
    EXPECT_EQ(a.out, "") << args;
    EXPECT_EQ(a.err.rfind("takro: unknown option --", 0), 0u) << args << ": " << a.err;
    EXPECT_EQ(a.err.find('\n'), a.err.size() - 1) << args << ": " << a.err;
  }
  // A word after "--" is the game's: the program goes on to look for its terminal.
  const Answer a = Ask(kTakro, "-- --bogus");
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(a.err.rfind("TAKRO needs a terminal", 0), 0u) << a.err;
}

}  // namespace
}  // namespace takro
