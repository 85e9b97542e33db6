/*
 * Converts between GGF text and a Game. Reading is one forward pass: it finds the first "(;",
 * takes field after field, and plays each B or W move on a running position through AddMove, so
 * the moves it returns have all been accepted by the game's rules. The first error stops the pass
 * with a message that tells the place. Writing puts the fields in a fixed order, then the board,
 * then the moves, with values escaped the way the reader undoes them.
 */
#include "records/ggf.h"

#include <cctype>

#include "records/text_place.h"

namespace takro::records {

namespace {

// The cast matters: isspace is undefined for a negative char, which bytes above 0x7f can be.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// The result is a view into the same characters, not a copy; TextBefore relies on this to work out
// where its heading starts.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// One field NAME[value] of the record, with where its name starts.
struct Field {
  // The name is held in upper case and the value with its escapes removed, so neither need match
  // the text letter for letter.
  std::string name, value;
  std::size_t at = 0;
};

// Holds only a view of the text, which must outlive the reader. pos_ moves forward through it, and
// every step leaves it at the first character not yet taken.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  ReadResult Read() {
    ReadResult r;
    pos_ = text_.find("(;");
    if (pos_ == std::string_view::npos) return Fail(r, "no game: a GGF record starts with \"(;\"");
    if (std::string why = TextBefore(); !why.empty()) return Fail(r, why);
    pos_ += 2;
    // The position the next move is played on. A board field replaces it together with the start,
    // which is why a board is refused once a move has been made.
    Position p = r.game.start;
    bool moved = false;
    for (;;) {
      while (pos_ < text_.size() && (IsBlank(text_[pos_]) || text_[pos_] == ';')) ++pos_;
      if (pos_ >= text_.size()) return Fail(r, "the record ends before its closing \";)\"");
      if (text_[pos_] == ')') break;
      Field f;
      if (!NextField(f, r.error)) return r;
      const std::string name = f.name;
      if (name == "GM") {
        if (Lower(Trim(f.value)) != "othello") return Fail(r, Where(f) + ": the game is \"" + f.value + "\", not Othello");
      } else if (name == "BO") {
        if (moved) return Fail(r, Where(f) + ": the board comes after the first move");
        if (!ReadBoard(f, r.game.start, r.error)) return r;
        p = r.game.start;
        r.boardGiven = true;
      } else if (name == "B" || name == "W") {
        Move mv;
        mv.colour = name == "B" ? BLACK : WHITE;
        // Counts the passes AddMove put in as well: after B, W, W with Black's pass added between
        // the last two, the next move is number 5.
        const std::size_t number = r.game.moves.size() + 1;
        // Built before the move is played, while its place and text are at hand for either refusal
        // below.
        const std::string what = "move " + std::to_string(number) + " (" + name + "[" + f.value + "], " +
                                 PlaceIn(text_, f.at) + ")";
        if (!ReadMove(f.value, mv)) return Fail(r, what + ": \"" + Head(f.value) + "\" is not a square a1 to h8 or PA");
        std::string why;
        if (!AddMove(r.game, p, std::move(mv), why)) return Fail(r, what + ": " + why);
        moved = true;
      } else {
        if (name == "TY" && !EightByEight(f.value)) {
          return Fail(r, Where(f) + ": the board is \"" + f.value + "\", not 8 x 8");
        }
        // Repeated names are all kept, in the order read; a TY that passed the check above is
        // stored here too.
        r.game.fields.emplace_back(name, f.value);
      }
    }
    return r;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;

  static ReadResult& Fail(ReadResult& r, std::string why) {
    r.error = std::move(why);
    return r;
  }
  std::string Where(const Field& f) const { return f.name + " (" + PlaceIn(text_, f.at) + ")"; }

  // What is wrong with the text before the game's "(;" at pos_; "" when it is blanks or
  // a heading.
  std::string TextBefore() const {
    std::string_view before = text_.substr(0, pos_);
    if (before.starts_with("\xEF\xBB\xBF")) before.remove_prefix(3);  // a UTF-8 file's mark
    const std::string_view heading = Trim(before);
    if (heading.empty()) return {};
    bool text = true;
    for (char c : heading) {
      const unsigned char u = static_cast<unsigned char>(c);
      text = text && (u >= 0x20 || IsBlank(c)) && u != 0x7f;
    }
    const bool piece = heading.find_first_of("[];") != std::string_view::npos;
    // A heading whose first two characters name a square is taken for a move list that lost its
    // record.
    const bool moves = SquareOfName(heading.substr(0, 2)) >= 0;
    if (text && !piece && !moves) return {};
    // Both views share one buffer, so the pointer difference is the heading's offset in the whole
    // text, with the file mark and blanks counted.
    return PlaceIn(text_, static_cast<std::size_t>(heading.data() - text_.data())) + ": " + Quoted(heading) +
           " stands before the game's \"(;\" and is not a heading but " +
           (!text ? "bytes that are not text" : piece ? "a piece of a record" : "moves");
  }

  // Takes one NAME[value] from pos_ and leaves pos_ just after the ']'. For example pb[a\]b] gives
  // the name PB and the value a]b. The caller has made sure that a character is left, which the
  // message for an empty name reads.
  bool NextField(Field& f, std::string& error) {
    f.at = pos_;
    while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    f.name = std::string(text_.substr(f.at, pos_ - f.at));
    for (char& c : f.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (f.name.empty() || pos_ >= text_.size() || text_[pos_] != '[') {
      error = PlaceIn(text_, f.name.empty() ? f.at : pos_) + ": expected a field like PB[name]" +
              (f.name.empty() ? ", not '" + std::string(1, text_[f.at]) + "'" : " after " + f.name);
      return false;
    }
    ++pos_;
    for (;; ++pos_) {
      if (pos_ >= text_.size()) {
        error = Where(f) + ": the field has no closing ']'";
        return false;
      }
      const char c = text_[pos_];
      if (c == ']') break;
      // A backslash makes the next character plain text, even ']' or another backslash. As the
      // very last character it is kept itself, and the field then fails for want of a ']'.
      if (c == '\\' && pos_ + 1 < text_.size()) ++pos_;
      f.value += text_[pos_];
    }
    ++pos_;
    return true;
  }

  static std::string Head(std::string_view v) { return std::string(Trim(v.substr(0, v.find('/')))); }

  // Splits square/eval/time: "D3/1.5/12" gives the eval 1.5 and the time 12, and "D3//12" an empty
  // eval. Parts not written stay empty. The colour is the caller's to set.
  static bool ReadMove(std::string_view value, Move& mv) {
    const std::string_view m = Trim(value.substr(0, value.find('/')));
    if (const std::string l = Lower(m); l == "pa" || l == "pass") {
      mv.square = PASS_SQUARE;
    } else if ((mv.square = SquareOfName(m)) < 0) {
      return false;
    }
    if (const std::size_t slash = value.find('/'); slash != std::string_view::npos) {
      const std::string_view rest = value.substr(slash + 1);
      const std::size_t second = rest.find('/');
      mv.eval = std::string(Trim(rest.substr(0, second)));
      if (second != std::string_view::npos) mv.time = std::string(Trim(rest.substr(second + 1)));
    }
    return true;
  }

  // "8", or 8 followed by the letters of a variant ("8r").
  static bool EightByEight(std::string_view ty) {
    ty = Trim(ty);
    std::size_t digits = 0;
    while (digits < ty.size() && std::isdigit(static_cast<unsigned char>(ty[digits]))) ++digits;
    // Compares the whole run of leading digits, so "8r" passes while "88", "10" and "r8" do not.
    return ty.substr(0, digits) == "8";
  }

  bool ReadBoard(const Field& f, Position& start, std::string& error) const {
    const std::string_view v = f.value;
    std::size_t i = 0;
    while (i < v.size() && IsBlank(v[i])) ++i;
    std::size_t digits = i;
    while (digits < v.size() && std::isdigit(static_cast<unsigned char>(v[digits]))) ++digits;
    if (v.substr(i, digits - i) != "8") {
      error = Where(f) + ": the board size is \"" + std::string(v.substr(i, digits - i)) + "\", not 8";
      return false;
    }
    Position p;
    // Counts the characters used, blanks left out: 0 to 63 are squares and 64 is the side to move.
    int n = 0;
    // Stops with i just after the side to move, where the check for leftovers goes on.
    for (i = digits; i < v.size() && n < 65; ++i) {
      const char c = v[i];
      if (IsBlank(c)) continue;
      BYTE value = EMPTY;
      switch (c) {
        case '*': case 'X': case 'x': case '#': value = BLACK; break;
        case 'O': case 'o': case '0': value = WHITE; break;
        case '-': case '.': case '_': value = EMPTY; break;
        default:
          // The message names the square with the same index as the store below: n = 10 is column
          // 2, row 1, so 8 * 2 + 1 = 17.
          error = Where(f) + ": '" + std::string(1, c) + "' " +
                  (n < 64 ? "on square " + SquareName(8 * (n % 8) + n / 8) : std::string("as the side to move")) +
                  " (* Black, O White, - empty)";
          return false;
      }
      if (n < 64) {
        // Row by row from a1: the n-th character is column n % 8, row n / 8.
        p.board.b[8 * (n % 8) + n / 8] = value;
      } else if (value == EMPTY) {
        error = Where(f) + ": the side to move is '" + std::string(1, c) + "', not * or O";
        return false;
      } else {
        p.toMove = value;
      }
      ++n;
    }
    if (n < 65) {
      error = Where(f) + (n < 64 ? ": the board has " + std::to_string(n) + " squares, not 64"
                                 : std::string(": no side to move after the 64 squares"));
      return false;
    }
    for (; i < v.size(); ++i)
      if (!IsBlank(v[i])) {
        error = Where(f) + ": more than 64 squares and the side to move";
        return false;
      }
    // Assigned only when the whole field has passed, so a refused board leaves the caller's start
    // as it was.
    start = p;
    return true;
  }
};

// The value with the characters that would end it written as the format escapes them.
std::string Escaped(const std::string& v) {
  std::string r;
  for (char c : v) {
    if (c == ']' || c == '\\') r += '\\';
    r += c;
  }
  return r;
}

std::string MoveText(const Move& m) {
  std::string s = m.square == PASS_SQUARE ? "PA" : SquareName(m.square);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The first slash is written even when only a time is present, as in "D3//12"; without it the
  // time would be read back as the eval.
  if (!m.eval.empty() || !m.time.empty()) s += "/" + m.eval;
  if (!m.time.empty()) s += "/" + m.time;
  return s;
}

}  // namespace

// The result owns its strings, so the text may go once this returns.
ReadResult ReadGgf(std::string_view text) { return Reader(text).Read(); }

std::string WriteGgf(const Game& g) {
  std::string out = "(;GM[Othello]";
  const auto put = [&](const std::string& name, const std::string& value) {
    out += name + "[" + Escaped(value) + "]";
  };
  // The usual fields first, in the servers' order; RE always.
  static const char* const kFirst[] = {"PC", "DT", "PB", "PW", "RB", "RW", "TI", "TB", "TW"};
  // The outer loop runs over the names, so the table sets the order whatever order the game holds;
  // names the game lacks are left out.
  for (const char* name : kFirst)
    for (const auto& [k, v] : g.fields)
      if (k == name) put(k, v);
  bool hasResult = false;
  for (const auto& [k, v] : g.fields)
    if (k == "RE") {
      put(k, v);
      hasResult = true;
    }
  // Replays the moves from the start to get the final position; a game not yet over gets "?".
  if (!hasResult) put("RE", ResultOf(g.end()));
  const std::string ty = g.field("TY");
  put("TY", ty.empty() ? "8" : ty);
  for (const auto& [k, v] : g.fields) {
    // What is left goes out in its stored order; names already written are skipped so that none
    // appears twice.
    bool written = k == "RE" || k == "TY";
    for (const char* name : kFirst) written = written || k == name;
    if (!written) put(k, v);
  }
  std::string board = "8 ";
  // The same index as in ReadBoard, so a board written here reads back square for square.
  for (int n = 0; n < 64; ++n) {
    const BYTE v = g.start.board.b[8 * (n % 8) + n / 8];
    board += v == BLACK ? '*' : v == WHITE ? 'O' : '-';
  }
  board += g.start.toMove == BLACK ? " *" : " O";
  // The board has to come before the moves, because the reader refuses one after the first move.
  put("BO", board);
  for (const Move& m : g.moves) out += std::string(m.colour == BLACK ? "B[" : "W[") + Escaped(MoveText(m)) + "]";
  return out + ";)";
}

}  // namespace takro::records
