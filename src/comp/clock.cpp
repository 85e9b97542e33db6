/*
 * Polls the wall clock, keyboard and time limit while a move is being thought out, and draws marks
 * and scores on the board. A stop is only signalled by setting FINE, which nothing here clears.
 */
#include "comp/clock.h"

#include "platform/console.h"
#include "sound/suoni.h"

namespace takro {

void OROLOGIO(BOOLEAN TIMELIMIT) {
  unsigned h, m, s, hund;
  plat::GetTime(h, m, s, hund);
  T1 = static_cast<WORD>(h);
  T2 = static_cast<WORD>(m);
  T3 = static_cast<WORD>(s);
  T4 = static_cast<WORD>(hund);
  // Testing for a change, not an increase, also counts the step from 59 to 0.
  if (T3 != SECONDIPRECEDENTI) {
    ++SECONDI;
    SECONDIPRECEDENTI = T3;
    plat::GotoXY(59, 41);
    plat::TextColor(plat::LIGHTMAGENTA);
    plat::Write("Time Progress:");
    plat::GotoXY(63, 43);
    plat::TextColor(plat::LIGHTGRAY);
    plat::WriteInt(SECONDI, 3);
    plat::WriteChar('"');
    if (TIC)
      S_TIC2();
    else
      S_TAC2();
    TIC = !TIC;
  }
  // A waiting key other than Esc is read too, and so dropped.
  if (plat::KeyPressed() && plat::ReadKey() == plat::KEY_ESC) {
    FINE = true;
    S_INTERR();
  }
  // LIMITE 0 means no limit; with 30, thinking stops at count 31.
  if (TIMELIMIT && LIMITE != 0 && SECONDI > LIMITE) FINE = true;
}

void MARCACASELLA(BYTE X, BYTE Y) {
  plat::GotoXY(6 * X - 2, 5 * Y + 2);
  plat::TextColor(plat::LIGHTGREEN);
  plat::TextBackground(plat::GREEN);
  plat::WriteChar(240);
  plat::TextBackground(plat::BLACK);
}

void SCRIVIPUNTI(BYTE X, BYTE Y, INTEGER PUNTI, int COLORE) {
  // For X = 1 the field covers columns 2 to 6, so it overwrites MARCACASELLA's mark at column 4.
  plat::GotoXY(6 * X - 4, 5 * Y + 2);
  plat::TextColor(COLORE);
  plat::TextBackground(plat::GREEN);
  plat::WriteInt(PUNTI, 5);
  plat::TextBackground(plat::BLACK);
}

void SCRIVIBEST(INTEGER PUNTI) {
  plat::GotoXY(60, 33);
  plat::TextColor(plat::LIGHTCYAN);
  plat::Write("    ");
  plat::WriteInt(PUNTI, 3);
  plat::Write("   ");
}

}  // namespace takro
