#include "sound/tones.h"

#include <cstdint>

#include "platform/console.h"

namespace takro {

void NOISE(LONGINT TOTALLOOPS) {
  std::uint8_t v = plat::PortIn61();
  // The running count is kept wider than TOTALLOOPS: a count near the top of
  // the 32-bit range must end the clicks, not wrap round and click for ever.
  std::int64_t s = 0;
  while (s < TOTALLOOPS) {
    LONGINT r = static_cast<LONGINT>(plat::Random(32768) % 128) * 16;
    plat::SpinLoops(r);
    v ^= 2;
    plat::PortOut61(v);
    s += r;
  }
}

void CHIRP(INTEGER STARTLOOPS, INTEGER STOPLOOPS, INTEGER CYCLES) {
  std::uint8_t v = plat::PortIn61();
  const int t = 2 * CYCLES;  // toggles per step: CYCLES whole periods
  INTEGER d = STARTLOOPS;
  while (d != STOPLOOPS) {
    for (int i = 0; i < t; ++i) {
      v ^= 2;
      plat::PortOut61(v);
      plat::SpinLoops(d);
    }
    if (STARTLOOPS > STOPLOOPS)
      --d;
    else
      ++d;
  }
}

}  // namespace takro
