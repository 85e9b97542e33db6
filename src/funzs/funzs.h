// The board, the ground floor every part of the program stands on: the rules on a
// board and on the game's board C (funzs/rules.h) and the symmetries that keep the
// centre in place (funzs/symmetry.h). The same board as disc masks, the one
// conversion between the two forms and the pass rule on masks are in
// comp/bitboard.h; the squares' names in types/square_names.h.
#pragma once
#include "funzs/rules.h"
#include "funzs/symmetry.h"
