/*
 * Turns SDL key presses and typed text into the bytes the window's event handler queues one by one
 * as key events. The two functions split the work and keep no state: one covers keys that type
 * nothing, the other covers text, so a key answered by both would be entered twice.
 */
#include "platform/window/keys.h"

#ifdef TAKRO_HAVE_SDL2
#include <SDL.h>

#include "platform/console.h"
#include "platform/cp437.h"

namespace plat::window {

std::vector<std::uint8_t> KeyDownCodes(int sdlKey, bool numLock) {
  auto ext = [](std::uint8_t scan) { return std::vector<std::uint8_t>{0, scan}; };
  // With Num Lock on, the keypad digits fall through to the empty result and arrive as text
  // instead; keypad Enter is the same either way.
  if (!numLock) switch (sdlKey) {
      case SDLK_KP_8: return ext(SCAN_UP);
      case SDLK_KP_2: return ext(SCAN_DOWN);
      case SDLK_KP_4: return ext(SCAN_LEFT);
      case SDLK_KP_6: return ext(SCAN_RIGHT);
      case SDLK_KP_7: return ext(SCAN_HOME);
      case SDLK_KP_1: return ext(SCAN_END);
      case SDLK_KP_9: return ext(SCAN_PGUP);
      case SDLK_KP_3: return ext(SCAN_PGDN);
      case SDLK_KP_0: return ext(SCAN_INS);
      case SDLK_KP_PERIOD: return ext(SCAN_DEL);
      default: break;
    }
  switch (sdlKey) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return {KEY_ENTER};
    case SDLK_ESCAPE: return {KEY_ESC};
    case SDLK_TAB: return {KEY_TAB};
    case SDLK_BACKSPACE: return {KEY_BACKSPACE};
    case SDLK_UP: return ext(SCAN_UP);
    case SDLK_DOWN: return ext(SCAN_DOWN);
    case SDLK_LEFT: return ext(SCAN_LEFT);
    case SDLK_RIGHT: return ext(SCAN_RIGHT);
    case SDLK_HOME: return ext(SCAN_HOME);
    case SDLK_END: return ext(SCAN_END);
    case SDLK_PAGEUP: return ext(SCAN_PGUP);
    case SDLK_PAGEDOWN: return ext(SCAN_PGDN);
    case SDLK_INSERT: return ext(SCAN_INS);
    case SDLK_DELETE: return ext(SCAN_DEL);
    default: break;
  }
  // F1 to F10 have consecutive scan codes on the PC.
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F10) return ext(static_cast<std::uint8_t>(SCAN_F1 + (sdlKey - SDLK_F1)));
  return {};
}

std::vector<std::uint8_t> TextCodes(std::string_view utf8) {
  std::vector<std::uint8_t> out;
  // One character at a time, so that a character the page lacks (read as '?') is told
  // apart from a typed '?'.
  std::size_t i = 0;
  while (i < utf8.size()) {
    // Counts the lead byte plus its continuation bytes (10xxxxxx): C3 A9 gives 2. Starting at 1
    // keeps the loop advancing even on a stray continuation byte.
    std::size_t n = 1;
    while (i + n < utf8.size() && (static_cast<std::uint8_t>(utf8[i + n]) & 0xC0) == 0x80) ++n;
    std::string_view one = utf8.substr(i, n);
    i += n;
    std::string b = Utf8ToCp437(one);
    if (b.size() != 1 || (b[0] == '?' && one != "?")) continue;
    auto code = static_cast<std::uint8_t>(b[0]);
    // Control codes stay out: a 0 here would read as the prefix of an extended key.
    if (code >= 0x20 && code != 0x7F) out.push_back(code);
  }
  return out;
}

}  // namespace plat::window

#endif
