#include "platform/console.h"
#include "screen/screen.h"

namespace takro {

// Printed before the screen mode is set: the console passes it to standard output.
void LOADING() {
  plat::WriteLn("Loading...");
  plat::WriteLn();
  plat::WriteLn("                          ...TAKRO is coming...!");
}

}  // namespace takro
