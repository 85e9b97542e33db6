// Game records: whatever the bytes, a record is read whole or refused with what is
// wrong; a game read holds only legal moves and passes where the rules make them,
// and what TAKRO writes of it, as GGF and as a move list, reads back as the same game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "harness.h"
#include "records/move_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace takro;
  using namespace takro::records;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ReadResult r = ReadRecord(text);
  if (!r.ok()) return 0;
  const Game& g = r.game;
  Position p = g.start;
  for (const Move& m : g.moves) {
    fuzzh::Check(!GameOver(p), "a move after the end of the game");
    fuzzh::Check(m.colour == p.toMove, "a move by the side not to move");
    if (m.square == PASS_SQUARE) {
      fuzzh::Check(!CanMove(p), "a pass with a move at hand");
    } else {
      fuzzh::Check(IsLegal(p, m.square), "an illegal move");
    }
    p = Play(p, m.square);
  }
  const ReadResult ggf = ReadGgf(WriteGgf(g));
  fuzzh::Check(ggf.ok(), "TAKRO's own GGF does not read");
  fuzzh::Check(ggf.game.start == g.start && ggf.game.moves.size() == g.moves.size(), "the GGF read back differs");
  for (std::size_t i = 0; i < g.moves.size(); ++i) {
    fuzzh::Check(ggf.game.moves[i].square == g.moves[i].square, "a move of the GGF read back differs");
    fuzzh::Check(ggf.game.moves[i].eval == g.moves[i].eval && ggf.game.moves[i].time == g.moves[i].time,
                 "what a move of the GGF carries read back differs");
  }
  fuzzh::Check(WriteGgf(ggf.game) == WriteGgf(g), "TAKRO's GGF written twice differs");
  // A list without passes ends at the last move on a square: a pass after it is not written.
  std::size_t played = g.moves.size();
  while (played > 0 && g.moves[played - 1].square == PASS_SQUARE) --played;
  const ReadResult list = ReadMoveList(WriteMoveList(g, false), g.start);
  fuzzh::Check(list.ok() && list.game.end() == g.positionAfter(played), "the move list read back ends elsewhere");
  const ReadResult passes = ReadMoveList(WriteMoveList(g, true), g.start);
  fuzzh::Check(passes.ok() && passes.game.end() == p, "the move list with passes read back ends elsewhere");
  return 0;
}
