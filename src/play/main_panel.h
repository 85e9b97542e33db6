// The closing panel that rates the human's play after a run against the computer.
#pragma once
#include "types/types.h"

namespace takro {

// True for a command-line parameter that asks for the tournament preset (first letter T or t).
BOOLEAN ISTORNEOPARAM(const char* param);
// Mean points of the last match, from the human's view: TOTLIV div TOTMOSSE, 0 without moves.
LONGINT MEDIAPUNTI();
// Sets MM and draws the rating panel at column 15, rows 22 to 28.
void PANNELLOFINALE();

}  // namespace takro
