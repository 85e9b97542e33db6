// The real terminal: runs the program on an ncursesw screen with our own input
// decoding, and gives the terminal back as it was on every way out.
#pragma once

namespace plat::term {

// Installs the terminal backend, runs program and restores the terminal.
// Returns the program's exit code (non-zero with a one-line message when
// there is no usable terminal).
int Run(int argc, char** argv, int (*program)(int, char**));

}  // namespace plat::term
