// The options screen, the editor and library building on the scripted console, in a
// scratch folder of their own, with every forced screen update kept for looking
// at messages that are shown only for a moment.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/scripted_backend.h"
#include "screen/geometry.h"
#include "types/types.h"

namespace takro::testing {

// Keeps the text of every screen the program shows at once (before a pause or a key wait).
class RecordingBackend : public plat::ScriptedBackend {
 public:
  std::vector<std::vector<std::string>> shown;  // each frame: its 50 rows, code page 437
  void present(const plat::Screen& s, bool force) override;
  // Was the UTF-8 text ever on a row of a frame; in how many frames did it stand at (x, y).
  bool everShown(const std::string& text) const;
  int framesWith(int x, int y, const std::string& text) const;
};

class SetupTest : public ::testing::Test {
 protected:
  RecordingBackend tb;
  std::string oldDir, dir;
  void SetUp() override;
  void TearDown() override;
  // Row y of the screen from column x, n characters (1-based, UTF-8).
  static std::string Text(int x, int y, int n);
  static std::string Text(CELL c, int n) { return Text(c.X, c.Y, n); }
  // A key that waits until the computer has finished thinking: the search
  // takes any key it sees while it runs.
  void LateKey(std::uint8_t k) { tb.after(1000000).key(k); }
};

// Appends a library entry at QUANTELIB + 1.
void PutLibrary(const CAMPOTYPE& b, BYTE x, BYTE y);
// The opening position and the position after Black's first move on (X, Y).
CAMPOTYPE Opening();
CAMPOTYPE AfterBlack(BYTE X, BYTE Y);

}  // namespace takro::testing
