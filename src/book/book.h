// The opening book and the position library: their tables and files, the
// symmetries under which a position is recognised, and the lookup.
#pragma once
#include "funzs/symmetry.h"
#include "platform/files.h"
#include "types/types.h"

namespace takro {

// One opening entry: a position and up to five good replies.
struct APERTURATYPE {
  CAMPOTYPE C;
  Arr1<BYTE, 5> X;
  Arr1<BYTE, 5> Y;
  BYTE QRISP = 0;
  BYTE QPEDINE = 0;  // discs on C; 0 = empty entry
};
using APERTURETYPE = Arr1<APERTURATYPE, MAXAPERT>;

// One library entry: a position and the engine's reply.
struct LIBRERIATYPE {
  CAMPOTYPE C;
  BYTE X = 0;
  BYTE Y = 0;
  BYTE QPEDINE = 0;
};
using LIBRERIETYPE = Arr1<LIBRERIATYPE, MAXLIB>;

constexpr int APE_ENTRY_SIZE = 76;
constexpr int LIB_ENTRY_SIZE = 67;
constexpr int APE_FILE_SIZE = APE_ENTRY_SIZE * MAXAPERT;  // 14440
constexpr int LIB_FILE_SIZE = LIB_ENTRY_SIZE * MAXLIB;    // 30150

// Both files live in the current directory under these names.
constexpr const char* APE_FILE_NAME = "TAKRO.APE";
constexpr const char* LIB_FILE_NAME = "TAKRO.LIB";

// The two tables as the run has them: loaded at start-up, the library grown by
// library building.
struct BOOKSTATETYPE {
  APERTURETYPE AP;
  LIBRERIETYPE LIB;
  WORD QUANTEAPERTURE = 0;
  WORD QUANTELIB = 0;
  // TAKRO.LIB was there at start-up but none of it could be read; cleared once
  // the first save has put it aside as LIB_BACKUP_NAME.
  BOOLEAN LIBUNREAD = false;
};
inline RunState<BOOKSTATETYPE> BOOKSTATE;
inline constexpr APERTURETYPE& AP = BOOKSTATE.v.AP;
inline constexpr LIBRERIETYPE& LIB = BOOKSTATE.v.LIB;
inline constexpr WORD& QUANTEAPERTURE = BOOKSTATE.v.QUANTEAPERTURE;
inline constexpr WORD& QUANTELIB = BOOKSTATE.v.QUANTELIB;
inline constexpr BOOLEAN& LIBUNREAD = BOOKSTATE.v.LIBUNREAD;

// Where an unreadable library file is kept.
constexpr const char* LIB_BACKUP_NAME = "TAKRO.LIB.bak";

// ---- Files ----
// Loads TAKRO.APE as far as it comes, whole entries only (message when it
// gives none: missing, unreadable or shorter than one entry), then the library.
void INITAPERT();
// Loads TAKRO.LIB as far as it comes, whole entries only, the full ones closed
// up from entry 1 over any empty ones between them; a missing file leaves the
// library empty, and so does an unreadable one (LIBUNREAD).
void INITLIB();
// Rewrites TAKRO.LIB with the whole library table (all 450 entries); the old
// file survives a failed write, and the result says why it failed. An old file
// that could not be read is first renamed to LIB_BACKUP_NAME.
plat::WriteResult SAVELIB();

// ---- Lookup ----
// Is the position (with TOT discs) known in any orientation? The reply, turned
// into C's orientation, in X and Y.
LIBTYPE ISINLIB(const CAMPOTYPE& C, BYTE& X, BYTE& Y);

// ---- Moves the book may propose ----
// True when (X, Y) is a square of the board, empty on C, and a legal move for G:
// a stored reply is played only then.
BOOLEAN MOSSAGIOCABILE(BYTE X, BYTE Y, BYTE G);
// Draws one of Black's four first moves (column Random(4) + 3); when it is a
// legal move for G on C it goes into X, Y and the result is true, otherwise X
// and Y stay as they were.
BOOLEAN MOSSAINIZIALE(BYTE G, BYTE& X, BYTE& Y);

}  // namespace takro
