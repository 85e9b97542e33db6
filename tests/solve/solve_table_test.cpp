#include <gtest/gtest.h>

#include <fstream>
#include <streambuf>
#include <sstream>
#include <string>
#include <vector>

#include "comp/solver.h"
#include "solve/solve_table.h"
#include "support/fixture.h"

namespace takro::solve {
namespace {

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}
std::vector<std::string> Fields(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string f; in >> f;) v.push_back(f);
  return v;
}

class SolveTableTest : public testing::GameTest {
 protected:
  std::ostringstream out, err;
  double clock = 0;
  // Every reading of the table's clock a quarter of a second later.
  std::function<double()> Quarter() {
    return [this] { return clock += 0.25; };
  }
  static std::ifstream Fixture() { return std::ifstream(TAKRO_SOURCE_DIR "/tests/solve/problems.txt"); }
};

struct Row {
  const char* empties;
  const char* move;
  const char* score;
  const char* check;  // the rest of the line after the rate
};

void ExpectTable(const std::vector<std::string>& lines, const std::vector<Row>& rows) {
  ASSERT_EQ(lines.size(), rows.size() + 3);  // header, rows, totals, count
  const std::string& header = lines[0];
  EXPECT_EQ(Fields(header), (std::vector<std::string>{"#", "empties", "move", "score", "time", "(s)", "nodes",
                                                        "nodes/s", "check"}));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(lines[i + 1]);
    const std::string& line = lines[i + 1];
    const std::vector<std::string> f = Fields(line);
    ASSERT_GE(f.size(), 7u);
    EXPECT_EQ(f[0], std::to_string(i + 1));
    EXPECT_EQ(f[1], rows[i].empties);
    EXPECT_EQ(f[2], rows[i].move);
    EXPECT_EQ(f[3], rows[i].score);
    EXPECT_EQ(f[4], "0.250");
    const double nodes = std::stod(f[5]);
    EXPECT_GT(nodes, 0);
    EXPECT_EQ(std::stod(f[6]), 4 * nodes);
    std::string rest;
    for (std::size_t k = 7; k < f.size(); ++k) rest += (rest.empty() ? "" : " ") + f[k];
    EXPECT_EQ(rest, rows[i].check);
    // Aligned: every field ends where its heading ends.
    // ("nodes " with its blank, to tell it from "nodes/s").
    for (const std::string h : {"#", "empties", "move", "score", "(s)", "nodes ", "nodes/s"}) {
      const std::size_t end = header.find(h) + (h == "nodes " ? 5 : h.size());
      ASSERT_LT(end, line.size()) << h;
      EXPECT_NE(line[end - 1], ' ') << h;
      EXPECT_EQ(line[end], ' ') << h;
    }
  }
}

TEST_F(SolveTableTest, TheFixtureFile) {
  std::ifstream in = Fixture();
  ASSERT_TRUE(in);
  SolveTable table(out, err, Options{}, Quarter());
  table.ReadAll(in, "problems.txt");
  const Totals t = table.Finish();
  ExpectTable(Lines(out.str()), {
                                    {"14", "e8", "-10", "ok"},
                                    {"14", "h1", "+26", "ok"},
                                    {"14", "a8", "-12", "ok"},
                                    {"62", "c1", "+64", "ok"},  // the game counts it 3 - 0
                                    {"62", "pass", "-64", ""},
                                    {"14", "e8", "-10", "WRONG move (best e1), WRONG score (-8)"},
                                    {"14", "h1", "+26", "WRONG move (best g1,a8)"},
                                });
  const std::vector<std::string> lines = Lines(out.str());
  EXPECT_EQ(Fields(lines[8])[0], "all");
  EXPECT_EQ(Fields(lines[8])[1], "1.750");
  EXPECT_EQ(lines[9], "7 positions; 2 wrong moves; 1 wrong score; 5 unreadable lines");
  EXPECT_EQ(err.str(),
            "problems.txt:11: the board has 63 squares, not 64\n"
            "problems.txt:12: square h7 holds 'Z' (X or * Black, O White, - or . empty)\n"
            "problems.txt:13: the side to move is \"B\", not X or O\n"
            "problems.txt:14: no side to move after the board (X or O)\n"
            "problems.txt:15: the answer \"H1+26\" is not a move and a score like A2:+38\n");
  EXPECT_EQ(t.positions, 7);
  EXPECT_EQ(t.unreadable, 5);
  EXPECT_FALSE(t.allRight());
}

TEST_F(SolveTableTest, WinDrawOrLossOnly) {
  std::ifstream in = Fixture();
  SolveTable table(out, err, Options{.wld = true}, Quarter());
  table.ReadAll(in, "problems.txt");
  table.Finish();
  // A move with the right outcome is right; only scores of another outcome are wrong.
  ExpectTable(Lines(out.str()), {
                                    {"14", "e8", "loss", "ok"},
                                    {"14", "h1", "win", "ok"},
                                    {"14", "a8", "loss", "ok"},
                                    {"62", "c1", "win", "ok"},
                                    {"62", "pass", "loss", ""},
                                    {"14", "e8", "loss", "ok"},
                                    {"14", "h1", "win", "ok"},
                                });
  EXPECT_EQ(Lines(out.str()).back(), "7 positions; 0 wrong moves; 0 wrong scores; 5 unreadable lines");
}

TEST_F(SolveTableTest, EveryAnswerRight) {
  std::istringstream in(
      "# two lines\n"
      "XO-------------------------------------------------------------- X ; C1:+64\n"
      "XXXXOOO-XOOOOOOOXOOXOXOOXXXOXOOOO-XXOXOO--XXOX-O---XXXOO-----X-X X H1 +26 0 14\n");
  SolveTable table(out, err, Options{}, Quarter());
  table.ReadAll(in, "stdin");
  EXPECT_TRUE(table.Finish().allRight());
  EXPECT_EQ(Lines(out.str()).back(), "2 positions; 0 wrong moves; 0 wrong scores");
  EXPECT_EQ(err.str(), "");
}

// A position given up at the limit says so; the next one is still solved, and the
// game's own time limit and counting are back afterwards.
TEST_F(SolveTableTest, GivesUpAtTheLimit) {
  std::istringstream in(
      "---XXXX-X-XXXO--XXOXOO--XXXOXO--XXOXXO---OXXXOO-O-OOOO------OO-- X B2 +6 45 24\n"
      "XXXXOOO-XOOOOOOOXOOXOXOOXXXOXOOOO-XXOXOO--XXOX-O---XXXOO-----X-X X H1 +26 0 14\n");
  LIMITE = 30;
  {
    // Every reading of the table's clock a tenth of a second later.
    SolveTable table(out, err, Options{.limit = 2}, [this] {
      tb.advanceMs(100);
      return tb.nowMs() / 1000.0;
    });
    table.ReadAll(in, "stdin");
    const Totals t = table.Finish();
    EXPECT_EQ(t.gaveUp, 1);
    EXPECT_FALSE(t.allRight());
  }
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 5u);
  const std::vector<std::string> f = Fields(lines[1]);
  ASSERT_GE(f.size(), 10u);
  EXPECT_EQ(f[2], "-");
  EXPECT_EQ(f[3], "?");
  EXPECT_EQ(f[7] + " " + f[8] + " " + f[9], "gave up after");
  // The clock step reads the table's clock: the first reading past the limit stops it.
  const double secs = std::stod(f[4]);
  EXPECT_GE(secs, 2.0);
  EXPECT_LT(secs, 3.5);
  EXPECT_EQ(Fields(lines[2])[7], "ok");
  EXPECT_EQ(lines.back(), "2 positions; 0 wrong moves; 0 wrong scores; 1 given up");
  EXPECT_EQ(LIMITE, 30);
  // Black takes the last white disc: the game counts 3 - 0, problem sets 64.
  EXPECT_EQ(RISOLVI(SQ(1, 1) | SQ(2, 1) | SQ(3, 1), 0, -65, 65), 3);
}

// Two positions solved at once: a wipe-out in one move and a pass into one.
const std::string kWipeOut = "XO-------------------------------------------------------------- X ; C1:+64\n";
const std::string kPassed = "OX-------------------------------------------------------------- X\n";

// A text that does not fit a line's room is named and its rest left unread, so a
// file or stream without line ends cannot fill the memory; up to the room, lines
// read as ever.
TEST_F(SolveTableTest, ALineTooLongEndsTheReading) {
  const std::string tooLong = "stdin:2: too long: no end of line in 4096 characters; the rest is not read\n";
  struct Case {
    const char* what;
    std::string text;
    ReadEnd end;
    int positions;
    std::string err;
  };
  const Case cases[] = {
      {"a comment as long as a line may be", kWipeOut + "#" + std::string(4095, '-') + "\n" + kPassed,
       ReadEnd::WHOLE, 2, ""},
      {"the last line without its end", kWipeOut + kPassed.substr(0, 66), ReadEnd::WHOLE, 2, ""},
      {"a character more", kWipeOut + "#" + std::string(4096, '-') + "\n" + kPassed, ReadEnd::TOO_LONG, 1, tooLong},
      {"a megabyte of zeros", kWipeOut + std::string(1 << 20, '\0'), ReadEnd::TOO_LONG, 1, tooLong},
      {"a long answer", kWipeOut + kPassed.substr(0, 66) + " ; " + std::string(20000, '7') + "\n" + kPassed,
       ReadEnd::TOO_LONG, 1, tooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    out.str("");
    err.str("");
    std::istringstream in(c.text);
    SolveTable table(out, err, Options{}, Quarter());
    EXPECT_EQ(table.ReadAll(in, "stdin"), c.end);
    const Totals t = table.Finish();
    EXPECT_EQ(t.positions, c.positions);
    EXPECT_EQ(t.unreadable, c.end == ReadEnd::TOO_LONG ? 1 : 0);
    EXPECT_EQ(err.str(), c.err);
  }
}

// A sink that takes `room` characters and then fails, as a full disk does.
class FullDisk : public std::streambuf {
 public:
  explicit FullDisk(std::size_t room) : room_(room) {}
  std::string taken;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (taken.size() == room_) return traits_type::eof();
    taken += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t room_;
};

// Once a line of the table cannot be written the reading stops: no position is
// solved for an answer that would be lost, and the table says so.
TEST_F(SolveTableTest, AnswersThatCannotBeWrittenStopTheReading) {
  const std::string text = kWipeOut + kPassed + kWipeOut + kPassed;
  FullDisk roomy(100000);
  std::ostream enough(&roomy);
  {
    std::istringstream in(text);
    SolveTable table(enough, err, Options{}, Quarter());
    EXPECT_EQ(table.ReadAll(in, "stdin"), ReadEnd::WHOLE);
    EXPECT_EQ(table.Finish().positions, 4);
    EXPECT_TRUE(table.written());
  }
  // Room for nothing, then for the header and the first row only.
  const std::size_t twoLines = roomy.taken.find('\n', roomy.taken.find('\n') + 1) + 1;
  for (const std::size_t room : {std::size_t{0}, twoLines}) {
    SCOPED_TRACE(room);
    FullDisk disk(room);
    std::ostream full(&disk);
    std::istringstream in(text);
    SolveTable table(full, err, Options{}, Quarter());
    EXPECT_EQ(table.ReadAll(in, "stdin"), ReadEnd::UNWRITABLE);
    EXPECT_FALSE(table.written());
    EXPECT_EQ(table.Finish().positions, room == 0 ? 1 : 2);
    EXPECT_EQ(disk.taken, roomy.taken.substr(0, room));
  }
}

// A folder opens as a file would, but cannot be read: that is not an empty file.
TEST_F(SolveTableTest, AFolderIsNotAnEmptyFile) {
  std::ifstream folder(TAKRO_SOURCE_DIR "/tests/solve");
  SolveTable table(out, err, Options{}, Quarter());
  EXPECT_EQ(table.ReadAll(folder, "tests/solve"), ReadEnd::UNREADABLE);
  std::istringstream empty("");
  EXPECT_EQ(table.ReadAll(empty, "stdin"), ReadEnd::WHOLE);
}

}  // namespace
}  // namespace takro::solve
