/*
 * Holds the messages and the move test that both library builders use. LIBREFUSE and OFFERSAVELIB
 * pause for a key after a message, so the caller's next drawing cannot wipe it unread.
 */
#include "setup/libmessages.h"

#include <string>

#include "book/book.h"
#include "funzs/funzs.h"
#include "platform/console.h"
#include "prompts/domanda.h"
#include "screen/screen.h"

namespace takro {

void LIBREFUSE(int X, int Y, std::string_view TEXT) {
  plat::TextColor(plat::LIGHTRED);
  plat::TextBackground(plat::BLACK);
  plat::GotoXY(X, Y);
  plat::WriteLn(TEXT);
  NORMALCOLOR();
  PRESS();
}

BOOLEAN ISREALMOVE(BYTE X, BYTE Y, BYTE G, const CAMPOTYPE& B) {
  // The range tests come first, so that the board is read only at squares 1 to 8; the callers
  // start X and Y at 0.
  return X >= 1 && X <= 8 && Y >= 1 && Y <= 8 && B(X, Y) == EMPTY && ISLEGALMOSSA(X, Y, G, B);
}

void OFFERSAVELIB() {
  if (!ASK("Save new Lib to file", false)) return;
  // Compared with its value after SAVELIB: a change from true to false means the old file was kept
  // aside, which is reported even when the write succeeded.
  const BOOLEAN unread = LIBUNREAD;
  const plat::WriteResult r = SAVELIB();
  const BOOLEAN keptAside = unread && !LIBUNREAD;
  if (r.ok && !keptAside) return;
  plat::TextColor(plat::LIGHTRED);
  plat::TextBackground(plat::BLACK);
  if (keptAside) {
    plat::GotoXY(5, plat::WhereY());
    plat::WriteLn(std::string("The old ") + LIB_FILE_NAME + " could not be read: kept as " + LIB_BACKUP_NAME);
  }
  if (!r.ok) {
    std::string why = "Could not save TAKRO.LIB: " + r.error;
    if (why.size() > 75) why.resize(75);  // keep it on one line
    plat::GotoXY(5, plat::WhereY());
    plat::WriteLn(why);
  }
  NORMALCOLOR();
  PRESS();
}

}  // namespace takro
