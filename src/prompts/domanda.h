// The yes/no question and the key pause, written at the cursor in the colours
// the caller chose.
#pragma once
#include <string_view>

#include "types/types.h"

namespace takro {

// Stops until the user presses a key, with "--- Press a key ---" at column 53.
void PRESS();
// Asks QUESTION? [Y/n] (or [y/N]); Y, N or Enter (the default) answers. True for yes.
BOOLEAN ASK(std::string_view QUESTION, BOOLEAN DEFAULTYES);

}  // namespace takro
