// The playing screen: the board grid, discs and last-move mark, the side panel,
// the title, loading and closing screens; the geometry they share in screen/geometry.h.
#pragma once
#include "screen/geometry.h"
#include "types/types.h"

namespace takro {

// Light grey text on black.
void NORMALCOLOR();
// The small block in the middle of square (X, Y), in the colours in force: the
// mark of a legal move, or of the hint when blinking.
void SEGNAMOSSA(BYTE X, BYTE Y);
// The empty grid.
void DISEGNASCACCHIERA();
// Grid, discs of C, the last-move mark and the side panel with G to move.
void DISEGNACAMPO(const CAMPOTYPE& C, BYTE G);
// The side panel for board C with G to move.
void DISEGNADATI(const CAMPOTYPE& C, BYTE G);

// The title screen; waits for one key.
void SCHERMATA();
// The closing screen shown once when the user declines to play again.
void ENDSCREEN();
// The two-line banner written the moment the program starts.
void LOADING();
// The lines written before the screen was set up (the banner, and any word of a
// missing file), shown again at the top of the screen: the banner alone for a
// moment, anything more until a key.
void SHOWSTARTLINES();
// Which folder the game keeps its files in and why, among the start-up lines; nothing
// where no front end said so (the page, the tests).
void FOLDERLINES();

}  // namespace takro
