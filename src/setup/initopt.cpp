#include "setup/setup.h"

namespace takro {

void INITOPT() {
  COMPUTER[1] = false;
  COMPUTER[2] = true;
  LIVELLO[1] = 4;
  LIVELLO[2] = 4;
  ALGORITMO[1] = STARTALG;
  ALGORITMO[2] = STARTALG;
  TOURNAMENT = false;
  // TOTTIME, MINTOURLEV and MAXTOURLEV stay as they are: only the tournament
  // preset or the options screen gives them a meaning.
  LIMITE = 0;
  SUONO = false;
  SHOWMOSSE = false;
  SHOWPUNT = true;
  JUMPON = true;
  MOUSEPRES = true;
  NPARTITE = 1;
  RANDOMINFLUENCE = 7;
  ENDCOMPLETE = true;
}

void INITTORNEO() {
  COMPUTER[1] = false;
  COMPUTER[2] = true;
  LIVELLO[1] = 5;
  LIVELLO[2] = 5;
  ALGORITMO[1] = STARTALG;
  ALGORITMO[2] = STARTALG;
  TOURNAMENT = true;
  TOTTIME = 840;  // 14 minutes a side
  MINTOURLEV = 5;
  MAXTOURLEV = 6;
  LIMITE = 0;
  SUONO = false;
  SHOWMOSSE = false;
  SHOWPUNT = false;
  JUMPON = true;
  MOUSEPRES = true;
  NPARTITE = 1;
  RANDOMINFLUENCE = 0;
  ENDCOMPLETE = true;
}

}  // namespace takro
