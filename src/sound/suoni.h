// The game's sound effects, all from the PC speaker. The four clock sounds are
// silent unless "Clock Noise" (SUONO) is on.
#pragma once

namespace takro {

// A tick of the human's clock, once per counted second.
void S_TIC();
// The tock that alternates with S_TIC.
void S_TAC();
// A tick of the computer's thinking clock.
void S_TIC2();
// The tock that alternates with S_TIC2.
void S_TAC2();
// A disc set down, after every move.
void S_POGGIA();
// An illegal move or a saved game not found.
void S_ERRORE();
// Esc: thinking stopped or game broken off.
void S_INTERR();
// End of every game.
void S_ENDPART();
// The side to move has to pass.
void S_NOMOSSE();
// The human beat the computer.
void S_VINTO();

}  // namespace takro
