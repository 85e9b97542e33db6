// What the two library builders share: a refusal on screen, the test that a
// position has a real move to store, and saving the table on request.
#pragma once
#include <string_view>

#include "types/types.h"

namespace takro {

// TEXT at (X, Y) in light red on black, then the key pause.
void LIBREFUSE(int X, int Y, std::string_view TEXT);
// True when (X, Y) is a square where G may play on B.
BOOLEAN ISREALMOVE(BYTE X, BYTE Y, BYTE G, const CAMPOTYPE& B);
// Asks "Save new Lib to file" at the cursor and writes the file on Yes; a
// failed write is shown and the table stays as it is in memory, and so is an
// unreadable old file being kept aside.
void OFFERSAVELIB();

}  // namespace takro
