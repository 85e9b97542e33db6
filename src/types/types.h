// The board, colours, shared records, constants and the game-wide state.
// Every module reads and writes the same board C and the same settings.
#pragma once
#include <array>
#include <cassert>
#include <cstdint>

namespace takro {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using INTEGER = std::int16_t;
using LONGINT = std::int32_t;
using BOOLEAN = bool;

// A fixed array indexed from 1, as the game numbers squares, colours and levels.
template <class T, int N>
struct Arr1 {
  T v[N]{};
  constexpr T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return v[i - 1];
  }
  constexpr const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return v[i - 1];
  }
  bool operator==(const Arr1&) const = default;
};

// A pair indexed by colour: [1] Black, [2] White.
template <class T>
using PerSide = Arr1<T, 2>;

constexpr int MAXX = 8;
constexpr int MAXY = 8;
constexpr int MAXLIV = 7;
constexpr int MAXALG = 5;
constexpr int STARTALG = 4;
constexpr int NMOSSE = 30;
constexpr int MAXMOSSE = 60;  // squares outside the centre: the longest game
constexpr int MAXAPERT = 190;
constexpr int MAXPEDAPERT = 19;
constexpr int MAXLIB = 450;
constexpr int MAXREWIND = 61;

constexpr BYTE EMPTY = 0;
constexpr BYTE BLACK = 1;
constexpr BYTE WHITE = 2;

// The 8 x 8 board, square (X, Y) at byte 8*(X-1)+(Y-1): each column is
// 8 consecutive bytes, in memory and in every file.
struct CAMPOTYPE {
  std::array<BYTE, 64> b{};
  constexpr BYTE& operator()(int x, int y) {
    assert(x >= 1 && x <= 8 && y >= 1 && y <= 8);
    return b[8 * (x - 1) + (y - 1)];
  }
  constexpr BYTE operator()(int x, int y) const {
    assert(x >= 1 && x <= 8 && y >= 1 && y <= 8);
    return b[8 * (x - 1) + (y - 1)];
  }
  bool operator==(const CAMPOTYPE&) const = default;
};
static_assert(sizeof(CAMPOTYPE) == 64);

using LIVTYPE = PerSide<BYTE>;
using COMPTYPE = PerSide<BOOLEAN>;
using BESTTYPE = PerSide<INTEGER>;

// A saved game or position: 71 bytes on disk, fields in this order.
struct SITTYPE {
  CAMPOTYPE C;
  BYTE TOCCAA = 0;
  COMPTYPE COMPUTER;
  LIVTYPE LIVELLO;
  LIVTYPE ALGORITMO;
};

// The record of the current match, for take-back and rewind.
struct REWINDTYPE {
  Arr1<CAMPOTYPE, MAXREWIND> SIT;
  Arr1<BYTE, MAXREWIND> TURN;
  Arr1<BYTE, MAXREWIND> ULTX;
  Arr1<BYTE, MAXREWIND> ULTY;
};

// Wins per computer level: [L][1] computer won, [L][2] human won.
using RECTYPE = Arr1<PerSide<WORD>, MAXLIV>;

enum LIBTYPE : BYTE { _LIB = 0, _OPEN = 1, _NOTHING = 2 };

struct POSIZENTRY {
  BYTE X = 0;
  BYTE Y = 0;
  INTEGER PTS = 0;
};

// One square of the move diagram: colour of the disc first placed there and its move number.
struct MOSSAREC {
  BYTE G = 0;
  BYTE N = 0;
};
struct MOSSETYPE {
  std::array<MOSSAREC, 64> m{};
  MOSSAREC& operator()(int x, int y) { return m[8 * (x - 1) + (y - 1)]; }
  const MOSSAREC& operator()(int x, int y) const { return m[8 * (x - 1) + (y - 1)]; }
};

struct SQUARE {
  BYTE X = 0;
  BYTE Y = 0;
};

// ---- Settings (options screen; defaults from INITOPT) ----
inline COMPTYPE COMPUTER;
inline LIVTYPE LIVELLO;
inline LIVTYPE ALGORITMO;
inline BOOLEAN TOURNAMENT = false;
inline WORD TOTTIME = 0;
inline BYTE MINTOURLEV = 0;
inline BYTE MAXTOURLEV = 0;
inline WORD LIMITE = 0;
inline WORD RANDOMINFLUENCE = 0;
inline BOOLEAN ENDCOMPLETE = false;
inline BOOLEAN SUONO = false;
inline BOOLEAN SHOWMOSSE = false;
inline BOOLEAN SHOWPUNT = false;
inline BOOLEAN JUMPON = false;
inline BOOLEAN MOUSEPRES = false;
inline WORD NPARTITE = 0;

// ---- Game state ----
inline CAMPOTYPE C;
inline BYTE TOT = 0;
inline BYTE ULTX = 0;
inline BYTE ULTY = 0;
inline INTEGER ULTIMOVALORE = 0;
inline BOOLEAN LIBRERIA = false;
inline BOOLEAN ISOPENING = false;
inline BOOLEAN ENDGAME = false;
inline BYTE GIOCATORE = 0;
inline PerSide<WORD> TEMPI;
inline PerSide<CAMPOTYPE> OLDC;
inline MOSSETYPE MOSSE;
inline REWINDTYPE REWIND;
inline BYTE MOSSEPARTITA = 0;
inline PerSide<BYTE> KEYCURR;  // [1] = X, [2] = Y
inline WORD SECONDI = 0;
inline WORD SECONDIPRECEDENTI = 0;
inline BOOLEAN TIC = false;
inline BOOLEAN FINE = false;
inline BOOLEAN BREAKPARTITA = false;
inline BOOLEAN SETUPPING = false;
inline BYTE SETUPG = 0;
inline BOOLEAN FORCEENDGAME = false;
inline BOOLEAN REWINDING = false;
inline BYTE PRIMAMOSSASENZALIBRERIA = 0;
inline LONGINT TOTLIV = 0;
inline BYTE TOTMOSSE = 0;
inline RECTYPE SITUAZIONE;
inline PerSide<BYTE> VINTE;
inline PerSide<WORD> GIRATE;
inline WORD LM = 0;
inline LONGINT MM = 0;

// Puts every global of this header back to its program-start value (all zero).
void ResetSharedState();

}  // namespace takro
