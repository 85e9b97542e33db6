// The 8 x 8 code page 437 font of the VGA's 50-row text mode, compiled into the program.
#pragma once
#include <cstdint>

namespace plat {

// One glyph per code page 437 byte: row 0 at the top, bit 7 the leftmost pixel.
// Made at build time from Debian's console fonts (tools/gen_font8x8.py).
extern const std::uint8_t FONT8X8[256][8];

}  // namespace plat
