#include <string>

#include "platform/console.h"
#include "platform/game_folder.h"
#include "screen/screen.h"

namespace takro {

// Printed before the screen mode is set: the console passes it to standard output.
void LOADING() {
  plat::WriteLn("Loading...");
  plat::WriteLn();
  plat::WriteLn("                          ...TAKRO is coming...!");
  // Which folder the game keeps its files in, and why: the user finds them there.
  if (!plat::FolderLines().empty()) plat::WriteLn();
  for (const std::string& line : plat::FolderLines()) plat::WriteLn(line);
}

}  // namespace takro
