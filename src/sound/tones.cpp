#include "sound/tones.h"

#include "platform/console.h"

namespace takro {

void NOISE(LONGINT TOTALLOOPS) {
  std::uint8_t v = plat::PortIn61();
  LONGINT s = 0;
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
  int t = 2 * CYCLES;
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
