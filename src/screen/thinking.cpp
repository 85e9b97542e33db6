#include "screen/thinking.h"

#include "platform/console.h"
#include "screen/geometry.h"
#include "sound/suoni.h"

namespace takro {

bool ThinkingDisplay::OROLOGIO(WORD LIMITE) {
  unsigned h, m, s, hund;
  plat::GetTime(h, m, s, hund);
  T1 = static_cast<WORD>(h);
  T2 = static_cast<WORD>(m);
  T3 = static_cast<WORD>(s);
  T4 = static_cast<WORD>(hund);
  if (T3 != SECONDIPRECEDENTI) {
    ++SECONDI;
    SECONDIPRECEDENTI = T3;
    GotoCell(kTimeLabel);
    plat::TextColor(plat::LIGHTMAGENTA);
    plat::Write("Time Progress:");
    GotoCell(kTimeSeconds);
    plat::TextColor(plat::LIGHTGRAY);
    plat::WriteInt(SECONDI, 3);
    plat::WriteChar('"');
    if (TIC)
      S_TIC2();
    else
      S_TAC2();
    TIC = !TIC;
  }
  bool stop = false;
  if (plat::KeyPressed()) {
    const std::uint8_t k = plat::ReadKey();
    // An extended key is taken whole: its scan code left waiting would reach the
    // person's turn as a letter (Up as 'H', a hint) once the thinking is over.
    if (k == 0) {
      plat::ReadKey();
    } else if (k == plat::KEY_ESC) {
      stop = true;
      S_INTERR();
    }
  }
  return stop || (LIMITE != 0 && SECONDI > LIMITE);
}

// A real clock moves on its own: read with the keyboard once in 256 nodes (well
// under a millisecond) it shows the same seconds and answers Esc as soon, at a
// fraction of the cost. A scripted clock moves only when read: read at every node.
unsigned ThinkingDisplay::NodesPerClockStep() const { return plat::TimePassesUnread() ? 256 : 1; }

void ThinkingDisplay::MARCACASELLA(BYTE X, BYTE Y) {
  if (!SHOWPUNT) return;
  GotoCell(MiddleTop(X, Y));
  plat::TextColor(plat::LIGHTGREEN);
  plat::TextBackground(plat::GREEN);
  plat::WriteChar(240);
  plat::TextBackground(plat::BLACK);
}

void ThinkingDisplay::SCRIVIPUNTI(BYTE X, BYTE Y, INTEGER PUNTI, ScoreKind KIND) {
  if (!SHOWPUNT) return;
  GotoCell(ScoreFieldOf(X, Y));
  // A bound is shown in green, an exact score in yellow, the best in white.
  plat::TextColor(KIND == ScoreKind::Bound ? plat::LIGHTGREEN : KIND == ScoreKind::Exact ? plat::YELLOW : plat::WHITE);
  plat::TextBackground(plat::GREEN);
  plat::WriteInt(PUNTI, 5);
  plat::TextBackground(plat::BLACK);
}

void ThinkingDisplay::SCRIVIBEST(INTEGER PUNTI) {
  GotoCell(kValueLabel);
  plat::TextColor(plat::LIGHTMAGENTA);
  plat::Write("Best");
  GotoCell(kBestValue);
  plat::TextColor(plat::LIGHTCYAN);
  plat::Write("    ");
  plat::WriteInt(PUNTI, 3);
  plat::Write("   ");
}

void ThinkingDisplay::PROGRESSO(int M, int NUMM) {
  const int PERC = M * 100 / NUMM;
  GotoCell(kThoughtLabel);
  plat::TextColor(plat::LIGHTMAGENTA);
  plat::Write("Thought Progress:");
  GotoCell(kValueLabel);
  plat::Write("Best");
  GotoCell(kThoughtPercent);
  plat::TextColor(plat::LIGHTRED);
  plat::WriteInt(PERC, 3);
  plat::Write("%");
}

}  // namespace takro
