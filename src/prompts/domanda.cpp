/*
 * Reads keys and answers for the game's prompts through the platform console. An extended key
 * arrives as two reads, a 0 and then its scan code, so the functions that consume keys take both;
 * a scan code left behind would pass for a key at the next prompt. The timed wait polls keyboard,
 * mouse and clock in turn, and the short pause is built on it.
 */
#include "prompts/domanda.h"

#include <string>

#include "platform/console.h"

namespace takro {

void PRESS() {
  plat::WriteLn();
  plat::GotoXY(53, plat::WhereY());
  plat::WriteLn("--- Press a key ---");
  ASPETTATASTO();
}

void ASPETTATASTO() {
  if (plat::ReadKey() == 0) plat::ReadKey();
}

namespace {
long MILLISECONDS() {
  unsigned h, m, s, hund;
  plat::GetTime(h, m, s, hund);
  return ((static_cast<long>(h) * 60 + m) * 60 + s) * 1000 + hund * 10;
}
}  // namespace

void PAUSA() {
  // The wait leaves its key unread, so it is dropped here before it can answer the next question.
  if (HoldUntilKeyOrClick(1000)) ASPETTATASTO();
}

bool HoldUntilKeyOrClick(unsigned ms) {
  constexpr long DAY = 24L * 3600 * 1000;
  const long start = MILLISECONDS();
  for (;;) {
    if (plat::KeyPressed()) return true;
    plat::MouseEvent ev;
    if (plat::MouseGetEvent(ev) && ev.kind == plat::MouseEvent::Press) return false;
    // Adding a day keeps the difference positive after the clock wraps: from 86399500 to 300 gives
    // -86399200 + 86400000 = 800 ms.
    if ((MILLISECONDS() - start + DAY) % DAY >= static_cast<long>(ms)) return false;  // across midnight too
  }
}

std::uint8_t LEGGITASTO() {
  std::uint8_t k = plat::ReadKey();
  if (k == 0) {
    switch (plat::ReadKey()) {
      case plat::SCAN_UP: return '8';
      case plat::SCAN_LEFT: return '4';
      case plat::SCAN_RIGHT: return '6';
      case plat::SCAN_DOWN: return '2';
      default: return 0;
    }
  }
  if (k >= 'a' && k <= 'z') k = static_cast<std::uint8_t>(k - 'a' + 'A');
  return k;
}

BOOLEAN ASK(std::string_view QUESTION, BOOLEAN DEFAULTYES) {
  plat::Write(QUESTION);
  plat::Write("?");
  plat::Write(DEFAULTYES ? " [Y/n] " : " [y/N] ");
  // 0 stands for no answer yet; other keys leave it so and the loop reads on without echoing them.
  char answer = 0;
  while (answer == 0) {
    std::uint8_t k = plat::ReadKey();
    if (k == 0) {  // an extended key is not an answer, nor is its scan code
      plat::ReadKey();
      continue;
    }
    if (k >= 'a' && k <= 'z') k = static_cast<std::uint8_t>(k - 'a' + 'A');
    if (k == 'Y' || k == 'N')
      answer = static_cast<char>(k);
    else if (k == plat::KEY_ENTER)
      answer = DEFAULTYES ? 'Y' : 'N';
  }
  plat::WriteLn(std::string(1, answer));
  return answer == 'Y';
}

}  // namespace takro
