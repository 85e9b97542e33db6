/*
 * Plays most effects by setting a tone, holding it with Delay and moving on to the next, with
 * NoSound at the end. S_ERRORE and S_NOMOSSE drive the speaker through NOISE and CHIRP instead.
 */
#include "sound/suoni.h"

#include "platform/console.h"
#include "sound/tones.h"
#include "types/types.h"

namespace takro {

using plat::Delay;
using plat::NoSound;
using plat::Sound;

void S_TIC() {
  if (!SUONO) return;
  Sound(5000);
  Delay(1);
  Sound(100);
  Delay(5);
  NoSound();
}

void S_TAC() {
  if (!SUONO) return;
  Sound(1000);
  Delay(1);
  Sound(100);
  Delay(5);
  NoSound();
}

void S_TIC2() {
  if (!SUONO) return;
  Sound(300);
  Delay(3);
  NoSound();
}

void S_TAC2() {
  if (!SUONO) return;
  Sound(100);
  Delay(5);
  NoSound();
}

void S_POGGIA() {
  Sound(1000);
  Delay(1);
  Sound(50);
  Delay(15);
  NoSound();
}

void S_ERRORE() { NOISE(200000); }

void S_INTERR() {
  // Falls by 60 a step, from 3000 to 660 on the last of the 40, so the cast never sees a negative
  // value.
  int f = 3000;
  for (int i = 0; i < 40; ++i) {
    Sound(static_cast<unsigned>(f));
    f -= 60;
    Delay(2);
  }
  NoSound();
}

void S_ENDPART() {
  const int n = 1500;
  for (int k = 0; k < 3; ++k) {
    NoSound();
    Delay(50);
    for (int i = 0; i < 80; ++i) {
      Sound(static_cast<unsigned>(n * 2 / 3));
      Delay(1);
      Sound(static_cast<unsigned>(n));
      Delay(1);
    }
  }
  NoSound();
}

void S_NOMOSSE() {
  // The half-period grows from 90 to 180 loops, so the pitch falls.
  CHIRP(90, 180, 1);
  Delay(150);
  CHIRP(95, 180, 1);
  Delay(150);
  CHIRP(90, 185, 1);
  Delay(150);
  CHIRP(90, 180, 1);
  Delay(150);
  CHIRP(85, 180, 1);
}

void S_VINTO() {
  LONGINT k = 2000;
  for (int i = 0; i < 50; ++i) {
    Sound(static_cast<unsigned>(k));
    // Multiplying first keeps the small rise in whole numbers: 2000 * 110 / 109 is 2018, while 110
    // / 109 alone would be 1.
    k = k * 110 / 109;
    Delay(3);
  }
  NoSound();
  Delay(200);
  k = 2000;
  for (int i = 0; i < 50; ++i) {
    Sound(static_cast<unsigned>(k));
    k = k * 110 / 109;
    Delay(3);
  }
  for (int i = 0; i < 180; ++i) {
    Sound(static_cast<unsigned>(k));
    k = k * 350 / 351;
    Delay(3);
  }
  NoSound();
}

}  // namespace takro
