// Game play: the game loop, the human and computer turns, saved games, the
// results file and the match printout, and what the main routine asks of them.
#pragma once
#include <string>

#include "comp/engine.h"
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

// ---- The engine, as the game calls it ----
// The game's engine, one for the run: its solver keeps what it stored from move to move.
Engine& GAMEENGINE();
// The request for G to move on the game's board C (TOT its disc count) with the
// game's settings: the thinking side GIOCATORE's evaluator (G's when none is
// named), the cut-off, the random term, the endgame mode and the time limit.
EngineRequest GAMEREQUEST(BYTE G, Method method, BYTE LIV = 0);
// The game's engine thinks as asked, on the thinking display: the square in X, Y
// (0, 0 for none) and the value as the game keeps it, the chosen move's score
// negated (from the opponent's side).
INTEGER GAMETHINK(const EngineRequest& request, BYTE& X, BYTE& Y);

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
