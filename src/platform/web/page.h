// The game on a web page: the canvas, the keyboard and mouse, the speaker and the
// files of the page's storage, behind the same backend seam as the terminal.
#pragma once

namespace plat::web {

// Opens the page's files, installs the page backend, runs program and tells the
// page that it has ended. Returns the program's exit code.
int Run(int argc, char** argv, int (*program)(int, char**));

}  // namespace plat::web
