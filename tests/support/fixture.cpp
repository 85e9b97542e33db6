/*
 * Reads the console's cells back as UTF-8 text for assertions, and builds boards from drawn rows.
 */
#include "support/fixture.h"

#include <vector>

#include "platform/cp437.h"

namespace takro::testing {

std::string GameTest::Text(int x, int y, int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) bytes += static_cast<char>(plat::CellAt(x + i, y).ch);
  return plat::Cp437ToUtf8(bytes);
}

bool GameTest::Seen(const std::string& text) const {
  // The current screen is searched first, then the kept ones. Each row is converted and searched
  // alone, so text that wraps is not found.
  std::vector<const plat::Screen*> screens = {&plat::CurrentScreen()};
  for (const plat::Screen& s : tb.shownScreens) screens.push_back(&s);
  for (const plat::Screen* s : screens)
    for (const auto& row : s->cells) {
      std::string bytes;
      for (const plat::Cell& c : row) bytes += static_cast<char>(c.ch);
      if (plat::Cp437ToUtf8(bytes).find(text) != std::string::npos) return true;
    }
  return false;
}

CAMPOTYPE Board(const char* const rows[8]) {
  CAMPOTYPE b;
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x) {
      // The strings count from 0 and the board from 1: b(3, 1) comes from rows[0][2].
      char c = rows[y - 1][x - 1];
      b(x, y) = (c == 'X' || c == 'B') ? BLACK : (c == 'O' || c == 'W') ? WHITE : EMPTY;
    }
  return b;
}

}  // namespace takro::testing
