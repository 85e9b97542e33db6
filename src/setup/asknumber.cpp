/*
 * Reads a typed number and accepts it only inside the caller's range. ASKNUMBER writes the prompt
 * and leaves the rest to READNUMBER, which makes a single attempt: asking again is up to the
 * caller.
 */
#include "setup/asknumber.h"

#include <string>

#include "platform/console.h"

namespace takro {

BOOLEAN READNUMBER(int X, long LO, long HI, long& V) {
  // Kept before the read, because the refusal must return to this row after Enter has ended the
  // line.
  const int row = plat::WhereY();
  // The answer must stay on its own line: a line that wraps would scroll the
  // form at the bottom of the screen.
  const int room = plat::COLS - plat::WhereX();
  const std::string line = plat::ReadLine(room > 1 ? static_cast<std::size_t>(room) : 1);
  const auto n = plat::ParseNumber(line);
  if (n && *n >= LO && *n <= HI) {
    V = *n;
    return true;
  }
  const std::string why = "Please enter a number from " + std::to_string(LO) + " to " + std::to_string(HI);
  // A caller that tries again finds the cursor at X on the same row, with the colours it had set.
  const int saveFg = plat::CurrentTextColor(), saveBg = plat::CurrentBackground();
  plat::TextBackground(plat::BLACK);
  plat::TextColor(plat::LIGHTRED);
  plat::GotoXY(X, row);
  plat::Write(std::string(static_cast<std::size_t>(plat::COLS - X), ' '));
  plat::GotoXY(X, row);
  plat::Write(why);
  plat::Delay(1000);
  plat::GotoXY(X, row);
  plat::Write(std::string(static_cast<std::size_t>(plat::COLS - X), ' '));
  plat::GotoXY(X, row);
  plat::TextColor(saveFg);
  plat::TextBackground(saveBg);
  return false;
}

BOOLEAN ASKNUMBER(int X, int Y, std::string_view PROMPT, long LO, long HI, long& V) {
  plat::TextColor(plat::WHITE);
  plat::TextBackground(plat::BLACK);
  plat::GotoXY(X, Y);
  plat::Write(PROMPT);
  return READNUMBER(X, LO, HI, V);
}

}  // namespace takro
