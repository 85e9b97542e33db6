// Opening and library files of any content: loading them, looking positions up
// under every symmetry, and one computer move from a position the book may
// answer. A stored reply that is no legal move must never reach the board.
//
// Input: one control byte, a two-byte length of the opening file's part, then
// the bytes of both files. Control bit 0 pads each part with zeros to its whole
// block, bit 1 drops the opening file, bit 2 drops the library file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "book/book.h"
#include "comp/comp.h"
#include "funzs/funzs.h"
#include "harness.h"
#include "play/play.h"

using namespace takro;

namespace {

std::string Part(const std::uint8_t* p, std::size_t n, bool pad, std::size_t block) {
  std::string s(reinterpret_cast<const char*>(p), n);
  if (pad && s.size() < block) s.resize(block, '\0');
  return s;
}

// Looks b up and checks what comes back can be used by the caller's test.
void LookUp(const CAMPOTYPE& b) {
  BYTE x = 0, y = 0;
  C = b;
  TOT = CONTATOT(C);
  const LIBTYPE r = ISINLIB(C, x, y);
  fuzzh::Check(r == _LIB || r == _OPEN || r == _NOTHING, "lookup answer not one of the three");
  fuzzh::Check(C == b, "lookup changed the board");
}

// One computer move for side g on b, which must be a legal move.
void ComputerMoves(const CAMPOTYPE& b, BYTE g) {
  C = b;
  TOT = CONTATOT(C);
  G = g;
  ENDGAME = false;  // each position is the start of a match of its own
  if (!CISONOMOSSE(G, C)) return;
  LIVELLO[1] = LIVELLO[2] = 1;
  ALGORITMO[1] = ALGORITMO[2] = 4;
  COMPUTER[1] = COMPUTER[2] = true;
  const CAMPOTYPE before = C;
  GIOCACOMPUTER();
  fuzzh::Check(ULTX >= 1 && ULTX <= 8 && ULTY >= 1 && ULTY <= 8, "move off the board");
  fuzzh::Check(before(ULTX, ULTY) == EMPTY && ISLEGALMOSSA(ULTX, ULTY, g, before),
               "book move that is not legal was played");
  CAMPOTYPE expect = before;
  METTIPEDINA(ULTX, ULTY, g, expect);
  fuzzh::Check(C == expect && TOT == CONTATOT(C), "board after the move");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  fuzzh::EnterTempDir();
  fuzzh::InitEngine();
  const std::uint8_t ctl = data[0];
  std::size_t apeLen = static_cast<std::size_t>(data[1] | (data[2] << 8));
  const std::uint8_t* body = data + 3;
  const std::size_t n = size - 3;
  if (apeLen > n) apeLen = n;
  const bool pad = ctl & 1;
  if (ctl & 2)
    fuzzh::RemoveFile(APE_FILE_NAME);
  else
    fuzzh::PutFile(APE_FILE_NAME, Part(body, apeLen, pad, APE_FILE_SIZE));
  if (ctl & 4)
    fuzzh::RemoveFile(LIB_FILE_NAME);
  else
    fuzzh::PutFile(LIB_FILE_NAME, Part(body + apeLen, n - apeLen, pad, LIB_FILE_SIZE));

  fuzzh::FreshGame();
  INITAPERT();
  fuzzh::Check(QUANTEAPERTURE <= MAXAPERT && QUANTELIB <= MAXLIB, "counts beyond the tables");

  CAMPOTYPE start;
  INITCAMPO(start);
  LookUp(start);
  // The stored positions themselves, where they are boards the game can hold:
  // these are the lookups that find something and hand back a stored reply.
  int tried = 0;
  for (int w = 1; w <= MAXAPERT && tried < 3; ++w)
    if (AP[w].QPEDINE != 0 && fuzzh::BoardValid(AP[w].C)) {
      LookUp(AP[w].C);
      ComputerMoves(AP[w].C, static_cast<BYTE>(1 + (w & 1)));
      ++tried;
    }
  tried = 0;
  for (int w = 1; w <= MAXLIB && tried < 3; ++w)
    if (LIB[w].QPEDINE != 0 && fuzzh::BoardValid(LIB[w].C)) {
      LookUp(LIB[w].C);
      ComputerMoves(LIB[w].C, static_cast<BYTE>(1 + (w & 1)));
      ++tried;
    }
  ComputerMoves(start, BLACK);
  return 0;
}
