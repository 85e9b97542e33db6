#include <string>

#include "platform/console.h"
#include "platform/game_folder.h"
#include "prompts/domanda.h"
#include "screen/screen.h"

namespace takro {
namespace {

// Long enough to read the banner; keys typed meanwhile wait for the title screen.
constexpr unsigned kBannerMs = 1500;
// Lines of the folders that tell the player something (the per-user folder, a book
// read from elsewhere) stay up for the banner's time and a quarter of a second a
// word (about 240 words a minute; a path is a word), up to kMostReadingMs; a key or
// a click ends that sooner.
constexpr unsigned kWordMs = 250;
constexpr unsigned kMostReadingMs = 12000;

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

unsigned ReadingMs(const std::string& text) {
  unsigned words = 0;
  bool inWord = false;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n';
    words += !blank && !inWord;
    inWord = !blank;
  }
  const unsigned ms = kBannerMs + words * kWordMs;
  return ms < kMostReadingMs ? ms : kMostReadingMs;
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
    if (plat::FolderLinesToRead()) {
      plat::Flush();
      HoldUntilKeyOrClick(ReadingMs(FolderText()));
    } else {
      plat::Delay(kBannerMs);
    }
  } else {
    // A word of something missing (the opening book) is read at the player's pace.
    PRESS();
  }
}

}  // namespace takro
