// The PC text screen as pixels: the 80 x 50 cells painted as the VGA shows them.
#pragma once
#include <cstdint>

#include "platform/backend.h"

namespace plat {

constexpr int CELL_PIXEL_W = 9, CELL_PIXEL_H = 8;
constexpr int TEXT_PIXEL_W = 720, TEXT_PIXEL_H = 400;  // 80 x 50 cells of 9 x 8 pixels
constexpr int BLINK_PHASE_MS = 229;                    // 16 frames of 70 Hz

// The 16 colours of the VGA text palette as 0xRRGGBB.
std::uint32_t TextPaletteRgb(int colour);

// Paints the cells into rgba (720*400 pixels, 4 bytes each in memory order R, G, B, A; A = 255).
// blinkOn: the phase in which blinking cells show their text; pointerCol/Row: the 0-based cell
// drawn in inverted colours as the text-mode mouse pointer, or -1 for none.
void PaintScreen(const Screen& s, bool blinkOn, int pointerCol, int pointerRow, std::uint8_t* rgba);

}  // namespace plat
