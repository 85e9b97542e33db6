#include "comp/comp.h"
#include "platform/console.h"
#include "play/play.h"
#include "prompts/domanda.h"
#include "screen/screen.h"
#include "setup/setup.h"

namespace takro {
namespace {

// The editor's own state.
struct EDITORTYPE {
  BOOLEAN REDRAW = false;  // the board must be drawn again before the next poll
};
RunState<EDITORTYPE> EDITOR;
constexpr BOOLEAN& REDRAW = EDITOR.v.REDRAW;

// The editor's own cursor step (the human turn has a DISCURS of its own).
namespace editor {
// Moves the keyboard cursor to square (X, Y). The board is not drawn again
// over it, or the mark would vanish at once.
void DISCURS(BYTE X, BYTE Y) {
  REDRAW = false;
  plat::TextColor(plat::YELLOW);
  plat::TextBackground(plat::GREEN);
  GotoCell(SquareCorner(KEYCURR[1], KEYCURR[2]));
  plat::Write(" ");
  GotoCell(SquareFarCorner(KEYCURR[1], KEYCURR[2]));
  plat::Write(" ");
  GotoCell(SquareCorner(X, Y));
  plat::WriteChar(254);
  GotoCell(SquareFarCorner(X, Y));
  plat::WriteChar(254);
  KEYCURR[1] = X;
  KEYCURR[2] = Y;
}
}  // namespace editor

// Empty -> Black -> White -> empty.
void STEPCELL(BYTE X, BYTE Y) { C(X, Y) = static_cast<BYTE>((C(X, Y) + 1) % 3); }


}  // namespace

void SETUPPOSN() {
  INITCAMPO(C);
  SETUPPING = true;
  SETUPG = 1;
  TOTLIV = 0;
  ENDGAME = false;
  KEYCURR[1] = 1;
  KEYCURR[2] = 2;
  plat::MouseEvent ev;
  while (plat::MouseGetEvent(ev)) {
  }
  NORMALCOLOR();
  plat::ClrScr();
  REDRAW = true;
  BOOLEAN done = false;
  while (!done) {
    if (REDRAW) {
      DISEGNACAMPO(C, SETUPG);
      REDRAW = false;
    }
    if (MOUSEPRES) plat::MouseShow();
    if (plat::MouseGetEvent(ev) && ev.kind == plat::MouseEvent::Press && ev.buttons == 1) {
      const SQUARE sq = SquareUnderMouse(ev.x, ev.y);
      const BYTE x = sq.X, y = sq.Y;
      if (x != 0 && y != 0) {
        STEPCELL(x, y);
        REDRAW = true;
      }
    }
    if (!plat::KeyPressed()) continue;
    const std::uint8_t k = LEGGITASTO();
    REDRAW = true;
    switch (k) {
      case 'L': setupform::LOADGAME(); break;
      case 'S': setupform::SAVEGAME(); break;
      case 'A': ADDLIBRARY(); break;
      case 'U': AUTOLIBRARY(); break;
      case 'T': SETUPG = static_cast<BYTE>(3 - SETUPG); break;
      case '4': if (KEYCURR[1] > 1) editor::DISCURS(static_cast<BYTE>(KEYCURR[1] - 1), KEYCURR[2]); break;
      case '6': if (KEYCURR[1] < 8) editor::DISCURS(static_cast<BYTE>(KEYCURR[1] + 1), KEYCURR[2]); break;
      case '8': if (KEYCURR[2] > 1) editor::DISCURS(KEYCURR[1], static_cast<BYTE>(KEYCURR[2] - 1)); break;
      case '2': if (KEYCURR[2] < 8) editor::DISCURS(KEYCURR[1], static_cast<BYTE>(KEYCURR[2] + 1)); break;
      case plat::KEY_ENTER: if (!MOUSEPRES) STEPCELL(KEYCURR[1], KEYCURR[2]); break;
      case plat::KEY_ESC: done = true; break;
      default: REDRAW = false; break;
    }
  }
  plat::GotoXY(1, 49);
  plat::TextColor(plat::YELLOW);
  plat::TextBackground(plat::RED);
  FORCEENDGAME = ASK("Force EndGame Play", false);
  NORMALCOLOR();
}

}  // namespace takro
