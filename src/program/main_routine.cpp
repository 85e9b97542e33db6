#include <string>

#include "book/book.h"
#include "comp/comp.h"
#include "funzs/funzs.h"
#include "platform/console.h"
#include "play/main_panel.h"
#include "play/play.h"
#include "program/program.h"
#include "prompts/domanda.h"
#include "screen/screen.h"
#include "setup/setup.h"

namespace takro {
namespace {

// 80 columns with the 8x8 font: 50 rows on a VGA display.
constexpr int kMode80x50 = 3 + 256;

void STARTUP(int argc, char** argv) {
  LOADING();
  LM = static_cast<WORD>(plat::LastMode());
  plat::MouseInit();
  plat::Randomize();
  INITRECS();
  INITLATO();
  INITAPERT();
  FOLDERLINES();
  INITORDMOSSE();
  INITOPT();
  for (int i = 1; i < argc; ++i)
    if (ISTORNEOPARAM(argv[i])) INITTORNEO();
  KEYCURR[1] = 1;
  KEYCURR[2] = 1;
  plat::TextMode(kMode80x50);
  plat::MouseSetMode(kMode80x50);
  SHOWSTARTLINES();
}

BOOLEAN PLAYAGAIN() {
  plat::TextBackground(plat::BLACK);
  plat::GotoXY(1, 1);
  plat::Write(std::string(40, ' '));
  plat::TextColor(plat::YELLOW);
  plat::TextBackground(plat::RED);
  plat::GotoXY(1, 1);
  return ASK("Play again", true);
}

void SHUTDOWN() {
  NORMALCOLOR();
  SAVERECS();
  ENDSCREEN();
  plat::ClrScr();
  plat::MouseDone();
  plat::TextMode(LM);
  // The screen is back in its start mode: the line goes to the restored console.
  if (NPARTITE > 1) plat::WriteLn(EXITSUMMARY());
}

}  // namespace

int TAKROMAIN(int argc, char** argv) {
  STARTUP(argc, argv);
  do {
    INITMOSSE();
    SCHERMATA();
    CHIEDIDATI();
    GIOCA();
    // Rated only when a person played the computer, with the sides as they
    // stand after the matches (a swap may have changed them).
    if (COMPUTER[1] != COMPUTER[2]) PANNELLOFINALE();
  } while (PLAYAGAIN());
  SHUTDOWN();
  return 0;
}

}  // namespace takro
