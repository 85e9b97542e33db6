#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "book/book.h"
#include "book_helpers.h"
#include "funzs/funzs.h"
#include "platform/console.h"
#include "platform/files.h"

namespace takro {
namespace {

using testing::AddLibrary;
using testing::AfterBlack34;
using testing::BookTest;

using Bytes = std::vector<unsigned char>;

class BookFilesTest : public BookTest {
 protected:
  void SetUp() override {
    BookTest::SetUp();
    plat::ResetConsole(false);  // the tables load before the screen is switched on
  }
};

// Entry W of an opening block: board bytes, five columns, five rows, count, discs.
void PutOpening(Bytes& f, int W, const CAMPOTYPE& b, const BYTE (&xs)[5], const BYTE (&ys)[5],
                BYTE qrisp, BYTE qpedine) {
  const std::size_t o = std::size_t(APE_ENTRY_SIZE) * (W - 1);
  for (int i = 0; i < 64; ++i) f[o + i] = b.b[i];
  for (int i = 0; i < 5; ++i) {
    f[o + 64 + i] = xs[i];
    f[o + 69 + i] = ys[i];
  }
  f[o + 74] = qrisp;
  f[o + 75] = qpedine;
}

void PutLibrary(Bytes& f, int W, const CAMPOTYPE& b, BYTE x, BYTE y, BYTE qpedine) {
  const std::size_t o = std::size_t(LIB_ENTRY_SIZE) * (W - 1);
  for (int i = 0; i < 64; ++i) f[o + i] = b.b[i];
  f[o + 64] = x;
  f[o + 65] = y;
  f[o + 66] = qpedine;
}

TEST_F(BookFilesTest, FieldsAreReadAtTheirOffsets) {
  Bytes ape(APE_FILE_SIZE, 0), lib(LIB_FILE_SIZE, 0);
  CAMPOTYPE b = AfterBlack34();
  PutOpening(ape, 1, b, {3, 5, 0, 0, 0}, {5, 3, 0, 0, 0}, 2, 5);
  CAMPOTYPE last;
  last(8, 1) = WHITE;  // byte 56
  PutOpening(ape, MAXAPERT, last, {1, 2, 3, 4, 5}, {8, 7, 6, 5, 4}, 5, 1);
  PutLibrary(lib, 1, b, 3, 5, 5);
  PutLibrary(lib, 2, b, 4, 6, 5);
  PutLibrary(lib, 3, last, 7, 2, 1);
  WriteBytes(APE_FILE_NAME, ape);
  WriteBytes(LIB_FILE_NAME, lib);

  INITAPERT();
  EXPECT_EQ(tb.plain, "") << "no message when the opening file is there";
  EXPECT_EQ(QUANTEAPERTURE, 2);
  EXPECT_EQ(QUANTELIB, 3);
  EXPECT_EQ(AP[1].C, b);
  EXPECT_EQ(AP[1].X[1], 3);
  EXPECT_EQ(AP[1].X[2], 5);
  EXPECT_EQ(AP[1].Y[1], 5);
  EXPECT_EQ(AP[1].Y[2], 3);
  EXPECT_EQ(AP[1].QRISP, 2);
  EXPECT_EQ(AP[1].QPEDINE, 5);
  EXPECT_EQ(AP[MAXAPERT].C(8, 1), WHITE);
  EXPECT_EQ(AP[MAXAPERT].C.b[56], WHITE);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(AP[MAXAPERT].X[n], n);
    EXPECT_EQ(AP[MAXAPERT].Y[n], 9 - n);
  }
  EXPECT_EQ(AP[MAXAPERT].QRISP, 5);
  EXPECT_EQ(AP[MAXAPERT].QPEDINE, 1);
  EXPECT_EQ(LIB[2].C, b);
  EXPECT_EQ(LIB[2].X, 4);
  EXPECT_EQ(LIB[2].Y, 6);
  EXPECT_EQ(LIB[2].QPEDINE, 5);
  EXPECT_EQ(LIB[3].C, last);
  EXPECT_EQ(LIB[3].X, 7);
  EXPECT_EQ(LIB[3].Y, 2);
  EXPECT_EQ(LIB[3].QPEDINE, 1);
}

// A cut-off file gives the whole entries before the cut, as far as it came;
// only a file that gives no entry at all leaves its table empty (and only the
// opening file has a message for it).
TEST_F(BookFilesTest, MissingOrShortFilesGiveTheirWholeEntries) {
  struct Case {
    const char* name;
    std::optional<std::size_t> apeSize, libSize;  // nothing = no file
    bool message;
    int openings, entries;  // loaded
  } cases[] = {
      {"no files", std::nullopt, std::nullopt, true, 0, 0},
      {"no opening file", std::nullopt, LIB_FILE_SIZE, true, 0, MAXLIB},
      {"opening file one byte short", APE_FILE_SIZE - 1, LIB_FILE_SIZE, false, MAXAPERT - 1, MAXLIB},
      {"opening file of one entry and a half", APE_ENTRY_SIZE + APE_ENTRY_SIZE / 2, LIB_FILE_SIZE, false, 1,
       MAXLIB},
      {"opening file shorter than an entry", APE_ENTRY_SIZE - 1, LIB_FILE_SIZE, true, 0, MAXLIB},
      {"empty opening file", 0, LIB_FILE_SIZE, true, 0, MAXLIB},
      {"library file one byte short", APE_FILE_SIZE, LIB_FILE_SIZE - 1, false, MAXAPERT, MAXLIB - 1},
      {"library file of 377 entries and a byte", APE_FILE_SIZE, 377 * LIB_ENTRY_SIZE + 1, false, MAXAPERT, 377},
      {"library file shorter than an entry", APE_FILE_SIZE, LIB_ENTRY_SIZE - 1, false, MAXAPERT, 0},
      {"no library file", APE_FILE_SIZE, std::nullopt, false, MAXAPERT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(APE_FILE_NAME);
    std::remove(LIB_FILE_NAME);
    // Every entry of a present file is occupied, so each entry kept shows in a count.
    if (c.apeSize) {
      Bytes ape(APE_FILE_SIZE, 0);
      for (int W = 1; W <= MAXAPERT; ++W) PutOpening(ape, W, AfterBlack34(), {3}, {5}, 1, 5);
      ape.resize(*c.apeSize);
      WriteBytes(APE_FILE_NAME, ape);
    }
    if (c.libSize) {
      Bytes lib(LIB_FILE_SIZE, 0);
      for (int W = 1; W <= MAXLIB; ++W) PutLibrary(lib, W, AfterBlack34(), 3, 5, 5);
      lib.resize(*c.libSize);
      WriteBytes(LIB_FILE_NAME, lib);
    }
    // Leftovers of an earlier load must go too.
    AP[1].QPEDINE = AP[MAXAPERT].QPEDINE = 5;
    LIB[1].QPEDINE = LIB[MAXLIB].QPEDINE = 5;
    QUANTEAPERTURE = QUANTELIB = 1;
    LIBUNREAD = true;
    tb.plain.clear();

    INITAPERT();
    EXPECT_EQ(tb.plain, c.message ? "File delle aperture NON trovato!\n" : "");
    EXPECT_EQ(QUANTEAPERTURE, c.openings);
    EXPECT_EQ(QUANTELIB, c.entries);
    EXPECT_FALSE(LIBUNREAD) << "a library file that was read, or none, is not kept aside";
    for (int W = 1; W <= MAXAPERT; ++W)
      ASSERT_EQ(AP[W].QPEDINE, W <= c.openings ? 5 : 0) << "opening " << W;
    for (int W = 1; W <= MAXLIB; ++W) ASSERT_EQ(LIB[W].QPEDINE, W <= c.entries ? 5 : 0) << "entry " << W;
    if (c.openings > 0) {
      EXPECT_EQ(AP[c.openings].C, AfterBlack34());
      EXPECT_EQ(AP[c.openings].X[1], 3);
    }
    if (c.entries > 0) {
      EXPECT_EQ(LIB[c.entries].C, AfterBlack34());
      EXPECT_EQ(LIB[c.entries].Y, 5);
    }
  }
}

// A library file cut one byte short of 377 entries: the next save writes the
// 376 whole entries read and the new one, not the new one alone.
TEST_F(BookFilesTest, ShortLibraryKeepsItsEntriesThroughTheNextSave) {
  Bytes lib(LIB_FILE_SIZE, 0);
  for (int W = 1; W <= 377; ++W) PutLibrary(lib, W, AfterBlack34(), 3, 5, 5);
  lib.resize(377 * LIB_ENTRY_SIZE - 1);
  WriteBytes(LIB_FILE_NAME, lib);
  INITLIB();
  ASSERT_EQ(QUANTELIB, 376);
  EXPECT_FALSE(LIBUNREAD);
  CAMPOTYPE start;
  start(4, 4) = start(5, 5) = WHITE;
  start(4, 5) = start(5, 4) = BLACK;
  AddLibrary(start, 4, 3);
  ASSERT_TRUE(SAVELIB().ok);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{LIB_FILE_NAME}) << "nothing kept aside from a file that was read";
  LIB = {};
  INITLIB();
  EXPECT_EQ(QUANTELIB, 377);
  EXPECT_EQ(LIB[1].C, AfterBlack34());
  EXPECT_EQ(LIB[376].C, AfterBlack34());
  EXPECT_EQ(LIB[377].C, start);
  EXPECT_EQ(LIB[377].X, 4);
}

// A library file with empty entries between full ones (written by hand, or by
// another program): every entry is found in play, and one added and saved
// takes a free place, never a full entry's.
TEST_F(BookFilesTest, EmptyEntriesBeforeFullOnesCostNoEntry) {
  // Position N: N Black discs along the top row, so that each has its own count.
  auto position = [](int n) {
    CAMPOTYPE b;
    for (int x = 1; x <= n; ++x) b(x, 1) = BLACK;
    return b;
  };
  const int places[] = {1, 3, 5, MAXLIB};  // where positions 1 to 4 are in the file
  Bytes lib(LIB_FILE_SIZE, 0);
  for (int n = 1; n <= 4; ++n) PutLibrary(lib, places[n - 1], position(n), BYTE(n), 8, BYTE(n));
  WriteBytes(LIB_FILE_NAME, lib);
  INITLIB();
  EXPECT_EQ(QUANTELIB, 4);
  AddLibrary(position(5), 5, 8);
  ASSERT_TRUE(SAVELIB().ok);
  LIB = {};
  INITLIB();
  EXPECT_EQ(QUANTELIB, 5);
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    TOT = static_cast<BYTE>(n);
    BYTE X = 0, Y = 0;
    EXPECT_EQ(ISINLIB(position(n), X, Y), _LIB);
    EXPECT_EQ(X, n);
    EXPECT_EQ(Y, 8);
  }
}

TEST_F(BookFilesTest, MessageIsWrittenAtTheCursorOnTheScreen) {
  plat::ResetConsole(true);
  plat::GotoXY(3, 7);
  INITAPERT();
  EXPECT_EQ(Text(3, 7, 32), "File delle aperture NON trovato!");
  EXPECT_EQ(plat::WhereX(), 1);
  EXPECT_EQ(plat::WhereY(), 8);
}

TEST_F(BookFilesTest, OnlyEntriesUpToTheCountAreSearched) {
  Bytes ape(APE_FILE_SIZE, 0);
  PutOpening(ape, 2, AfterBlack34(), {3}, {5}, 1, 5);
  WriteBytes(APE_FILE_NAME, ape);
  INITAPERT();
  EXPECT_EQ(QUANTEAPERTURE, 1);
  TOT = 5;
  BYTE X = 0, Y = 0;
  EXPECT_EQ(ISINLIB(AfterBlack34(), X, Y), _NOTHING);
}

TEST_F(BookFilesTest, SavingAnEmptyLibraryWritesZeroBytes) {
  ASSERT_TRUE(SAVELIB().ok);
  EXPECT_EQ(ReadBytes(LIB_FILE_NAME), Bytes(LIB_FILE_SIZE, 0));
}

TEST_F(BookFilesTest, SaveAndReloadKeepTheFileAndTheTable) {
  // A file with every byte of every field distinct: a field read or written at
  // the wrong offset changes the bytes that come back.
  Bytes lib(LIB_FILE_SIZE, 0);
  for (int W = 1; W <= 4; ++W)
    for (int i = 0; i < LIB_ENTRY_SIZE; ++i)
      lib[std::size_t(LIB_ENTRY_SIZE) * (W - 1) + i] = static_cast<unsigned char>(W * 50 + i);
  WriteBytes(LIB_FILE_NAME, lib);
  INITLIB();
  ASSERT_EQ(QUANTELIB, 4);
  const LIBRERIETYPE loaded = LIB;
  EXPECT_EQ(LIB[2].X, 100 + 64);
  EXPECT_EQ(LIB[2].Y, 100 + 65);
  EXPECT_EQ(LIB[2].QPEDINE, 100 + 66);

  ASSERT_TRUE(SAVELIB().ok);
  EXPECT_EQ(ReadBytes(LIB_FILE_NAME), lib);
  LIB = {};
  QUANTELIB = 0;
  INITLIB();
  EXPECT_EQ(QUANTELIB, 4);
  for (int W = 1; W <= MAXLIB; ++W) {
    EXPECT_EQ(LIB[W].C, loaded[W].C) << W;
    EXPECT_EQ(LIB[W].X, loaded[W].X) << W;
    EXPECT_EQ(LIB[W].Y, loaded[W].Y) << W;
    EXPECT_EQ(LIB[W].QPEDINE, loaded[W].QPEDINE) << W;
  }
}

TEST_F(BookFilesTest, FailedSaveIsReportedAndKeepsTheOldFile) {
  Bytes old(LIB_FILE_SIZE, 0);
  PutLibrary(old, 1, AfterBlack34(), 3, 5, 5);
  WriteBytes(LIB_FILE_NAME, old);
  AddLibrary(AfterBlack34(), 4, 6);
  AddLibrary(AfterBlack34(), 6, 4);
  plat::SetWriteFaultHook([](std::string_view name) -> std::optional<std::string> {
    if (name == LIB_FILE_NAME) return "disk full";
    return std::nullopt;
  });
  plat::WriteResult r = SAVELIB();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "disk full");
  EXPECT_EQ(ReadBytes(LIB_FILE_NAME), old);
}

}  // namespace
}  // namespace takro
