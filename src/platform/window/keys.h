// The window's keys as the PC keyboard gives them: code page 437 characters as typed,
// the extended keys as 0 followed by their scan code.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace plat::window {

// The key codes of a key going down that types no text (Enter, Esc, the arrows, F1 ...),
// given as an SDL key code and whether Num Lock is on; empty when the key gives text
// instead, or means nothing to the game (Ctrl and Alt combinations, as in the terminal).
// With Num Lock off the keypad is the PC's second set of cursor keys.
std::vector<std::uint8_t> KeyDownCodes(int sdlKey, bool numLock);

// The code page 437 bytes of typed text; characters the code page lacks are dropped.
std::vector<std::uint8_t> TextCodes(std::string_view utf8);

}  // namespace plat::window
