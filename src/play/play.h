// Game play: the game loop, the human and computer turns, saved games, the
// results file and the match printout, and what the main routine asks of them.
#pragma once
#include <string>

#include "types/types.h"

namespace takro {

// ---- For the main routine ----
// Resets the move diagram to the four opening discs.
void INITMOSSE();
// The rating word (10 characters) of the closing panel for mean points MM.
const char* RATINGWORD(LONGINT MM);
// The exit summary line after a run of several matches.
std::string EXITSUMMARY();

// ---- Game loop ----
// Per-match state shared by the game loop and the turns.
struct GAMELOOPTYPE {
  BYTE G = 0;  // the colour to move
  BOOLEAN ENDPARTITA = false;
  CAMPOTYPE TEMPC;
  BYTE WW = 0;  // number of the current match
};
inline RunState<GAMELOOPTYPE> GAMELOOP;
inline constexpr BYTE& G = GAMELOOP.v.G;
inline constexpr BOOLEAN& ENDPARTITA = GAMELOOP.v.ENDPARTITA;
inline constexpr CAMPOTYPE& TEMPC = GAMELOOP.v.TEMPC;
inline constexpr BYTE& WW = GAMELOOP.v.WW;

// Plays NPARTITE matches.
void GIOCA();
void CONTROLLAENDPARTITA();
void AGGIORNA();

// ---- Human turn ----
void GIOCAHUMAN();
// Dots on every square where G may move.
void MOSTRAMOSSE(BYTE G);
// Moves the keyboard cursor marks to square (X, Y).
void DISCURS(BYTE X, BYTE Y);
void HINT();
void BACK1MOVE(BYTE G);
void DOREWIND();

// ---- Computer turn ----
void GIOCACOMPUTER();
INTEGER PROVAAPERTURA(BYTE& X, BYTE& Y);
void MODIFICALIVELLO(BYTE G);

// ---- Saved games (play form) ----
void SAVEGAME();
void LOADGAME();

// ---- Results and printout ----
void INITRECS();
void SAVERECS();
void PRINTMATCH();

}  // namespace takro

// The saved-game dialogues as the position editor uses them.
namespace takro::setupform {
void SAVEGAME();
void LOADGAME();
}  // namespace takro::setupform
