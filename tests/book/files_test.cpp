#include <gtest/gtest.h>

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

TEST_F(BookFilesTest, MissingOrShortFilesLeaveEmptyTables) {
  struct Case {
    const char* name;
    std::optional<std::size_t> apeSize, libSize;  // nothing = no file
    bool message;
  } cases[] = {
      {"no files", std::nullopt, std::nullopt, true},
      {"no opening file", std::nullopt, LIB_FILE_SIZE, true},
      {"opening file one byte short", APE_FILE_SIZE - 1, LIB_FILE_SIZE, true},
      {"empty opening file", 0, LIB_FILE_SIZE, true},
      {"library file one byte short", APE_FILE_SIZE, LIB_FILE_SIZE - 1, false},
      {"no library file", APE_FILE_SIZE, std::nullopt, false},
  };
  for (const Case& c : cases) {
    std::remove(APE_FILE_NAME);
    std::remove(LIB_FILE_NAME);
    // Every entry of a present file is occupied, so a load that kept any part shows in a count.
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
    AP[1].QPEDINE = 5;
    LIB[1].QPEDINE = 5;
    QUANTEAPERTURE = QUANTELIB = 1;
    tb.plain.clear();

    INITAPERT();
    EXPECT_EQ(tb.plain, c.message ? "File delle aperture NON trovato!\n" : "") << c.name;
    EXPECT_EQ(QUANTEAPERTURE, c.apeSize == std::optional<std::size_t>(APE_FILE_SIZE) ? MAXAPERT : 0)
        << c.name;
    EXPECT_EQ(QUANTELIB, c.libSize == std::optional<std::size_t>(LIB_FILE_SIZE) ? MAXLIB : 0) << c.name;
    if (!c.apeSize || *c.apeSize != APE_FILE_SIZE) {
      EXPECT_EQ(AP[1].QPEDINE, 0) << c.name;
    }
    if (!c.libSize || *c.libSize != LIB_FILE_SIZE) {
      EXPECT_EQ(LIB[1].QPEDINE, 0) << c.name;
    }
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
