// The file layer: only regular files are read or written, a pipe or a device
// never makes it wait, a name that is a symbolic link stands for the file it
// leads to, and a temporary left by a save cut short is never used again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/file_kinds.h"
#include "support/tempdir.h"

namespace {

using takro::testing::MakeFifo;
using takro::testing::MakeLink;
using takro::testing::MakeSocket;
using takro::testing::PipeGuard;
using takro::testing::Snapshot;

class FilesTest : public takro::testing::TempDirTest {
 protected:
  // The test folder as it was at the start: empty.
  void Empty() {
    for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e.path());
  }
};

const std::string kRecord(71, '\x01');

// Every kind of entry a name may be: what the existence test says, whether it
// is read, and whether it may be appended to or replaced (and is left as it was
// when not). None of it may wait for a pipe's other end.
TEST_F(FilesTest, OnlyRegularFilesAreReadOrWritten) {
  struct Case {
    const char* kind;
    std::function<bool()> make;  // makes "F"
    bool exists;                 // for the existence test
    std::optional<std::size_t> read;
    const char* writeError;      // nullptr when writes go through
  } cases[] = {
      {"regular file", [] { Spit("F", kRecord + "tail"); return true; }, true, 71, nullptr},
      {"empty regular file", [] { Spit("F", ""); return true; }, true, 0, nullptr},
      {"link to a regular file", [] { Spit("real", kRecord); return MakeLink("real", "F"); }, true, 71, nullptr},
      {"missing", [] { return true; }, false, std::nullopt, nullptr},
      {"named pipe", [] { return MakeFifo("F"); }, true, std::nullopt, "not a regular file"},
      {"link to a named pipe", [] { return MakeFifo("pipe") && MakeLink("pipe", "F"); }, true, std::nullopt,
       "not a regular file"},
      {"device", [] { return MakeLink("/dev/zero", "F"); }, true, std::nullopt, "not a regular file"},
      {"terminal device", [] { return MakeLink("/dev/tty", "F"); }, true, std::nullopt, "not a regular file"},
      {"socket", [] { return MakeSocket("F"); }, true, std::nullopt, "not a regular file"},
      {"folder", [] { return ::mkdir("F", 0755) == 0; }, false, std::nullopt, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Empty();
    ASSERT_TRUE(c.make());
    const std::string before = Snapshot("F");
    PipeGuard guard(dir);
    char buf[71] = {};
    EXPECT_EQ(plat::FileExists("F"), c.exists);
    EXPECT_EQ(plat::ReadFileStart("F", buf, sizeof buf), c.read);
    plat::WriteResult appended = plat::AppendFile("F", "x");
    const std::string afterAppend = c.writeError ? "" : Slurp("F");  // never read a device to its end
    plat::WriteResult replaced = plat::WriteFileReplace("F", kRecord.data(), kRecord.size());
    EXPECT_FALSE(guard.Stop()) << "waited on a pipe";
    if (c.writeError) {
      EXPECT_FALSE(appended.ok);
      EXPECT_EQ(appended.error, c.writeError);
      EXPECT_FALSE(replaced.ok);
      EXPECT_EQ(replaced.error, c.writeError);
      EXPECT_EQ(Snapshot("F"), before) << "changed by a write that failed";
    } else {
      EXPECT_TRUE(appended.ok) << appended.error;
      EXPECT_TRUE(replaced.ok) << replaced.error;
      EXPECT_EQ(plat::ReadFileStart("F", buf, sizeof buf), std::optional<std::size_t>(71));
      EXPECT_EQ(std::string(buf, 71), kRecord);
      ASSERT_FALSE(afterAppend.empty());
      EXPECT_EQ(afterAppend.back(), 'x') << "appended at the end";
    }
  }
}

// A name that is a symbolic link is rewritten where the link leads: the link
// stays a link, the file it names gets the bytes, and the temporary goes in
// that file's own folder (nothing is left behind in either folder).
TEST_F(FilesTest, ReplacingThroughALinkRewritesTheFileItNames) {
  struct Case {
    const char* kind;
    const char* link;    // what "G.TKR" points to
    const char* target;  // the file that must get the bytes, from the test folder
    bool targetExists;
  } cases[] = {
      {"link in the same folder", "real.TKR", "real.TKR", true},
      {"link into a subfolder", "sub/real.TKR", "sub/real.TKR", true},
      {"link out of its folder and back", "../sub/real.TKR", "sub/real.TKR", true},  // from inside "links"
      {"link to a link", "second", "sub/real.TKR", true},
      {"link to a file not there yet", "sub/new.TKR", "sub/new.TKR", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Empty();
    std::filesystem::create_directories(dir / "sub");
    std::filesystem::create_directories(dir / "links");
    if (c.targetExists) Spit(c.target, "old");
    const bool fromLinks = std::string(c.link).rfind("../", 0) == 0;
    const std::string name = fromLinks ? "links/G.TKR" : "G.TKR";
    ASSERT_TRUE(MakeLink("sub/real.TKR", "second"));
    ASSERT_TRUE(MakeLink(c.link, name));

    plat::WriteResult r = plat::WriteFileReplace(name, kRecord.data(), kRecord.size());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Snapshot(name), std::string("link to ") + c.link);
    EXPECT_EQ(Slurp(c.target), kRecord);
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
      EXPECT_EQ(e.path().string().find(".tmp~"), std::string::npos) << e.path();
  }
}

TEST_F(FilesTest, LinksInACircleAreNotWrittenThrough) {
  ASSERT_TRUE(MakeLink("B", "A"));
  ASSERT_TRUE(MakeLink("A", "B"));
  plat::WriteResult r = plat::WriteFileReplace("A", kRecord.data(), kRecord.size());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(Snapshot("A"), "link to B");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A", "B"}));
}

// A save killed between writing its temporary and the rename leaves
// G.TKR.tmp~: the next save of G.TKR takes it away, whatever it has become,
// and writes its own afresh, even when that save then fails.
TEST_F(FilesTest, NextSaveRemovesAStaleTemporary) {
  struct Case {
    const char* kind;
    std::function<bool()> make;  // makes the stale "G.TKR.tmp~"
    bool saveFails;
  } cases[] = {
      {"half-written temporary", [] { Spit("G.TKR.tmp~", "half"); return true; }, false},
      {"temporary turned into a link", [] { Spit("victim", "keep"); return MakeLink("victim", "G.TKR.tmp~"); },
       false},
      {"temporary turned into a named pipe", [] { return MakeFifo("G.TKR.tmp~"); }, false},
      {"half-written temporary, and the save fails", [] { Spit("G.TKR.tmp~", "half"); return true; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Empty();
    Spit("G.TKR", "saved before");
    ASSERT_TRUE(c.make());
    if (c.saveFails)
      plat::SetWriteFaultHook([](std::string_view) -> std::optional<std::string> { return "disk full"; });
    PipeGuard guard(dir);
    plat::WriteResult r = plat::WriteFileReplace("G.TKR", kRecord.data(), kRecord.size());
    EXPECT_FALSE(guard.Stop()) << "waited on a pipe";
    plat::SetWriteFaultHook(nullptr);
    EXPECT_EQ(r.ok, !c.saveFails) << r.error;
    EXPECT_EQ(Snapshot("G.TKR"), "file: " + (c.saveFails ? std::string("saved before") : kRecord));
    EXPECT_EQ(Snapshot("G.TKR.tmp~"), "nothing");
    if (std::filesystem::exists("victim")) {
      EXPECT_EQ(Slurp("victim"), "keep");
    }
  }
}

TEST_F(FilesTest, RenameAsideNeverReplaces) {
  Spit("A", "a");
  Spit("B", "b");
  EXPECT_FALSE(plat::RenameFileAside("A", "B").ok);
  EXPECT_EQ(Slurp("A"), "a");
  EXPECT_EQ(Slurp("B"), "b");
  EXPECT_TRUE(plat::RenameFileAside("A", "C").ok);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(Slurp("C"), "a");
}

TEST_F(FilesTest, ReadFaultMakesTheFileUnreadable) {
  Spit("A", "a");
  Spit("B", "b");
  plat::SetReadFaultHook([](std::string_view name) { return name == "A"; });
  char buf[4];
  EXPECT_EQ(plat::ReadFileStart("A", buf, sizeof buf), std::nullopt);
  EXPECT_EQ(plat::ReadFileStart("B", buf, sizeof buf), std::optional<std::size_t>(1));
  EXPECT_TRUE(plat::FileExists("A")) << "the file is there all the same";
  plat::SetReadFaultHook(nullptr);
  EXPECT_EQ(plat::ReadFileStart("A", buf, sizeof buf), std::optional<std::size_t>(1));
}

}  // namespace
