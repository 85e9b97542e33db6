/*
 * Turns a move list into the GGF text that the protocol tests send, and holds two lists ending in
 * a forced pass; an unreadable list gives "(bad moves: ...)" instead.
 */
#include "engine/protocol_fixture.h"

#include "records/move_list.h"

namespace takro::engine::testing {

const char* const kBlackMustPass = "e6d6c3d3c4b5d2f7d7c6a6d8g8f5e8c5g4f6g7h3e7f8b6h6g6c7b7h8";
const char* const kWhiteMustPass =
    "e6d6c3d3c4b5d2f7d7c6a6d8g8f5e8c5g4f6g7h3e7f8b6h6g6c7b7h8b2h7e3a1f4h4f3g3g2g5b3c2b1e2a7h2d1e1h5f2g1a8c1a2b4h1a5b8"
    "f1c8";

std::string GgfOf(const std::string& moves) {
  const records::ReadResult r = records::ReadMoveList(moves);
  return r.ok() ? records::WriteGgf(r.game) : "(bad moves: " + r.error + ")";
}

}  // namespace takro::engine::testing
