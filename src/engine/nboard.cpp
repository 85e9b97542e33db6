#include "engine/nboard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "records/ggf.h"

namespace takro::engine {

namespace {

// A hint deepens by this many plies at a time, each depth's lines sent as it ends.
// The search keeps nothing from one depth to the next, so the shallower depths are
// pure cost: two plies at a time they add 4 to 7 % to the nodes of a hint at depth
// 12, one ply at a time 32 to 42 %.
constexpr int kDeepeningStep = 2;

// The first depth of a hint that deepens to the depth asked: 2 or 3, the parity of
// the depth asked (a hint of several moves values each at 1 ply for both 1 and 2).
int FirstDepth(int depth) { return depth % 2 == 0 ? 2 : depth >= 3 ? 3 : 1; }

// "TAKRO is thinking" in the GUI's status line for as long as the thinking lasts,
// however it ends: answered, or stopped by a ping.
class ThinkingStatus {
 public:
  explicit ThinkingStatus(const ProtocolIo& io) : io_(io) { io_.send("status TAKRO is thinking"); }
  ~ThinkingStatus() { io_.send("status "); }
  ThinkingStatus(const ThinkingStatus&) = delete;
  ThinkingStatus& operator=(const ThinkingStatus&) = delete;

 private:
  const ProtocolIo& io_;
};

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", s < 0 ? 0.0 : s);
  return buf;
}

}  // namespace

NBoardProtocol::NBoardProtocol(ProtocolIo io, PlayerSettings settings)
    : io_(std::move(io)), settings_(settings), now_(game_.end()) {}

bool NBoardProtocol::Number(const std::vector<std::string>& w, std::size_t i, int lo, int hi, int& n,
                           const char* what) {
  if (i < w.size()) {
    char* end = nullptr;
    const long v = std::strtol(w[i].c_str(), &end, 10);
    if (*end == '\0' && !w[i].empty() && v >= lo && v <= hi) {
      n = static_cast<int>(v);
      return true;
    }
  }
  Status(std::string("TAKRO: ") + what + " wants a whole number from " + std::to_string(lo) + " to " +
         std::to_string(hi) + (i < w.size() ? ", not \"" + w[i] + "\"" : ""));
  return false;
}

bool NBoardProtocol::Handle(const std::string& raw) {
  std::string line = raw;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  const std::vector<std::string> w = Words(line);
  if (w.empty()) return true;
  const std::string& cmd = w[0];
  if (cmd == "nboard") {
    io_.send("set myname TAKRO");
  } else if (cmd == "set" && w.size() >= 2) {
    int n = 0;
    if (w[1] == "depth") {
      if (Number(w, 2, 1, 60, n, "set depth")) settings_.depth = n;
    } else if (w[1] == "contempt") {
      if (Number(w, 2, -6400, 6400, n, "set contempt")) contempt_ = n;
    } else if (w[1] == "game") {
      const std::size_t at = line.find("game");
      SetGame(line.substr(at + 4));
    }
  } else if (cmd == "move") {
    if (w.size() < 2) {
      Status("TAKRO: move wants a square, for example move F5");
    } else {
      MoveMade(w[1]);
    }
  } else if (cmd == "go") {
    Go();
  } else if (cmd == "hint") {
    int n = 1;
    if (Number(w, 1, 1, 64, n, "hint")) Hint(n);
  } else if (cmd == "ping") {
    io_.send("pong" + (w.size() > 1 ? " " + w[1] : std::string()));
  } else if (cmd == "learn") {
    io_.send("learned");
  } else if (cmd == "analyze") {
    Analyze();
  } else if (cmd == "quit") {
    return false;
  }
  return true;
}

void NBoardProtocol::SetGame(const std::string& ggf) {
  records::ReadResult r = records::ReadGgf(ggf);
  if (!r.ok()) {
    Status("TAKRO cannot read the game: " + r.error);
    return;
  }
  game_ = std::move(r.game);
  now_ = game_.end();
}

void NBoardProtocol::MoveMade(const std::string& text) {
  const std::string name = text.substr(0, text.find('/'));
  records::Move mv;
  if (name == "PA" || name == "pa" || name == "pass") {
    mv.square = PASS_SQUARE;
  } else if ((mv.square = SquareOfName(name)) < 0) {
    Status("TAKRO: \"" + name + "\" is not a move (a1 to h8, or PA)");
    return;
  }
  if (const std::size_t slash = text.find('/'); slash != std::string::npos) {
    const std::string rest = text.substr(slash + 1);
    mv.eval = rest.substr(0, rest.find('/'));
    if (rest.find('/') != std::string::npos) mv.time = rest.substr(rest.find('/') + 1);
  }
  std::string why;
  records::Position p = now_;
  if (!records::AddMoveInTurn(game_, p, mv, why)) {
    Status("TAKRO: the move " + name + " cannot be made: " + why);
    return;
  }
  now_ = p;
}

void NBoardProtocol::Go() {
  if (records::GameOver(now_)) {
    Status("TAKRO: the game is over");
    return;
  }
  const double t0 = io_.seconds();
  const double budget = TimeForMove();
  Choice c;
  {
    const ThinkingStatus thinking(io_);
    c = budget > 0 ? ChooseInTime(now_, settings_, budget, io_.seconds, io_.stop) : Choose(now_, settings_, io_.stop);
  }
  if (c.stopped) return;
  const double t = io_.seconds() - t0;
  io_.send("nodestats " + std::to_string(c.nodes) + " " + Seconds(t));
  io_.send("=== " + MoveText(c.square) + "/" + DiscsText(c.discs) + "/" + Seconds(t));
}

double NBoardProtocol::TimeForMove() const {
  // "15:00", "1:00:00" or seconds; a server's "05:00//02:00" gives its first part.
  const std::string ti = game_.field("TI");
  if (ti.empty()) return 0;
  double total = 0;
  std::size_t at = 0;
  const std::string base = ti.substr(0, ti.find('/'));
  while (at <= base.size()) {
    const std::size_t colon = base.find(':', at);
    total = 60 * total + std::atof(base.substr(at, colon - at).c_str());
    if (colon == std::string::npos) break;
    at = colon + 1;
  }
  if (total <= 0) return 0;
  double used = 0;
  for (const records::Move& m : game_.moves)
    if (m.colour == now_.toMove) used += std::atof(m.time.c_str());
  // The moves still to come for the side, the last ones quick: the solver's.
  const int empties = records::Empties(now_);
  const int moves = std::max(2, (empties - 10) / 2);
  return std::max(0.05, (total - used) / moves);
}

void NBoardProtocol::Hint(int n) {
  if (records::GameOver(now_)) {
    Status("TAKRO: the game is over");
    return;
  }
  const ThinkingStatus thinking(io_);
  const double t0 = io_.seconds();
  const int empties = records::Empties(now_);
  if (n == 1 && records::CanMove(now_) && empties > settings_.exactFrom && empties <= settings_.exactFrom + 4) {
    // A little before the exact solve, whether the move wins, draws or loses.
    const Found f = SolveWinLoss(now_, io_.stop);
    if (f.stopped) return;
    io_.send("nodestats " + std::to_string(f.nodes) + " " + Seconds(io_.seconds() - t0));
    io_.send("search " + MoveText(f.square) + " " + DiscsText(f.value) + " 0 100%W");
    return;
  }
  const bool eachMove = n > 1 && records::CanMove(now_);
  const int book = settings_.useBook && records::CanMove(now_) ? BookReply(now_) : -1;
  // Only the midgame search gains from going deeper; the book's move and exact
  // values come once.
  const bool midgame = eachMove ? empties - 1 > settings_.exactFrom : book < 0 && empties > settings_.exactFrom;
  std::uint64_t nodes = 0;
  for (int depth = midgame ? FirstDepth(settings_.depth) : settings_.depth; depth <= settings_.depth;
       depth += kDeepeningStep) {
    PlayerSettings s = settings_;
    s.depth = depth;
    std::vector<Candidate> all;
    if (!Rank(s, eachMove, book, all, nodes)) return;
    // The running count, so that the GUI's speed is that of the whole hint.
    io_.send("nodestats " + std::to_string(nodes) + " " + Seconds(io_.seconds() - t0));
    for (std::size_t i = 0; i < all.size() && i < static_cast<std::size_t>(n); ++i) {
      const Choice& c = all[i].choice;
      io_.send((c.source == Source::Book ? "book " : "search ") + MoveText(all[i].square) + " " +
               DiscsText(c.discs) + " 0 " + DepthText(c));
    }
  }
}

bool NBoardProtocol::Rank(const PlayerSettings& s, bool eachMove, int book, std::vector<Candidate>& all,
                          std::uint64_t& nodes) const {
  if (!eachMove) {
    const Choice c = Choose(now_, s, io_.stop);
    if (c.stopped) return false;
    all.push_back({c.square, c});
    nodes += c.nodes;
    return true;
  }
  // Each move valued by the position it leaves, one ply shallower than the root.
  PlayerSettings child = s;
  child.depth = s.depth > 1 ? s.depth - 1 : 1;
  child.useBook = false;
  for (int sq = 0; sq < 64; ++sq) {
    if (!records::IsLegal(now_, sq)) continue;
    Choice c = Value(records::Play(now_, sq), child, io_.stop);
    if (c.stopped) return false;
    c.discs = -c.discs;
    c.square = sq;
    if (!c.exact) c.depth = s.depth;
    if (sq == book) c.source = Source::Book;
    nodes += c.nodes;
    all.push_back({sq, c});
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const Candidate& a, const Candidate& b) { return a.choice.discs > b.choice.discs; });
  return true;
}

void NBoardProtocol::Analyze() {
  // From the end back, as the values of the late positions come quickest; each
  // from the side to move there.
  PlayerSettings s = settings_;
  s.useBook = false;
  const ThinkingStatus thinking(io_);
  for (std::size_t k = game_.moves.size() + 1; k-- > 0;) {
    const Choice c = Value(game_.positionAfter(k), s, io_.stop);
    if (c.stopped) return;
    io_.send("analysis " + std::to_string(k) + " " + DiscsText(c.discs));
  }
}

}  // namespace takro::engine
