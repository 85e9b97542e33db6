// The program's icon: the four middle squares of the opening board as the text
// screen shows them (yellow lines on green, two black and two white discs), painted
// by the screen's own painter with its font and palette.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend.h"

namespace plat {

// The icon's cells: a 13 x 11 corner of the screen (the two-by-two board with its frame).
constexpr int ICON_COLS = 13, ICON_ROWS = 11;
Screen IconCells();

// The icon as size x size pixels, 4 bytes each in memory order R, G, B, A, row by row.
// The 117 x 88 painted pixels are stretched to a square as a 4:3 monitor stretches the
// text mode, each pixel of the icon the mean of the painted area it covers.
std::vector<std::uint8_t> IconRgba(int size);

}  // namespace plat
