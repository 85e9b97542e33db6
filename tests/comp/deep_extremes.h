// Positions 30 to 36 empty squares from the end whose value is extreme (a wipe-out,
// or a win by 50 or more, counted as problem sets count: empty squares to the
// winner), in the standard one-line format with a best move and the value. Late
// positions of lopsided games; each value was found by an independent engine as
// well. Those with a deep search marked: the rest the solve settles at once.
#pragma once

namespace takro::testing {

struct DeepExtreme {
  const char* line;
  bool deep;  // the solve needs millions of positions, not a few
};

inline constexpr DeepExtreme kDeepExtremes[] = {
    {"OOOO----OOO-----OOOOO---OOOOO---OOOOO---OOO-O---OOX--O--OXXX---- O e8 +64", false},
    {"-------------X----X-XX-O--OOOOOO--XOOOOO--O-OOOO-OOOOOOO---OOOOO X a8 -62", true},
    {"OOOOOOOOOOOOO---OOOO-O--OOOOO---OOOOX---O--XX-----X------------- X e3 -64", false},
    {"OOOOO---OOOOO---OOOO-O--OOOOO---OOOOX---O--XX---O-X------------- X e3 -64", false},
    {"OOOOO---OOOOX---OOOXO---OOOOX---OOOOOX----X-O--------O---------- O f1 +64", true},
    {"XXXXXXX-XXXXX---XOXXX---XOOXX---XOOXX-------X------------------- X c6 +64", false},
    {"OOOOO---OOOOOOO-OOOOX---OOOXX---OO-XX---O---X------------------- X g1 -64", false},
};

}  // namespace takro::testing
