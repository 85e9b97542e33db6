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

// ---- State a new run starts from ----
// A run of the game (the program, a test, a fuzz input, a soak run) must find its
// state as the program starts. Each group of such state, here and in the modules,
// is declared as a RunState, which puts itself on the list that ResetSharedState
// walks: a new global in a group is reset with it, and a new group with the rest.
// Tables filled once at start-up and never changed after (the evaluators' and the
// search's) are no run state: every run fills them again before it plays.
class RunStateBase {
 public:
  // Puts the group back to its program-start value.
  virtual void Restart() = 0;
  RunStateBase(const RunStateBase&) = delete;
  RunStateBase& operator=(const RunStateBase&) = delete;

 protected:
  RunStateBase() noexcept;
  ~RunStateBase() = default;

 private:
  friend void ResetSharedState();
  RunStateBase* next_ = nullptr;
};

// A group of globals that starts at T{}, as every global starts at program start.
template <class T>
class RunState final : public RunStateBase {
 public:
  T v{};
  void Restart() override { v = T{}; }
};

// Puts every run-state group of the program back to its program-start value.
void ResetSharedState();

// ---- Settings (options screen; defaults from INITOPT) ----
struct SETTINGSTYPE {
  COMPTYPE COMPUTER;
  LIVTYPE LIVELLO;
  LIVTYPE ALGORITMO;
  BOOLEAN TOURNAMENT = false;
  WORD TOTTIME = 0;
  BYTE MINTOURLEV = 0;
  BYTE MAXTOURLEV = 0;
  WORD LIMITE = 0;
  WORD RANDOMINFLUENCE = 0;
  BOOLEAN ENDCOMPLETE = false;
  BOOLEAN SUONO = false;
  BOOLEAN SHOWMOSSE = false;
  BOOLEAN SHOWPUNT = false;
  BOOLEAN JUMPON = false;
  BOOLEAN MOUSEPRES = false;
  WORD NPARTITE = 0;
};
inline RunState<SETTINGSTYPE> SETTINGS;
inline constexpr COMPTYPE& COMPUTER = SETTINGS.v.COMPUTER;
inline constexpr LIVTYPE& LIVELLO = SETTINGS.v.LIVELLO;
inline constexpr LIVTYPE& ALGORITMO = SETTINGS.v.ALGORITMO;
inline constexpr BOOLEAN& TOURNAMENT = SETTINGS.v.TOURNAMENT;
inline constexpr WORD& TOTTIME = SETTINGS.v.TOTTIME;
inline constexpr BYTE& MINTOURLEV = SETTINGS.v.MINTOURLEV;
inline constexpr BYTE& MAXTOURLEV = SETTINGS.v.MAXTOURLEV;
inline constexpr WORD& LIMITE = SETTINGS.v.LIMITE;
inline constexpr WORD& RANDOMINFLUENCE = SETTINGS.v.RANDOMINFLUENCE;
inline constexpr BOOLEAN& ENDCOMPLETE = SETTINGS.v.ENDCOMPLETE;
inline constexpr BOOLEAN& SUONO = SETTINGS.v.SUONO;
inline constexpr BOOLEAN& SHOWMOSSE = SETTINGS.v.SHOWMOSSE;
inline constexpr BOOLEAN& SHOWPUNT = SETTINGS.v.SHOWPUNT;
inline constexpr BOOLEAN& JUMPON = SETTINGS.v.JUMPON;
inline constexpr BOOLEAN& MOUSEPRES = SETTINGS.v.MOUSEPRES;
inline constexpr WORD& NPARTITE = SETTINGS.v.NPARTITE;

// ---- Game state ----
struct GAMESTATETYPE {
  CAMPOTYPE C;
  BYTE TOT = 0;
  BYTE ULTX = 0;
  BYTE ULTY = 0;
  INTEGER ULTIMOVALORE = 0;
  BOOLEAN LIBRERIA = false;
  BOOLEAN ISOPENING = false;
  BOOLEAN ENDGAME = false;
  BYTE GIOCATORE = 0;
  PerSide<WORD> TEMPI;
  PerSide<CAMPOTYPE> OLDC;
  MOSSETYPE MOSSE;
  REWINDTYPE REWIND;
  BYTE MOSSEPARTITA = 0;
  PerSide<BYTE> KEYCURR;  // [1] = X, [2] = Y
  WORD SECONDI = 0;
  WORD SECONDIPRECEDENTI = 0;
  BOOLEAN TIC = false;
  BOOLEAN BREAKPARTITA = false;
  BOOLEAN SETUPPING = false;
  BYTE SETUPG = 0;
  BOOLEAN FORCEENDGAME = false;
  BOOLEAN REWINDING = false;
  BYTE PRIMAMOSSASENZALIBRERIA = 0;
  LONGINT TOTLIV = 0;
  BYTE TOTMOSSE = 0;
  RECTYPE SITUAZIONE;
  PerSide<BYTE> VINTE;
  PerSide<WORD> GIRATE;
  WORD LM = 0;
  LONGINT MM = 0;
};
inline RunState<GAMESTATETYPE> GAMESTATE;
inline constexpr CAMPOTYPE& C = GAMESTATE.v.C;
inline constexpr BYTE& TOT = GAMESTATE.v.TOT;
inline constexpr BYTE& ULTX = GAMESTATE.v.ULTX;
inline constexpr BYTE& ULTY = GAMESTATE.v.ULTY;
inline constexpr INTEGER& ULTIMOVALORE = GAMESTATE.v.ULTIMOVALORE;
inline constexpr BOOLEAN& LIBRERIA = GAMESTATE.v.LIBRERIA;
inline constexpr BOOLEAN& ISOPENING = GAMESTATE.v.ISOPENING;
inline constexpr BOOLEAN& ENDGAME = GAMESTATE.v.ENDGAME;
inline constexpr BYTE& GIOCATORE = GAMESTATE.v.GIOCATORE;
inline constexpr PerSide<WORD>& TEMPI = GAMESTATE.v.TEMPI;
inline constexpr PerSide<CAMPOTYPE>& OLDC = GAMESTATE.v.OLDC;
inline constexpr MOSSETYPE& MOSSE = GAMESTATE.v.MOSSE;
inline constexpr REWINDTYPE& REWIND = GAMESTATE.v.REWIND;
inline constexpr BYTE& MOSSEPARTITA = GAMESTATE.v.MOSSEPARTITA;
inline constexpr PerSide<BYTE>& KEYCURR = GAMESTATE.v.KEYCURR;
inline constexpr WORD& SECONDI = GAMESTATE.v.SECONDI;
inline constexpr WORD& SECONDIPRECEDENTI = GAMESTATE.v.SECONDIPRECEDENTI;
inline constexpr BOOLEAN& TIC = GAMESTATE.v.TIC;
inline constexpr BOOLEAN& BREAKPARTITA = GAMESTATE.v.BREAKPARTITA;
inline constexpr BOOLEAN& SETUPPING = GAMESTATE.v.SETUPPING;
inline constexpr BYTE& SETUPG = GAMESTATE.v.SETUPG;
inline constexpr BOOLEAN& FORCEENDGAME = GAMESTATE.v.FORCEENDGAME;
inline constexpr BOOLEAN& REWINDING = GAMESTATE.v.REWINDING;
inline constexpr BYTE& PRIMAMOSSASENZALIBRERIA = GAMESTATE.v.PRIMAMOSSASENZALIBRERIA;
inline constexpr LONGINT& TOTLIV = GAMESTATE.v.TOTLIV;
inline constexpr BYTE& TOTMOSSE = GAMESTATE.v.TOTMOSSE;
inline constexpr RECTYPE& SITUAZIONE = GAMESTATE.v.SITUAZIONE;
inline constexpr PerSide<BYTE>& VINTE = GAMESTATE.v.VINTE;
inline constexpr PerSide<WORD>& GIRATE = GAMESTATE.v.GIRATE;
inline constexpr WORD& LM = GAMESTATE.v.LM;
inline constexpr LONGINT& MM = GAMESTATE.v.MM;

}  // namespace takro
