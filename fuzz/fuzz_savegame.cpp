// Saved games of any content, loaded by the play form and by the position
// editor's form: a file is either taken whole as a playable game or refused,
// and whatever is taken leaves a board, side to move and settings the game can
// go on with. A loaded position must also let the computer play a legal move.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "comp/comp.h"
#include "funzs/funzs.h"
#include "harness.h"
#include "play/play.h"

using namespace takro;

namespace {

constexpr std::size_t RECORD = 71;

// The record as a game the program could have saved; false when it is not one.
bool Decode(std::string_view f, SITTYPE& s) {
  if (f.size() < RECORD) return false;
  auto b = [&](std::size_t i) { return static_cast<BYTE>(f[i]); };
  for (int i = 0; i < 64; ++i) {
    if (b(i) > WHITE) return false;
    s.C.b[i] = b(i);
  }
  if (b(64) != BLACK && b(64) != WHITE) return false;
  if (b(65) > 1 || b(66) > 1) return false;
  for (int i : {67, 68})
    if (b(i) < 1 || b(i) > MAXLIV) return false;
  for (int i : {69, 70})
    if (b(i) < 1 || b(i) > MAXALG) return false;
  s.TOCCAA = b(64);
  s.COMPUTER[1] = b(65) == 1;
  s.COMPUTER[2] = b(66) == 1;
  s.LIVELLO[1] = b(67);
  s.LIVELLO[2] = b(68);
  s.ALGORITMO[1] = b(69);
  s.ALGORITMO[2] = b(70);
  return true;
}

// A running game that differs from anything a file holds in its settings.
void StartingState() {
  INITCAMPO(C);
  TOT = CONTATOT(C);
  G = BLACK;
  SETUPG = WHITE;
  COMPUTER[1] = false;
  COMPUTER[2] = true;
  LIVELLO[1] = 3;
  LIVELLO[2] = 4;
  ALGORITMO[1] = 2;
  ALGORITMO[2] = 4;
  MOSSEPARTITA = 9;
}

void CheckSettingsInRange() {
  for (int s = 1; s <= 2; ++s) {
    fuzzh::Check(LIVELLO[s] >= 1 && LIVELLO[s] <= MAXLIV, "level out of range");
    fuzzh::Check(ALGORITMO[s] >= 1 && ALGORITMO[s] <= MAXALG, "algorithm out of range");
  }
  fuzzh::Check(fuzzh::BoardValid(C), "board square other than 0, 1, 2");
  fuzzh::Check(TOT == CONTATOT(C), "TOT differs from the discs on the board");
}

bool SameSettings(const SITTYPE& s) {
  return COMPUTER == s.COMPUTER && LIVELLO == s.LIVELLO && ALGORITMO == s.ALGORITMO;
}

// One computer move from the loaded position, at a level that keeps runs short.
void ComputerMoves() {
  if (!CISONOMOSSE(G, C)) return;
  const CAMPOTYPE before = C;
  const BYTE tot = TOT;
  for (int s = 1; s <= 2; ++s)
    if (LIVELLO[s] > 2) LIVELLO[s] = 2;
  GIOCACOMPUTER();
  fuzzh::Check(ULTX >= 1 && ULTX <= 8 && ULTY >= 1 && ULTY <= 8, "computer move off the board");
  fuzzh::Check(before(ULTX, ULTY) == EMPTY && ISLEGALMOSSA(ULTX, ULTY, G, before),
               "computer played an illegal move");
  CAMPOTYPE expect = before;
  METTIPEDINA(ULTX, ULTY, G, expect);
  fuzzh::Check(C == expect, "board after the computer move is not the move played");
  fuzzh::Check(TOT == tot + 1 && TOT == CONTATOT(C), "disc count after the computer move");
  // The move that fills the board ends the game: the solver's value is the final
  // count, from the side of the player who did not move.
  if (TOT == 64) {
    const int mover = CONTA(G, C), other = CONTA(static_cast<BYTE>(3 - G), C);
    fuzzh::Check(ULTIMOVALORE == other - mover, "value of the last move is not the final count");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzzh::EnterTempDir();
  fuzzh::InitEngine();
  const std::uint8_t ctl = data[0];
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool present = !(ctl & 0x80);
  if (present)
    fuzzh::PutFile("G.TKR", file);
  else
    fuzzh::RemoveFile("G.TKR");
  SITTYPE rec;
  const bool valid = present && Decode(file, rec);

  // Play form.
  {
    plat::ScriptedBackend& tb = fuzzh::FreshGame();
    StartingState();
    const CAMPOTYPE oldC = C;
    tb.keys("G\r");
    LOADGAME();
    CheckSettingsInRange();
    fuzzh::Check(G == BLACK || G == WHITE, "side to move not 1 or 2");
    if (valid) {
      fuzzh::Check(C == rec.C && G == rec.TOCCAA && SameSettings(rec), "valid game not loaded whole");
      fuzzh::Check(MOSSEPARTITA == 0, "match record not restarted");
      ComputerMoves();
    } else if (!present) {
      fuzzh::Check(C == oldC && G == BLACK && MOSSEPARTITA == 9, "missing file changed the game");
    }
  }

  // Position editor's form, with the two answers taken from the control byte.
  {
    plat::ScriptedBackend& tb = fuzzh::FreshGame();
    StartingState();
    const CAMPOTYPE oldC = C;
    const bool prefs = ctl & 1, keep = ctl & 2;
    tb.keys("G\r").key(prefs ? 'y' : 'n').key(keep ? 'Y' : 'N');
    setupform::LOADGAME();
    CheckSettingsInRange();
    fuzzh::Check(SETUPG == BLACK || SETUPG == WHITE, "editor side to move not 1 or 2");
    if (valid) {
      fuzzh::Check(C == rec.C, "valid position not loaded");
      const BYTE side = keep ? rec.TOCCAA : static_cast<BYTE>(3 - rec.TOCCAA);
      fuzzh::Check(SETUPG == side, "editor side to move not as answered");
      if (prefs) fuzzh::Check(SameSettings(rec), "settings not taken on yes");
      if (!prefs) fuzzh::Check(LIVELLO[1] == 3 && ALGORITMO[1] == 2, "settings taken on no");
    } else if (!present) {
      fuzzh::Check(C == oldC && SETUPG == WHITE, "missing file changed the position");
    }
  }
  return 0;
}
