// Positions with 33 to 36 empty squares in which Black, to move, takes every white
// disc whatever White does: the move that does it, in the standard one-line format.
// Counted as problem sets count (empty squares to the winner) each is worth +64.
// A full-window solve ordered for ordinary endings wanders off in these for minutes.
#pragma once

namespace takro::testing {

inline constexpr const char* kWipeOuts[4] = {
    "XXXXX---OOOO----OXXXXX--OXXXX----XXXXX---X----X--------X-------- X a5 +64",
    "XXXXX---XXXX----XOXOXX--XXOXX---XOXXX---XO--XX---O----X--------- X b8 +64",
    "XXXXX---XXXX----XXOO-X--XXOXXX--XX-OXX--XX--O------------------- X f7 +64",
    "XXXXX---XOOX----XOXX----XOOXX---XOXXX---XOXXX----O-------------- X b8 +64",
};

}  // namespace takro::testing
