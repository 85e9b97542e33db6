// The file layer: only regular files are read or written, a pipe or a device
// never makes it wait, a name that is a symbolic link stands for the file it
// leads to, a temporary left by a save cut short is never used again, and two
// copies of the program saving into one folder never undo each other's saves.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <optional>
#include <string>
#include <thread>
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

// A save of an earlier version killed between writing its temporary and the
// rename leaves G.TKR.tmp~: the next save of G.TKR takes it away, whatever it
// has become, even when that save then fails. A folder of that name that holds
// something is no leftover of a save: it is left as it is, and the save goes on.
TEST_F(FilesTest, NextSaveRemovesAStaleTemporary) {
  struct Case {
    const char* kind;
    std::function<bool()> make;  // makes the stale "G.TKR.tmp~"
    bool saveFails;
    const char* left;  // what is then under that name
  } cases[] = {
      {"half-written temporary", [] { Spit("G.TKR.tmp~", "half"); return true; }, false, "nothing"},
      {"temporary turned into a link", [] { Spit("victim", "keep"); return MakeLink("victim", "G.TKR.tmp~"); },
       false, "nothing"},
      {"temporary turned into a named pipe", [] { return MakeFifo("G.TKR.tmp~"); }, false, "nothing"},
      {"half-written temporary, and the save fails", [] { Spit("G.TKR.tmp~", "half"); return true; }, true,
       "nothing"},
      {"empty folder", [] { return ::mkdir("G.TKR.tmp~", 0755) == 0; }, false, "nothing"},
      {"folder with a file in it",
       [] { return ::mkdir("G.TKR.tmp~", 0755) == 0 && (Spit("G.TKR.tmp~/inside", "keep"), true); }, false,
       "folder"},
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
    EXPECT_EQ(Snapshot("G.TKR.tmp~"), c.left);
    if (std::filesystem::exists("victim")) {
      EXPECT_EQ(Slurp("victim"), "keep");
    }
    if (std::string(c.left) == "folder") {
      EXPECT_EQ(Slurp("G.TKR.tmp~/inside"), "keep");
    }
  }
}

// A backend whose first settling of a written file holds that save up until
// the test lets it go on, or ends the process there as a copy killed in mid-save.
class HeldBackend : public plat::ScriptedBackend {
 public:
  enum Mode { Hold, Die } mode = Hold;
  std::atomic<bool> reached{false}, letGo{false};
  std::optional<std::string> settleFile(const std::string&) override {
    if (used_.exchange(true)) return std::nullopt;
    if (mode == Die) ::_exit(0);
    reached = true;
    while (!letGo) std::this_thread::yield();
    return std::nullopt;
  }

 private:
  std::atomic<bool> used_{false};
};

// The names in the folder that are not the file saved: scratch files left behind.
std::vector<std::string> Leftovers(const std::vector<std::string>& names, const std::string& file) {
  std::vector<std::string> left;
  for (const std::string& n : names)
    if (n != file) left.push_back(n);
  return left;
}

// Another copy of the program saving the same file while this one is in the
// middle of its save: each save ends as it should (the last to finish is the
// file on disk), and neither takes the other's temporary.
TEST_F(FilesTest, ASaveInProgressKeepsItsTemporary) {
  HeldBackend held;
  plat::UseBackend(&held);
  const std::string first(71, '1'), second(71, '2');
  plat::WriteResult firstSave;
  std::thread t([&] { firstSave = plat::WriteFileReplace("G.TKR", first.data(), first.size()); });
  while (!held.reached) std::this_thread::yield();
  plat::WriteResult secondSave = plat::WriteFileReplace("G.TKR", second.data(), second.size());
  held.letGo = true;
  t.join();
  plat::UseBackend(&tb);
  EXPECT_TRUE(secondSave.ok) << secondSave.error;
  EXPECT_TRUE(firstSave.ok) << firstSave.error;
  EXPECT_EQ(Slurp("G.TKR"), first) << "the save that finished last";
  EXPECT_EQ(Entries(), std::vector<std::string>{"G.TKR"});
}

// A copy killed after writing its temporary, before the rename, leaves it
// behind; the next save of that file takes it away. Another file's save leaves
// it, and names that merely look alike are never touched.
TEST_F(FilesTest, TemporaryOfAKilledSaveGoesWithTheNextSave) {
  const std::vector<std::string> lookalikes = {"G.TKR~", "G.TKR.bak", "XG.TKR.tmp~",
                                               "G.TKR.tmp~.keep", "G.TKRX.tmp~"};
  for (const std::string& n : lookalikes) Spit(n, "keep");
  Spit("G.TKR", "saved before");
  const std::vector<std::string> before = Entries();
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HeldBackend dying;
    dying.mode = HeldBackend::Die;
    plat::UseBackend(&dying);
    plat::WriteFileReplace("G.TKR", kRecord.data(), kRecord.size());
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy did not die in mid-save";
  std::vector<std::string> killed = Entries();
  ASSERT_EQ(killed.size(), before.size() + 1) << "no temporary left by the killed save";
  EXPECT_EQ(Slurp("G.TKR"), "saved before");

  ASSERT_TRUE(plat::WriteFileReplace("H.TKR", kRecord.data(), kRecord.size()).ok);
  std::remove("H.TKR");
  EXPECT_EQ(Entries(), killed) << "another file's save took the temporary";

  plat::WriteResult r = plat::WriteFileReplace("G.TKR", kRecord.data(), kRecord.size());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Entries(), before);
  for (const std::string& n : lookalikes) EXPECT_EQ(Slurp(n), "keep") << n;
}

// Two copies saving one file over and over at the same moments: every save
// reports what happened to it (here: success), the file is always one copy's
// record whole, and no temporary is left behind.
TEST_F(FilesTest, TwoCopiesSavingOneFileAtOnce) {
  constexpr int kRounds = 300;
  const std::string records[2] = {std::string(71, 'a'), std::string(71, 'b')};
  std::barrier together(2);
  int failedRounds = 0, wrongFiles = 0, leftRounds = 0;
  std::string lastError;
  plat::WriteResult saved[2];
  std::thread other([&] {
    for (int round = 0; round < kRounds; ++round) {
      together.arrive_and_wait();
      saved[1] = plat::WriteFileReplace("G.TKR", records[1].data(), records[1].size());
      together.arrive_and_wait();
      together.arrive_and_wait();  // the round checked
    }
  });
  for (int round = 0; round < kRounds; ++round) {
    together.arrive_and_wait();
    saved[0] = plat::WriteFileReplace("G.TKR", records[0].data(), records[0].size());
    together.arrive_and_wait();
    for (const plat::WriteResult& r : saved)
      if (!r.ok) lastError = r.error;
    if (!saved[0].ok || !saved[1].ok) ++failedRounds;
    const std::string now = Slurp("G.TKR");
    if (now != records[0] && now != records[1]) ++wrongFiles;
    if (!Leftovers(Entries(), "G.TKR").empty()) ++leftRounds;
    for (const std::string& n : Leftovers(Entries(), "G.TKR")) std::filesystem::remove_all(dir / n);
    together.arrive_and_wait();
  }
  other.join();
  EXPECT_EQ(failedRounds, 0) << "of " << kRounds << " rounds a save failed; the last: " << lastError;
  EXPECT_EQ(wrongFiles, 0) << "of " << kRounds << " rounds the file was neither record";
  EXPECT_EQ(leftRounds, 0) << "of " << kRounds << " rounds a temporary was left behind";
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
