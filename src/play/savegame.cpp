// Saved games and positions: one 71-byte record (board, colour to move, the
// computer/level/algorithm of each side) in a file named by the player + ".TKR".
// The play form works on the running game, the setup form on the edited position.
#include <cstdint>
#include <string>

#include "funzs/funzs.h"
#include "platform/console.h"
#include "platform/files.h"
#include "play/play.h"
#include "prompts/domanda.h"
#include "prompts/fileex.h"
#include "screen/screen.h"
#include "sound/suoni.h"

namespace takro {
namespace {

constexpr std::size_t SITSIZE = 71;

// The record as it lies on disk, field by field.
void PACKSIT(const SITTYPE& S, std::uint8_t* b) {
  for (int i = 0; i < 64; ++i) b[i] = S.C.b[i];
  b[64] = S.TOCCAA;
  b[65] = S.COMPUTER[1] ? 1 : 0;
  b[66] = S.COMPUTER[2] ? 1 : 0;
  b[67] = S.LIVELLO[1];
  b[68] = S.LIVELLO[2];
  b[69] = S.ALGORITMO[1];
  b[70] = S.ALGORITMO[2];
}

// False for anything that is not a whole record of a playable game: the levels
// index the results table and the algorithms choose the evaluator.
bool UNPACKSIT(const std::uint8_t* b, std::size_t n, SITTYPE& S) {
  if (n < SITSIZE) return false;
  for (int i = 0; i < 64; ++i)
    if (b[i] > WHITE) return false;
  if (b[64] != BLACK && b[64] != WHITE) return false;
  if (b[65] > 1 || b[66] > 1) return false;
  for (int i = 67; i <= 68; ++i)
    if (b[i] < 1 || b[i] > MAXLIV) return false;
  for (int i = 69; i <= 70; ++i)
    if (b[i] < 1 || b[i] > MAXALG) return false;
  for (int i = 0; i < 64; ++i) S.C.b[i] = b[i];
  S.TOCCAA = b[64];
  S.COMPUTER[1] = b[65] == 1;
  S.COMPUTER[2] = b[66] == 1;
  S.LIVELLO[1] = b[67];
  S.LIVELLO[2] = b[68];
  S.ALGORITMO[1] = b[69];
  S.ALGORITMO[2] = b[70];
  return true;
}

void DIALOGUECOLOR() {
  plat::TextColor(plat::LIGHTGREEN);
  plat::TextBackground(plat::BLUE);
  plat::WriteLn();
}

// The longest name whose file, with ".TKR" added, the file check still finds
// (it looks at 79 characters).
constexpr std::size_t MAXNAME = 79 - 4;

// Asks until the name holds no ".", so that a saved file always ends in .TKR,
// and is short enough to be loaded again.
std::string ASKSAVENAME() {
  std::string name;
  do {
    plat::Write("Save Game: File name (.TKR is added)?  ");
    name = plat::ReadLine(255);
  } while (name.find('.') != std::string::npos || name.size() > MAXNAME);
  return name + ".TKR";
}

std::string ASKLOADNAME() {
  plat::Write("Load Game: File name (.TKR is added)?  ");
  return plat::ReadLine(255) + ".TKR";
}

// Writes the record; on failure says why in the dialogue's place and keeps the old file.
bool WRITESIT(const std::string& name, const SITTYPE& S) {
  std::uint8_t b[SITSIZE];
  PACKSIT(S, b);
  plat::WriteResult r = plat::WriteFileReplace(name, b, SITSIZE);
  if (r.ok) return true;
  plat::WriteLn("Could not save " + name + ": " + r.error);
  S_ERRORE();
  return false;
}

// Reads a whole valid record, or says why not (missing, unreadable, not a game).
bool READSIT(const std::string& name, const char* notFound, SITTYPE& S) {
  if (!FILEEXISTS(name)) {
    plat::WriteLn(notFound);
    S_ERRORE();
    return false;
  }
  std::uint8_t b[SITSIZE] = {};
  std::optional<std::size_t> got = plat::ReadFileStart(name, b, SITSIZE);
  if (!got) {
    plat::WriteLn("Could not read " + name + "!");
    S_ERRORE();
    return false;
  }
  if (!UNPACKSIT(b, *got, S)) {
    plat::WriteLn("Not a TAKRO game file!");
    S_ERRORE();
    return false;
  }
  return true;
}

SITTYPE CURRENTSIT(BYTE TOCCAA) {
  SITTYPE S;
  S.C = C;
  S.TOCCAA = TOCCAA;
  S.COMPUTER = COMPUTER;
  S.LIVELLO = LIVELLO;
  S.ALGORITMO = ALGORITMO;
  return S;
}

void TAKEPREFS(const SITTYPE& S) {
  COMPUTER = S.COMPUTER;
  LIVELLO = S.LIVELLO;
  ALGORITMO = S.ALGORITMO;
}

void REDRAW(BYTE TOMOVE) {
  NORMALCOLOR();
  plat::ClrScr();
  DISEGNACAMPO(C, TOMOVE);
}

// A dialogue that could not be done: its message and sound stay until the
// player has seen them, then the board comes back where the mouse finds it,
// however far the dialogue scrolled the screen.
void FAILED(BYTE TOMOVE) {
  PAUSA();
  REDRAW(TOMOVE);
}

}  // namespace

void SAVEGAME() {
  DIALOGUECOLOR();
  std::string name = ASKSAVENAME();
  if (!WRITESIT(name, CURRENTSIT(G))) return FAILED(G);
  REDRAW(G);
}

void LOADGAME() {
  DIALOGUECOLOR();
  std::string name = ASKLOADNAME();
  SITTYPE S;
  if (!READSIT(name, "File not found!", S)) return FAILED(G);
  C = S.C;
  G = S.TOCCAA;
  TAKEPREFS(S);
  TOT = CONTATOT(C);
  // The match record starts anew from this position, as a match starts from
  // its first: nothing taken back leads to a board of the game played before.
  MOSSEPARTITA = 0;
  OLDC[1] = C;
  OLDC[2] = C;
  TEMPC = C;
  // The solver stays on for the rest of a match; a game loaded from earlier
  // goes back to the normal search (the computer turn turns it on again when
  // few squares are left).
  ENDGAME = false;
  REDRAW(G);
}

namespace setupform {

void SAVEGAME() {
  DIALOGUECOLOR();
  std::string name = ASKSAVENAME();
  BYTE TOCCAA = ASK("Black's turn", true) ? BLACK : WHITE;
  if (!WRITESIT(name, CURRENTSIT(TOCCAA))) return FAILED(SETUPG);
  SETUPG = TOCCAA;
  REDRAW(SETUPG);
}

void LOADGAME() {
  DIALOGUECOLOR();
  std::string name = ASKLOADNAME();
  SITTYPE S;
  if (!READSIT(name, "FIle not found!", S)) return FAILED(SETUPG);
  C = S.C;
  if (ASK("Load Computer/Human Prefs too", true)) TAKEPREFS(S);
  if (S.TOCCAA == BLACK)
    SETUPG = ASK("Black should move. Keep Black's Turn", true) ? BLACK : WHITE;
  else
    SETUPG = ASK("White should move. Keep White's Turn", true) ? WHITE : BLACK;
  TOT = CONTATOT(C);
  MOSSEPARTITA = 0;
  REDRAW(SETUPG);
}

}  // namespace setupform
}  // namespace takro
