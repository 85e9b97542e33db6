// The PC screen in a window of its own (SDL2): the game runs there when a display is at hand.
#pragma once
#include <string>

namespace plat::window {

// The window's class (X11's WM_CLASS, Wayland's app id), as the menu entry names it.
constexpr const char* WINDOW_CLASS = "takro";

// Starts the window system on the display, if there is one it can use (X11 or Wayland).
// False, with the reason in *why, when there is none; nothing is printed either way.
bool Open(std::string* why);

// Runs program in the window (Open must have succeeded) and closes the window system.
// Closing the window ends the program: onClose runs (the program's own saving at the
// regular exit) and the exit code is 0. Ctrl-C, kill and a hang-up end it the same
// way, with exit codes 130, 143 and 129; a second one ends it at once. So does the
// display going away, with exit code 129 and a line on standard error.
int Run(int argc, char** argv, int (*program)(int, char**), void (*onClose)());

}  // namespace plat::window
