// Problem lines: whatever the bytes, a line is blank, a position or an error that
// says what is wrong; a position's squares are exactly the board's characters,
// its side the one named, its known moves real squares with real scores; a line
// that holds a game record gives the position at the record's end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "harness.h"
#include "records/move_list.h"
#include "solve/problem_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace takro;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const solve::ParsedLine pl = solve::ParseProblemLine(line);
  switch (pl.kind) {
    case solve::LineKind::BLANK: fuzzh::Check(pl.error.empty(), "a blank line with an error"); break;
    case solve::LineKind::ERROR: fuzzh::Check(!pl.error.empty(), "an error that says nothing"); break;
    case solve::LineKind::POSITION: {
      const solve::Problem& p = pl.problem;
      // A game record on the line: the position at its end, as the records read it.
      std::string_view t = line;
      while (!t.empty() && (t.front() == ' ' || (t.front() >= '\t' && t.front() <= '\r'))) t.remove_prefix(1);
      if (t.starts_with("(;") || SquareOfName(t.substr(0, 2)) >= 0) {
        std::string_view r = t;
        while (!r.empty() && (r.back() == ' ' || (r.back() >= '\t' && r.back() <= '\r'))) r.remove_suffix(1);
        const records::ReadResult g = records::ReadRecord(r);
        fuzzh::Check(g.ok(), "a position from a record that does not read");
        const records::Position end = g.game.end();
        const BITCAMPO b = DACAMPO(end.board);
        fuzzh::Check(p.black == b.M[BLACK] && p.white == b.M[WHITE], "a record's end position read wrong");
        fuzzh::Check(p.blackToMove == (end.toMove == BLACK), "a record's side to move read wrong");
        fuzzh::Check(p.known.empty(), "known answers from a record");
        break;
      }
      fuzzh::Check(size >= 66, "a position from a line too short for one");
      fuzzh::Check((p.black & p.white) == 0, "a square of both colours");
      for (int i = 0; i < 64; ++i) {
        const MASK s = SQ(i % 8 + 1, i / 8 + 1);
        const char c = line[i];
        const bool b = c == 'X' || c == 'x' || c == '*', w = c == 'O' || c == 'o';
        fuzzh::Check(((p.black & s) != 0) == b && ((p.white & s) != 0) == w, "a square read wrong");
      }
      for (const solve::KnownMove& k : p.known) {
        fuzzh::Check(k.square >= 0 && k.square < 64, "a known move off the board");
        fuzzh::Check(k.score >= -64 && k.score <= 64, "a known score beyond a disc count");
        fuzzh::Check(SquareOfName(SquareName(k.square)) == k.square, "a square's name read back wrong");
      }
      break;
    }
  }
  return 0;
}
