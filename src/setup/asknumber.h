// Typed numbers on the options screen and in library building: a number that
// does not fit where it goes is refused, never stored.
#pragma once
#include <string_view>

#include "types/types.h"

namespace takro {

// Writes PROMPT at (X, Y) in white on black and reads a number on that line.
// True with the number in V when it lies in LO..HI; otherwise the reason stays
// on the prompt line for a second and V is left as it was.
BOOLEAN ASKNUMBER(int X, int Y, std::string_view PROMPT, long LO, long HI, long& V);

// The number typed at the cursor, as ASKNUMBER reads it once the prompt is
// written; a refusal is shown from column X of the row the line was typed on.
BOOLEAN READNUMBER(int X, long LO, long HI, long& V);

}  // namespace takro
