// A fresh game on the scripted console for every test.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/scripted_backend.h"
#include "screen/geometry.h"
#include "types/types.h"

namespace takro::testing {

class GameTest : public ::testing::Test {
 protected:
  plat::ScriptedBackend tb;
  void SetUp() override {
    plat::UseBackend(&tb);
    plat::ResetConsole();
    plat::RandSeed(12345);
    ResetSharedState();
  }
  void TearDown() override { plat::UseBackend(nullptr); }

  // Row y of the screen from column x, n characters (1-based, UTF-8).
  static std::string Text(int x, int y, int n);
  static std::string Text(CELL c, int n) { return Text(c.X, c.Y, n); }
  // The text (UTF-8) stood on a row of a screen the player was shown (kept
  // while tb.keepShown is on), or stands on the screen now.
  bool Seen(const std::string& text) const;
};

// A board from eight strings, one per row Y = 1..8, columns X = 1..8:
// 'X' or 'B' Black, 'O' or 'W' White, anything else empty.
CAMPOTYPE Board(const char* const rows[8]);

}  // namespace takro::testing

namespace takro {

// The screen cell c.
inline const plat::Cell& CellAt(CELL c) { return plat::CellAt(c.X, c.Y); }
// Queues a left click (or another button) in the middle of board square (X, Y).
inline plat::ScriptedBackend& ClickSquare(plat::ScriptedBackend& b, int X, int Y, int button = 1) {
  const CELL c = MouseCellOf(X, Y);
  return b.click(c.X, c.Y, button);
}

}  // namespace takro
