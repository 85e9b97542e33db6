// The program as a whole: start-up, the main loop over the title, the options
// screen and the matches, and shutdown. It stands above the game and the options
// screen, which know nothing of each other's callers.
#pragma once

namespace takro {

// The program: start-up, the main loop, shutdown. Returns the exit code.
int TAKROMAIN(int argc, char** argv);

}  // namespace takro
