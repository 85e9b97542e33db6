#include <array>

#include "book/book.h"
#include "platform/console.h"

namespace takro {
namespace {

// Each table is one headerless block: entries back to back, fields packed in
// the order below. Decoding field by field keeps the layout independent of how
// the compiler lays out the records in memory.
constexpr int OFS_C = 0;
constexpr int OFS_APE_X = 64;
constexpr int OFS_APE_Y = 69;
constexpr int OFS_APE_QRISP = 74;
constexpr int OFS_APE_QPEDINE = 75;
constexpr int OFS_LIB_X = 64;
constexpr int OFS_LIB_Y = 65;
constexpr int OFS_LIB_QPEDINE = 66;

// Shared buffers: the program holds one block of each file at a time, and
// nothing this size goes on the stack.
std::array<BYTE, APE_FILE_SIZE> apeBlock;
std::array<BYTE, LIB_FILE_SIZE> libBlock;

// A file is usable only when it holds the whole block; a shorter one counts
// as missing, so a cut-off file never yields half-filled entries.
template <std::size_t N>
bool readWholeBlock(const char* name, std::array<BYTE, N>& block) {
  auto got = plat::ReadFileStart(name, block.data(), N);
  return got && *got == N;
}

void decodeBoard(const BYTE* p, CAMPOTYPE& board) {
  for (int i = 0; i < 64; ++i) board.b[i] = p[OFS_C + i];
}

void encodeBoard(const CAMPOTYPE& board, BYTE* p) {
  for (int i = 0; i < 64; ++i) p[OFS_C + i] = board.b[i];
}

}  // namespace

void INITAPERT() {
  for (int W = 1; W <= MAXAPERT; ++W) AP[W] = APERTURATYPE{};
  QUANTEAPERTURE = 0;
  if (readWholeBlock(APE_FILE_NAME, apeBlock)) {
    for (int W = 1; W <= MAXAPERT; ++W) {
      const BYTE* p = apeBlock.data() + APE_ENTRY_SIZE * (W - 1);
      APERTURATYPE& E = AP[W];
      decodeBoard(p, E.C);
      for (int N = 1; N <= 5; ++N) {
        E.X[N] = p[OFS_APE_X + N - 1];
        E.Y[N] = p[OFS_APE_Y + N - 1];
      }
      E.QRISP = p[OFS_APE_QRISP];
      E.QPEDINE = p[OFS_APE_QPEDINE];
    }
    // Counted over every entry, not only up to the first empty one.
    for (int W = 1; W <= MAXAPERT; ++W)
      if (AP[W].QPEDINE != 0) ++QUANTEAPERTURE;
  } else {
    plat::Write("File delle aperture NON trovato!");
    plat::WriteLn();
  }
  INITLIB();
}

void INITLIB() {
  for (int W = 1; W <= MAXLIB; ++W) LIB[W] = LIBRERIATYPE{};
  QUANTELIB = 0;
  if (!readWholeBlock(LIB_FILE_NAME, libBlock)) return;
  for (int W = 1; W <= MAXLIB; ++W) {
    const BYTE* p = libBlock.data() + LIB_ENTRY_SIZE * (W - 1);
    LIBRERIATYPE& E = LIB[W];
    decodeBoard(p, E.C);
    E.X = p[OFS_LIB_X];
    E.Y = p[OFS_LIB_Y];
    E.QPEDINE = p[OFS_LIB_QPEDINE];
  }
  for (int W = 1; W <= MAXLIB; ++W)
    if (LIB[W].QPEDINE != 0) ++QUANTELIB;
}

plat::WriteResult SAVELIB() {
  for (int W = 1; W <= MAXLIB; ++W) {
    BYTE* p = libBlock.data() + LIB_ENTRY_SIZE * (W - 1);
    const LIBRERIATYPE& E = LIB[W];
    encodeBoard(E.C, p);
    p[OFS_LIB_X] = E.X;
    p[OFS_LIB_Y] = E.Y;
    p[OFS_LIB_QPEDINE] = E.QPEDINE;
  }
  return plat::WriteFileReplace(LIB_FILE_NAME, libBlock.data(), libBlock.size());
}

}  // namespace takro
