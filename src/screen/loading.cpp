#include <string>

#include "platform/console.h"
#include "platform/game_folder.h"
#include "prompts/domanda.h"
#include "screen/screen.h"

namespace takro {
namespace {

// Long enough to read the banner; keys typed meanwhile wait for the title screen.
constexpr unsigned kBannerMs = 1500;

const std::string& Banner() {
  static const std::string text = "Loading...\n\n" + std::string(26, ' ') + "...TAKRO is coming...!\n";
  return text;
}

// Which folder the game keeps its files in, and why (where a front end has said so),
// after a blank line: the user finds them there.
std::string FolderText() {
  std::string text;
  for (const std::string& line : plat::FolderLines()) text += line + "\n";
  return text.empty() ? text : "\n" + text;
}

}  // namespace

void FOLDERLINES() { plat::Write(FolderText()); }

// Printed before the screen mode is set: the console passes it to standard output.
void LOADING() { plat::Write(Banner()); }

void SHOWSTARTLINES() {
  const std::string& lines = plat::TextBeforeScreen();
  if (lines.empty()) return;
  NORMALCOLOR();
  plat::GotoXY(1, 1);
  plat::Write(lines);
  if (lines == Banner() + FolderText()) {
    plat::Delay(kBannerMs);
  } else {
    // A word of something missing (the opening book) is read at the player's pace.
    PRESS();
  }
}

}  // namespace takro
