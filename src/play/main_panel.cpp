/*
 * Turns the totals gathered during play into closing texts: a mean score, its rating word, and a
 * line of wins with average discs. PANNELLOFINALE stores MEDIAPUNTI's mean in MM and has
 * RATINGWORD grade it. INITMOSSE stands apart, resetting the diagram the turns fill in.
 */
#include "play/main_panel.h"

#include <string>

#include "platform/console.h"
#include "play/play.h"

namespace takro {

void INITMOSSE() {
  MOSSE = MOSSETYPE{};
  MOSSE(4, 4).G = WHITE;
  MOSSE(5, 5).G = WHITE;
  MOSSE(5, 4).G = BLACK;
  MOSSE(4, 5).G = BLACK;
}

const char* RATINGWORD(LONGINT MM) {
  // Upper bounds, inclusive; above the last one the player is a champion.
  struct Band {
    LONGINT upTo;
    const char* word;
  };
  static constexpr Band kBands[] = {
      {-2501, "Horrible  "}, {-1501, "Pretty bad"}, {-751, "Little bad"}, {-201, "Almost OK "},
      {-1, "Not enough"},    {200, "Medium    "},   {750, "Just OK   "},   {1500, "Wonderful "},
      {2500, "Amazing   "},
  };
  // The bounds must stay ascending, as the first one not below MM wins: 200 gives Medium, 201 Just
  // OK.
  for (const Band& b : kBands)
    if (MM <= b.upTo) return b.word;
  return "Champion! ";
}

std::string EXITSUMMARY() {
  auto mean = [](WORD total) -> WORD { return NPARTITE == 0 ? 0 : static_cast<WORD>(total / NPARTITE); };
  return std::to_string(VINTE[1]) + " (" + std::to_string(mean(GIRATE[1])) + ")  -  " +
         std::to_string(VINTE[2]) + " (" + std::to_string(mean(GIRATE[2])) + ")";
}

BOOLEAN ISTORNEOPARAM(const char* param) { return param && (param[0] == 'T' || param[0] == 't'); }

// The division truncates toward zero: -1001 over 4 moves gives -250.
LONGINT MEDIAPUNTI() { return TOTMOSSE > 0 ? TOTLIV / static_cast<LONGINT>(TOTMOSSE) : 0; }

void PANNELLOFINALE() {
  MM = MEDIAPUNTI();
  plat::MouseHide();
  plat::TextBackground(plat::BLUE);
  // Leaves the cursor after the text, so the coloured pieces written next continue the same row.
  auto row = [](int y, std::string_view text) {
    plat::GotoXY(15, y);
    plat::TextColor(plat::WHITE);
    plat::Write(text);
  };
  row(22, "╒═══════════════════╕");
  row(23, "│  ");
  plat::TextColor(plat::YELLOW);
  plat::Write("Med Pts: ");
  plat::TextColor(plat::LIGHTCYAN);
  plat::WriteInt(MM, 6);
  plat::TextColor(plat::WHITE);
  plat::Write("  │");
  row(24, "│                   │");
  row(25, "│  " + std::string(15, ' ') + "  │");
  row(26, "│                   │");
  row(27, "│  ");
  plat::TextColor(plat::YELLOW);
  plat::Write("Level: ");
  plat::TextColor(plat::LIGHTRED);
  // The word's fixed ten characters keep the right border aligned: 3 + 7 + 10 + 1 makes the
  // frame's 21 columns.
  plat::Write(RATINGWORD(MM));
  plat::TextColor(plat::WHITE);
  plat::Write("│");
  row(28, "╘═══════════════════╛");
  plat::MouseShow();
}

}  // namespace takro
