// The display the window is on going away under the game (the SSH connection or the
// desktop session that carried it ends). Xlib's own answer is to end the program on
// the spot, with nothing saved.
#pragma once

namespace plat::window {

// From now on a lost connection to the X display calls onLost instead, which must not
// return (it ends the program itself). Nothing when the window is not on X.
void OnDisplayLost(void (*onLost)());

}  // namespace plat::window
