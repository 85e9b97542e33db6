#include <array>
#include <optional>
#include <string>

#include "book/book.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/game_folder.h"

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

// How many whole entries of entrySize bytes the file gave, as far as it came:
// a cut-off file keeps the entries before the cut, never half an entry. A file
// the game's folder lacks is read as shipped with the program, where there is one.
// Nothing when the file could not be read at all (missing, unreadable, no
// regular file).
template <std::size_t N>
std::optional<int> readEntries(const char* name, std::array<BYTE, N>& block, int entrySize) {
  auto got = plat::ReadFileOrShipped(name, block.data(), N);
  if (!got) return std::nullopt;
  return static_cast<int>(*got / static_cast<std::size_t>(entrySize));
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
  const int whole = readEntries(APE_FILE_NAME, apeBlock, APE_ENTRY_SIZE).value_or(0);
  if (whole > 0) {
    for (int W = 1; W <= whole; ++W) {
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
  const std::optional<int> whole = readEntries(LIB_FILE_NAME, libBlock, LIB_ENTRY_SIZE);
  LIBUNREAD = !whole && plat::FileExists(LIB_FILE_NAME);
  if (!whole) return;
  // The lookup searches entries 1 to QUANTELIB and additions go after them:
  // an empty entry between full ones (a file made elsewhere) would hide the
  // entries after it and have the next addition written over one of them. The
  // full entries are taken in their order and close up.
  for (int W = 1; W <= *whole; ++W) {
    const BYTE* p = libBlock.data() + LIB_ENTRY_SIZE * (W - 1);
    if (p[OFS_LIB_QPEDINE] == 0) continue;
    LIBRERIATYPE& E = LIB[++QUANTELIB];
    decodeBoard(p, E.C);
    E.X = p[OFS_LIB_X];
    E.Y = p[OFS_LIB_Y];
    E.QPEDINE = p[OFS_LIB_QPEDINE];
  }
}

plat::WriteResult SAVELIB() {
  // None of the old file was read, so none of it is in the table: it is kept
  // under another name rather than written over.
  if (LIBUNREAD) {
    if (plat::FileExists(LIB_FILE_NAME)) {
      plat::WriteResult kept = plat::RenameFileAside(LIB_FILE_NAME, LIB_BACKUP_NAME);
      if (!kept.ok) return {false, std::string("old file unreadable, ") + LIB_BACKUP_NAME + ": " + kept.error};
    }
    LIBUNREAD = false;
  }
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
