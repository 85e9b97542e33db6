// The two generators that move the speaker cone directly, for the sounds that
// are not plain tones.
#pragma once
#include "types/types.h"

namespace takro {

// Random clicks until TOTALLOOPS counting-loop iterations have passed.
void NOISE(LONGINT TOTALLOOPS);
// A square wave whose half-period walks from STARTLOOPS to STOPLOOPS loop
// iterations, CYCLES periods per step.
void CHIRP(INTEGER STARTLOOPS, INTEGER STOPLOOPS, INTEGER CYCLES);

}  // namespace takro
