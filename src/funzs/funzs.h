// The board-parameter form of the rules and the closing screen.
#pragma once
#include "funzs/rules.h"

namespace takro {

// The closing screen shown once when the user declines to play again.
void ENDSCREEN();

}  // namespace takro
