// takro-solve as people run it: from a shell with its input and output sent
// elsewhere.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kSolve = TAKRO_BUILD_DIR "/takro-solve";

std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class TakroSolve : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kSolve)) << "takro-solve is not built";
    char tmpl[] = "/tmp/takro-solve-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // A position won at once and a pass into a wipe-out.
    std::ofstream(dir / "right.txt") << "XO-------------------------------------------------------------- X ; C1:+64\n"
                                        "OX-------------------------------------------------------------- X\n";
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
      {"a bad command line", "$SOLVE --widl right.txt >out 2>err", 2, "", "usage: takro-solve [--wld]"},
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

}  // namespace
