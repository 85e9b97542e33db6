// ASCII stand-ins for the code page 437 pictures, for a terminal that cannot
// show Unicode: the board and the boxes stay readable and no mark turns blank.
#pragma once
#include <cstdint>

namespace plat {

// The printable ASCII character drawn for a code page 437 byte.
char AsciiLookalike(std::uint8_t cp437);

}  // namespace plat
