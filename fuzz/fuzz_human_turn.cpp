// A person playing the computer with any keys and clicks: moves on any square,
// hints, take-backs, rewinds, saving and loading, swapping sides and breaking
// matches off, in any order. Whatever is pressed, every sound of a disc being set
// down finds a legal board whose disc count is TOT, and the match state stays in
// range. A run ends when the keys run out.
//
// Input: byte 0 picks the computer's level (1 or 2) and algorithm, the legal-move
// marks and whether the keyboard cursor starts placed; every further
// byte is one action: below 128 a click on a square, from 128 a key.
#include <cstddef>
#include <cstdint>

#include "comp/comp.h"
#include "funzs/funzs.h"
#include "harness.h"
#include "play/play.h"
#include "screen/geometry.h"
#include "setup/setup.h"

using namespace takro;

namespace {

void CheckSettled(const char* when) {
  (void)when;
  fuzzh::Check(fuzzh::BoardValid(C), "square other than 0, 1, 2");
  fuzzh::Check(TOT == CONTATOT(C), "TOT differs from the discs on the board");
  fuzzh::Check(G == BLACK || G == WHITE, "side to move not 1 or 2");
  fuzzh::Check(MOSSEPARTITA <= MAXREWIND, "match record beyond its 61 entries");
  for (int n = 1; n <= MOSSEPARTITA; ++n) fuzzh::Check(fuzzh::BoardValid(REWIND.SIT[n]), "recorded board");
  for (int s = 1; s <= 2; ++s) {
    fuzzh::Check(LIVELLO[s] >= 1 && LIVELLO[s] <= MAXLIV, "level out of range");
    fuzzh::Check(ALGORITMO[s] >= 1 && ALGORITMO[s] <= MAXALG, "algorithm out of range");
    // 0 until the cursor is first placed, when the match starts on a fresh cursor.
    fuzzh::Check(KEYCURR[s] <= 8, "keyboard cursor off the board");
  }
}

// The disc is set down with a 1000 Hz tone after every turn.
class Backend : public plat::ScriptedBackend {
 public:
  void tone(unsigned hz) override {
    if (hz == 1000) CheckSettled("after a turn");
    plat::ScriptedBackend::tone(hz);
  }
  void elapse(double) override { speakerLog.clear(); }
};

void Script(Backend& tb, const std::uint8_t* p, std::size_t n) {
  static constexpr int kKeys[] = {'H', 'B', 'R', 'S', 'L', 'W', 'b', 'r', '4', '6', '8', '2',
                                  13, -75, -77, -71, -79, -72, -80, 'x', 27};
  constexpr int kCount = sizeof kKeys / sizeof kKeys[0];
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] < 128) {
      const int x = (p[i] >> 3 & 7) + 1, y = (p[i] & 7) + 1;
      const CELL c = MouseCellOf(x, y);
      tb.click(c.X, c.Y);
      continue;
    }
    const int k = kKeys[(p[i] - 128) % kCount];
    if (k < 0)
      tb.ext(static_cast<std::uint8_t>(-k));
    else
      tb.key(static_cast<std::uint8_t>(k));
    if (k == 'S' || k == 'L') tb.keys("G\r");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  if (size > 400) size = 400;  // a few matches' worth of actions
  fuzzh::EnterTempDir();
  fuzzh::RemoveFile("G.TKR");
  fuzzh::InitEngine();
  Backend tb;
  tb.idleLimit = 3000;
  plat::UseBackend(&tb);
  plat::ResetConsole();
  plat::RandSeed(data[0]);
  ResetSharedState();
  INITOPT();
  COMPUTER[1] = false;
  COMPUTER[2] = true;
  LIVELLO[1] = LIVELLO[2] = static_cast<BYTE>(1 + (data[0] & 1));
  ALGORITMO[1] = ALGORITMO[2] = static_cast<BYTE>(1 + (data[0] >> 1) % MAXALG);
  SHOWMOSSE = data[0] & 0x40;
  NPARTITE = 2;  // no printout offer: nothing but the saved game is ever written
  KEYCURR[1] = KEYCURR[2] = (data[0] & 0x80) ? 0 : 1;
  INITMOSSE();
  Script(tb, data + 1, size - 1);
  try {
    GIOCA();
  } catch (const plat::ScriptExhausted&) {
    // The keys ran out in the middle of a match: that is how most runs end.
  }
  CheckSettled("at the end");
  plat::UseBackend(nullptr);
  return 0;
}
