// The yes/no question and the key pause, written at the cursor in the colours
// the caller chose.
#pragma once
#include <cstdint>
#include <string_view>

#include "types/types.h"

namespace takro {

// Stops until the user presses a key, with "--- Press a key ---" at column 53.
void PRESS();
// Waits for one key and drops it. An extended key is taken whole (its 0 and
// its scan code), so nothing of it is left for the next screen to read.
void ASPETTATASTO();
// Leaves a message on the screen for a second, or until a key is pressed or a
// mouse button clicked, whichever comes first. That key (an extended key whole)
// or click only ends the wait.
void PAUSA();
// Waits ms milliseconds, or until a key is pressed or a mouse button clicked. True
// when a key ended the wait: the key is left for whatever reads keys next. A click
// only ends the wait.
bool HoldUntilKeyOrClick(unsigned ms);
// Reads one command key: letters in upper case, the cursor keys as the keypad
// digits 8, 4, 6, 2, any other extended key as 0 (no meaning).
std::uint8_t LEGGITASTO();
// Asks QUESTION? [Y/n] (or [y/N]); Y, N or Enter (the default) answers. True for yes.
BOOLEAN ASK(std::string_view QUESTION, BOOLEAN DEFAULTYES);

}  // namespace takro
