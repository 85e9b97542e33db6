/*
 * Answers a GUI's text commands one line at a time and keeps the game they build up. Handle splits
 * a line into an optional number, a command and its arguments, acts on it and replies through
 * Answer. The moves in game_ are the only record of play: the position is worked out from them
 * whenever it is needed. Moves from the GUI and from the engine both enter through Play, and
 * turns_ remembers the game's length before each, which is what undo goes back to.
 */
#include "engine/gtp.h"

#include <cctype>

#include "funzs/rules.h"

namespace takro::engine {

namespace {

// known_command and list_commands both answer from this list, while Handle compares names on its
// own, so a new command has to be entered in both places.
const char* const kCommands[] = {"protocol_version", "name",    "version", "known_command", "list_commands",
                                 "boardsize",        "clear_board", "komi",  "play",          "genmove",
                                 "undo",             "showboard", "final_score", "quit"};

std::string Lower(std::string s) {
  // The cast keeps characters above 127 from reaching tolower as negative numbers, for which it is
  // undefined.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

GtpProtocol::GtpProtocol(ProtocolIo io, PlayerSettings settings, std::string version)
    : io_(std::move(io)), settings_(settings), version_(std::move(version)) {}

// With id 7 and text d3 the reply is "=7 d3"; without text it is just "=7". The empty line ends
// the reply, so each command must be answered through here once.
void GtpProtocol::Answer(const std::string& id, bool ok, const std::string& text) {
  io_.send((ok ? "=" : "?") + id + (text.empty() ? "" : " " + text));
  io_.send("");
}

// Takes either case, and leaves colour untouched when the word names no side.
bool GtpProtocol::Colour(const std::string& word, BYTE& colour) const {
  const std::string w = Lower(word);
  if (w == "b" || w == "black") {
    colour = BLACK;
  } else if (w == "w" || w == "white") {
    colour = WHITE;
  } else {
    return false;
  }
  return true;
}

bool GtpProtocol::Play(BYTE colour, const std::string& move, std::string& why) {
  records::Move mv;
  mv.colour = colour;
  const std::string m = Lower(move);
  if (m == "pass" || m == "pa") {
    mv.square = PASS_SQUARE;
  } else if ((mv.square = SquareOfName(m)) < 0) {
    why = "invalid coordinate";
    return false;
  }
  // A working copy for AddMove; the lasting change is the one made to game_.
  records::Position p = game_.end();
  if (!records::AddMove(game_, p, mv, why)) {
    why = "illegal move: " + why;
    return false;
  }
  return true;
}

std::string GtpProtocol::Board() const {
  const records::Position p = game_.end();
  // The leading line break puts the board below the line with the "=" sign, so that its columns
  // stay aligned.
  std::string s = "\n  A B C D E F G H\n";
  for (int y = 1; y <= 8; ++y) {
    s += std::to_string(y);
    for (int x = 1; x <= 8; ++x) {
      const BYTE v = p.board(x, y);
      s += v == BLACK ? " X" : v == WHITE ? " O" : " .";
    }
    s += " " + std::to_string(y) + "\n";
  }
  s += "  A B C D E F G H\n";
  s += std::string(p.toMove == BLACK ? "Black" : "White") + " to move; Black " +
       std::to_string(CONTA(BLACK, p.board)) + ", White " + std::to_string(CONTA(WHITE, p.board));
  return s;
}

bool GtpProtocol::Handle(const std::string& raw) {
  std::string line;
  for (char c : raw) {
    if (c == '#') break;  // a comment runs to the end of the line
    line += c == '\t' ? ' ' : c;
  }
  std::vector<std::string> w = Words(line);
  if (w.empty()) return true;
  std::string id;
  // The number is optional and goes back unchanged with the reply, so "12 genmove b" is answered
  // with "=12". A number with no command after it gets no reply.
  if (std::isdigit(static_cast<unsigned char>(w[0][0]))) {
    id = w[0];
    w.erase(w.begin());
    if (w.empty()) return true;
  }
  const std::string cmd = w[0];
  // A missing argument reads as empty text, so boardsize alone is refused and known_command alone
  // gives false.
  const auto arg = [&](std::size_t i) { return i < w.size() ? w[i] : std::string(); };
  if (cmd == "protocol_version") {
    Answer(id, true, "2");
  } else if (cmd == "name") {
    Answer(id, true, "TAKRO");
  } else if (cmd == "version") {
    Answer(id, true, version_);
  } else if (cmd == "known_command") {
    bool known = false;
    for (const char* c : kCommands) known = known || arg(1) == c;
    Answer(id, true, known ? "true" : "false");
  } else if (cmd == "list_commands") {
    std::string all;
    for (const char* c : kCommands) all += std::string(all.empty() ? "" : "\n") + c;
    Answer(id, true, all);
  } else if (cmd == "boardsize") {
    if (arg(1) == "8") {
      Answer(id, true, "");
    } else {
      Answer(id, false, "unacceptable size");
    }
  } else if (cmd == "clear_board") {
    game_ = records::Game{};
    turns_.clear();
    Answer(id, true, "");
  } else if (cmd == "komi") {
    // Any komi is accepted and none is kept; final_score counts discs only.
    Answer(id, true, "");
  } else if (cmd == "play") {
    BYTE colour = 0;
    // Stands when the word count or the colour is wrong; Play puts its own reason in its place.
    std::string why = "syntax error";
    // Taken before Play, which may add two moves, a pass the GUI left out and the move itself.
    // From 10 moves the game then grows to 12, and undo returns to 10.
    const std::size_t before = game_.moves.size();
    if (w.size() == 3 && Colour(w[1], colour) && Play(colour, w[2], why)) {
      turns_.push_back(before);
      Answer(id, true, "");
    } else {
      Answer(id, false, why);
    }
  } else if (cmd == "genmove") {
    BYTE colour = 0;
    const records::Position p = game_.end();
    std::string why;
    if (w.size() != 2 || !Colour(w[1], colour)) {
      Answer(id, false, "syntax error");
    } else if (records::GameOver(p)) {
      // A pass the GUI counts as a move, with nothing on the board to take back.
      turns_.push_back(game_.moves.size());
      Answer(id, true, "pass");
    } else if (colour != p.toMove && records::CanMove(p)) {
      Answer(id, false, std::string("it is ") + (p.toMove == BLACK ? "Black" : "White") + "'s turn");
    } else {
      // Asked for the side that is not to move: the side to move has none and passes.
      const records::Position q = colour == p.toMove ? p : records::Play(p, PASS_SQUARE);
      const std::size_t before = game_.moves.size();
      // The game is not over and the side asked has no move, so its pass is recorded as a turn.
      if (!records::CanMove(q)) {
        Play(colour, "pass", why);
        turns_.push_back(before);
        Answer(id, true, "pass");
      } else {
        const Choice c = Choose(q, settings_, io_.stop);
        // A stopped choice is dropped: no move is made and no reply sent.
        if (c.stopped) return true;
        // The move is added to game_, not to q, so a pass assumed for q has to enter the game
        // along with it.
        if (Play(colour, SquareName(c.square), why)) {
          turns_.push_back(before);
          Answer(id, true, SquareName(c.square));
        } else {
          Answer(id, false, why);
        }
      }
    }
  } else if (cmd == "undo") {
    if (turns_.empty()) {
      Answer(id, false, "cannot undo");
    } else {
      // Shortening the move list is enough, as no board is stored beside it.
      game_.moves.resize(turns_.back());
      turns_.pop_back();
      Answer(id, true, "");
    }
  } else if (cmd == "showboard") {
    Answer(id, true, Board());
  } else if (cmd == "final_score") {
    // A game not yet over is scored by its discs as they stand.
    const records::Position end = game_.end();
    const int d = records::GameOver(end) ? records::FinalMargin(end) : records::DiscDifference(end);
    // A positive difference is Black's: 12 gives B+12, -12 gives W+12 and a draw 0.
    Answer(id, true, d > 0 ? "B+" + std::to_string(d) : d < 0 ? "W+" + std::to_string(-d) : "0");
  } else if (cmd == "quit") {
    // The reply goes out before false tells the caller to end.
    Answer(id, true, "");
    return false;
  } else {
    Answer(id, false, "unknown command");
  }
  return true;
}

}  // namespace takro::engine
