// The three symmetries of the board that keep the four centre discs in place: the
// two diagonal mirrors and the half turn, on squares and on whole boards. Each map
// is its own inverse.
#pragma once
#include "types/types.h"

namespace takro {

void CONV90(BYTE& X, BYTE& Y);   // (Y, X)
void CONV180(BYTE& X, BYTE& Y);  // (9-Y, 9-X)
void CONV270(BYTE& X, BYTE& Y);  // (9-X, 9-Y)
// C1 is C2 as it stands, or mirrored or turned by one of the maps.
BOOLEAN EQ(const CAMPOTYPE& C1, const CAMPOTYPE& C2);
BOOLEAN EQ90(const CAMPOTYPE& C1, const CAMPOTYPE& C2);
BOOLEAN EQ180(const CAMPOTYPE& C1, const CAMPOTYPE& C2);
BOOLEAN EQ270(const CAMPOTYPE& C1, const CAMPOTYPE& C2);

}  // namespace takro
