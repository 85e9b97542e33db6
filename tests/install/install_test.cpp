// TAKRO installed as a user gets it: make install's files under a prefix of the test's
// own, and the Debian package unpacked into a root of its own. From there the programs
// answer, find their shipped book from any folder, keep the game's files in the
// per-user folder; the menu entry, the AppStream file and the manual pages pass their
// checks; and uninstalling leaves none of the files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/tmux.h"

namespace takro {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;

constexpr int kRunMs = 60000;  // the sanitiser build solves slowly
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// A shell command's status, and its standard output and error together.
int Shell(const std::string& command, std::string* out = nullptr) {
  std::string ignored;
  return RunCommand({"/bin/sh", "-c", command + " 2>&1"}, kRunMs, out ? out : &ignored);
}

std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool OnPath(const std::string& tool) { return Shell("command -v " + tool + " >/dev/null") == 0; }

// The options a --help text names ("-h", "--data-dir", ...).
std::set<std::string> OptionsOf(const std::string& help) {
  std::set<std::string> options;
  static const std::regex option(R"((?:^|[\s\[(|,])(--?[a-z][a-z-]*))");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    options.insert((*it)[1]);
  return options;
}

// A manual page's text without its font changes, with its hyphens as typed.
std::string PageText(const fs::path& page) {
  std::string text = Slurp(page);
  if (page.extension() == ".gz") {
    text.clear();
    RunCommand({"gzip", "-dc", page.string()}, kRunMs, &text);
  }
  text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
  return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

class Installed : public ::testing::Test {
 protected:
  fs::path root;
  void SetUp() override {
    char tmpl[] = "/tmp/takro-installed-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    fs::create_directories(root / "home" / "start");
  }
  void TearDown() override { fs::remove_all(root); }

  // Runs an installed program from a folder without the book, as a user's shell in
  // the home folder would; the per-user folder from HOME alone.
  int Run(const fs::path& program, const std::string& args, std::string* out) {
    return Shell("cd " + Quote((root / "home" / "start").string()) + " && env -u XDG_DATA_HOME -u DISPLAY" +
                     " -u WAYLAND_DISPLAY HOME=" + Quote((root / "home").string()) + " " + Quote(program.string()) +
                     " " + args,
                 out);
  }

  // Everything a user runs or sees of the installation under prefix, its commands in bin.
  void ExpectWorkingInstallation(const fs::path& prefix, const fs::path& bin, bool gzippedPages) {
    const fs::path share = prefix / "share";
    for (const char* f : {"takro/TAKRO.APE", "applications/org.takro.Takro.desktop",
                          "metainfo/org.takro.Takro.metainfo.xml"})
      EXPECT_TRUE(fs::is_regular_file(share / f)) << f;
    for (int size : kIconSizes) {
      const std::string icon = Slurp(share / "icons" / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                                     "apps" / "takro.png");
      // A PNG of that size: the signature, then the header's width and height.
      ASSERT_GE(icon.size(), 24u) << size;
      EXPECT_EQ(icon.substr(0, 8), "\x89PNG\r\n\x1a\n") << size;
      EXPECT_EQ(static_cast<unsigned char>(icon[19]) | static_cast<unsigned char>(icon[18]) << 8, size);
      EXPECT_EQ(static_cast<unsigned char>(icon[23]) | static_cast<unsigned char>(icon[22]) << 8, size);
    }

    // Every command with its manual page, which names every option its --help names.
    int commands = 0;
    for (const auto& entry : fs::directory_iterator(bin)) {
      const std::string name = entry.path().filename();
      ++commands;
      fs::path page = share / "man" / "man6" / (name + (gzippedPages ? ".6.gz" : ".6"));
      ASSERT_TRUE(fs::is_regular_file(page)) << "no manual page for " << name;
      std::string help, version;
      EXPECT_EQ(Run(entry.path(), "--help", &help), 0) << name;
      EXPECT_EQ(Run(entry.path(), "--version", &version), 0) << name;
      EXPECT_EQ(version.rfind(name + " ", 0), 0u) << version;
      const std::string text = PageText(page);
      std::string title = name;
      std::transform(title.begin(), title.end(), title.begin(), ::toupper);
      EXPECT_NE(text.find(".TH " + title + " 6"), std::string::npos) << name;
      const std::set<std::string> options = OptionsOf(help);
      EXPECT_GE(options.size(), 2u) << help;
      for (const std::string& o : options) EXPECT_NE(text.find(o), std::string::npos) << o << " is not in " << page;
      if (OnPath("man")) {
        std::string warnings;
        Shell("LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l " + Quote(page.string()) + " 2>&1 >/dev/null",
              &warnings);
        EXPECT_EQ(warnings, "") << page;
      }
    }
    EXPECT_GE(commands, 2);

    // From the home folder: the per-user folder, with the book as installed.
    std::string help;
    ASSERT_EQ(Run(bin / "takro", "--help", &help), 0);
    EXPECT_NE(help.find("Files: " + (root / "home" / ".local" / "share" / "takro").string()), std::string::npos) << help;
    EXPECT_NE(help.find("TAKRO.APE read from " + fs::canonical(share / "takro").string()), std::string::npos) << help;

    // The solver on a problem file.
    std::ofstream(root / "home" / "start" / "two.txt")
        << "O-OX-X-O-OOOXOO-X-O-OXOXXXOOOOX-X-XOOXOXXXXOOOOXXXXOOOOX-OOO---- X ; E1:-10; E8:-10\n"
           "XXXXOOO-XOOOOOOOXOOXOXOOXXXOXOOOO-XXOXOO--XXOX-O---XXXOO-----X-X X H1 +26 0 14\n";
    std::string solved;
    EXPECT_EQ(Run(bin / "takro-solve", "two.txt", &solved), 0) << solved;
    EXPECT_NE(solved.find("2 positions; 0 wrong moves; 0 wrong scores"), std::string::npos) << solved;

    // The desktop's own checks of the menu entry and the AppStream file.
    if (!OnPath("desktop-file-validate") || !OnPath("appstreamcli")) {
      ADD_FAILURE() << "desktop-file-validate and appstreamcli are missing (make test installs them)";
      return;
    }
    std::string said;
    EXPECT_EQ(Shell("desktop-file-validate " + Quote((share / "applications/org.takro.Takro.desktop").string()), &said), 0)
        << said;
    EXPECT_EQ(Shell("appstreamcli validate --no-net " +
                        Quote((share / "metainfo/org.takro.Takro.metainfo.xml").string()),
                    &said),
              0)
        << said;
  }
};

// make install's rules into a prefix, then make uninstall's script: nothing left.
TEST_F(Installed, InstallIntoAPrefixAndUninstall) {
  const fs::path prefix = root / "prefix";
  std::string said;
  // Its own install component's manifest, so that a user's make uninstall keeps its own.
  ASSERT_EQ(Shell("cd " + Quote(root.string()) + " && cmake --install " + Quote(TAKRO_BUILD_DIR) +
                      " --component Unspecified --prefix " + Quote(prefix.string()),
                  &said),
            0)
      << said;
  ExpectWorkingInstallation(prefix, prefix / "bin", false);

  const fs::path manifest = fs::path(TAKRO_BUILD_DIR) / "install_manifest_Unspecified.txt";
  ASSERT_EQ(Shell("cmake -DMANIFEST=" + Quote(manifest.string()) + " -P " +
                      Quote(TAKRO_SOURCE_DIR "/packaging/uninstall.cmake"),
                  &said),
            0)
      << said;
  fs::remove(manifest);
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(prefix))
    if (!e.is_directory()) left.push_back(e.path().string());
  EXPECT_EQ(left, std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(prefix / "share" / "takro"));
}

// The Debian package (make deb), unpacked into a root of its own, as apt would put it
// on a machine: the programs run from there, and the game started from the home
// folder has its book and keeps its results in the per-user folder.
TEST_F(Installed, DebianPackageUnpacked) {
  if (!OnPath("dpkg-deb")) GTEST_SKIP() << "no dpkg-deb: not a Debian machine";
  std::vector<fs::path> debs;
  for (const auto& e : fs::directory_iterator(TAKRO_SOURCE_DIR "/build"))
    if (e.path().filename().string().rfind("takro_", 0) == 0 && e.path().extension() == ".deb") debs.push_back(e.path());
  ASSERT_EQ(debs.size(), 1u) << "make deb builds the package (make test does it first)";
  std::string said;
  ASSERT_EQ(Shell("dpkg-deb -x " + Quote(debs[0].string()) + " " + Quote((root / "pkg").string()), &said), 0) << said;
  std::string control;
  ASSERT_EQ(Shell("dpkg-deb -f " + Quote(debs[0].string()), &control), 0);
  for (const char* dependency : {"libsdl2-2.0-0", "libncursesw6", "libc6"})
    EXPECT_NE(control.find(dependency), std::string::npos) << control;
  const fs::path usr = root / "pkg" / "usr";
  const std::string copyright = Slurp(usr / "share/doc/takro/copyright");
  for (const char* words : {"GPL-2+", "console-data", "cp865-8x8", "General Public License version 2"})
    EXPECT_NE(copyright.find(words), std::string::npos) << words;
  EXPECT_TRUE(fs::is_regular_file(usr / "share/doc/takro/changelog.gz"));
  ExpectWorkingInstallation(usr, usr / "games", true);

  // The game in a terminal, started in the home folder: its book found, its results
  // written in the per-user folder and nowhere else.
  if (!testing::Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  testing::Tmux tmux;
  ASSERT_TRUE(tmux.Start(Quote((usr / "games" / "takro").string()), (root / "home").string(), 80, 50,
                         {"HOME=" + (root / "home").string(), "XDG_DATA_HOME=", "TAKRO_SOUND=off"}));
  // A key ends the wait on the lines and, kept, passes the title too.
  ASSERT_TRUE(tmux.WaitFor("TAKRO.APE read from", kRunMs));
  std::string lines;
  for (const std::string& row : tmux.Capture()) lines += row + "\n";
  tmux.Keys({"x"});
  ASSERT_TRUE(tmux.WaitFor("* TAKRO   -   Options *", kRunMs, 7));
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("--- Press a key ---", kRunMs));
  tmux.Keys({"Enter"});
  int status = -1;
  ASSERT_TRUE(tmux.WaitExit(kRunMs, &status));
  EXPECT_EQ(status, 0);
  EXPECT_NE(lines.find("TAKRO.APE read from " + (usr / "share" / "takro").string()), std::string::npos) << lines;
  EXPECT_EQ(lines.find("NON trovato"), std::string::npos) << lines;
  EXPECT_TRUE(fs::is_regular_file(root / "home" / ".local" / "share" / "takro" / "TAKRO.REC"));
  EXPECT_FALSE(fs::exists(root / "home" / "TAKRO.REC"));
}

}  // namespace
}  // namespace takro
