// The options screen and the position editor.
#pragma once
#include "types/types.h"

namespace takro {

// The default settings.
void INITOPT();
// The tournament preset (command-line parameter starting with T).
void INITTORNEO();
// The options form; returns to start the games, ends the program on Esc.
void CHIEDIDATI();
// The position editor.
void SETUPPOSN();

// Library building from the editor.
void ADDLIBRARY();
void AUTOLIBRARY();
void SUBAUTOLIBRARY(BYTE N, CAMPOTYPE C1, BYTE G);

}  // namespace takro
