/*
 * Gives each setup test a fresh start and a record of what it showed. SetUp connects tb, resets
 * the console, the shared globals and the options, and moves into a temporary folder, where files
 * such as TAKRO.LIB are written; TearDown goes back and removes it. RecordingBackend adds a frame
 * to shown at each forced update, which everShown and framesWith search, and the free functions
 * build boards and library entries.
 */
#include "setup_fixture.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "book/book.h"
#include "comp/comp.h"
#include "funzs/funzs.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "setup/setup.h"

namespace takro::testing {

void RecordingBackend::present(const plat::Screen& s, bool force) {
  ScriptedBackend::present(s, force);
  if (!force) return;
  std::vector<std::string> rows;
  for (int y = 1; y <= plat::ROWS; ++y) {
    std::string bytes;
    for (int x = 1; x <= plat::COLS; ++x) bytes += static_cast<char>(s.at(x, y).ch);
    rows.push_back(std::move(bytes));
  }
  shown.push_back(std::move(rows));
}

bool RecordingBackend::everShown(const std::string& text) const {
  // The rows are kept in code page 437, so the text is converted before the search; one that runs
  // over two rows is not found.
  const std::string t = plat::Utf8ToCp437(text);
  for (const auto& f : shown)
    for (const auto& row : f)
      if (row.find(t) != std::string::npos) return true;
  return false;
}

int RecordingBackend::framesWith(int x, int y, const std::string& text) const {
  const std::string t = plat::Utf8ToCp437(text);
  int n = 0;
  for (const auto& f : shown)
    if (f[y - 1].compare(x - 1, t.size(), t) == 0) ++n;
  return n;
}

void SetupTest::SetUp() {
  plat::UseBackend(&tb);
  plat::ResetConsole();
  plat::RandSeed(12345);
  ResetSharedState();
  AP = {};
  LIB = {};
  QUANTEAPERTURE = QUANTELIB = 0;
  LIBUNREAD = false;
  INITOPT();
  INITLATO();
  INITORDMOSSE();
  char buf[PATH_MAX];
  oldDir = getcwd(buf, sizeof buf) ? buf : ".";
  char tmpl[] = "/tmp/takro-setup-XXXXXX";
  dir = mkdtemp(tmpl);
  ASSERT_EQ(chdir(dir.c_str()), 0);
}

void SetupTest::TearDown() {
  plat::SetWriteFaultHook(nullptr);
  plat::SetReadFaultHook(nullptr);
  if (chdir(oldDir.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << oldDir;
  std::string cmd = "rm -rf '" + dir + "'";
  if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir;
  // tb is a member and goes with the test, so the console must not keep pointing to it.
  plat::UseBackend(nullptr);
}

std::string SetupTest::Text(int x, int y, int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) bytes += static_cast<char>(plat::CellAt(x + i, y).ch);
  return plat::Cp437ToUtf8(bytes);
}

void PutLibrary(const CAMPOTYPE& b, BYTE x, BYTE y) {
  // Steps the count first, since entries start at 1; the caller keeps it within MAXLIB.
  ++QUANTELIB;
  LIB[QUANTELIB].C = b;
  LIB[QUANTELIB].X = x;
  LIB[QUANTELIB].Y = y;
  LIB[QUANTELIB].QPEDINE = CONTATOT(b);
}

CAMPOTYPE Opening() {
  CAMPOTYPE b;
  const BYTE tot = TOT;  // the board is only a value here: the game's count stays
  INITCAMPO(b);
  TOT = tot;
  return b;
}

CAMPOTYPE AfterBlack(BYTE X, BYTE Y) {
  CAMPOTYPE b = Opening();
  METTIPEDINA(X, Y, BLACK, b);
  return b;
}

}  // namespace takro::testing
