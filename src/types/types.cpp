#include "types/types.h"

namespace takro {

void ResetSharedState() {
  COMPUTER = {};
  LIVELLO = {};
  ALGORITMO = {};
  TOURNAMENT = false;
  TOTTIME = 0;
  MINTOURLEV = 0;
  MAXTOURLEV = 0;
  LIMITE = 0;
  RANDOMINFLUENCE = 0;
  ENDCOMPLETE = false;
  SUONO = false;
  SHOWMOSSE = false;
  SHOWPUNT = false;
  JUMPON = false;
  MOUSEPRES = false;
  NPARTITE = 0;
  C = {};
  TOT = 0;
  ULTX = ULTY = 0;
  ULTIMOVALORE = 0;
  LIBRERIA = false;
  ISOPENING = false;
  ENDGAME = false;
  GIOCATORE = 0;
  TEMPI = {};
  OLDC = {};
  MOSSE = {};
  REWIND = {};
  MOSSEPARTITA = 0;
  KEYCURR = {};
  SECONDI = 0;
  SECONDIPRECEDENTI = 0;
  TIC = false;
  FINE = false;
  BREAKPARTITA = false;
  SETUPPING = false;
  SETUPG = 0;
  FORCEENDGAME = false;
  REWINDING = false;
  PRIMAMOSSASENZALIBRERIA = 0;
  TOTLIV = 0;
  TOTMOSSE = 0;
  SITUAZIONE = {};
  VINTE = {};
  GIRATE = {};
  LM = 0;
  MM = 0;
}

}  // namespace takro
