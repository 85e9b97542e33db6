#include "platform/input_decode.h"

#include "platform/console.h"
#include "platform/cp437.h"

namespace plat {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
// A control sequence longer than this is garbage: it is dropped rather than
// letting the buffer grow.
constexpr std::size_t kMaxSequence = 32;

constexpr std::uint8_t kLeft = 1, kRight = 2, kMiddle = 4;

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The first number of a parameter string such as "1;5" (def when it is empty).
int firstParam(const std::string& p, int def) {
  if (p.empty() || !isDigit(static_cast<std::uint8_t>(p[0]))) return def;
  int v = 0;
  for (char c : p) {
    if (!isDigit(static_cast<std::uint8_t>(c))) break;
    if (v < 10000) v = v * 10 + (c - '0');
  }
  return v;
}

// Splits "b;x;y" into three numbers; false when it is not exactly that.
bool threeParams(const std::string& p, int v[3]) {
  int n = 0;
  v[0] = v[1] = v[2] = 0;
  bool digit = false;
  for (char c : p) {
    if (c == ';') {
      if (!digit || ++n > 2) return false;
      digit = false;
    } else if (isDigit(static_cast<std::uint8_t>(c))) {
      if (v[n] < 100000) v[n] = v[n] * 10 + (c - '0');
      digit = true;
    } else {
      return false;
    }
  }
  return n == 2 && digit;
}

}  // namespace

void InputDecoder::feed(const char* data, std::size_t n) {
  buf_.append(data, n);
  decode();
}

bool InputDecoder::next(InputEvent& ev) {
  if (out_.empty()) return false;
  ev = out_.front();
  out_.pop_front();
  return true;
}

void InputDecoder::timeout() {
  // Only a lone Esc is a key; a sequence cut short is given up whole rather
  // than turned into stray keys.
  if (buf_.size() == 1 && static_cast<std::uint8_t>(buf_[0]) == kEsc) key(KEY_ESC);
  buf_.clear();
  skipping_ = false;
}

void InputDecoder::key(std::uint8_t k) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = k;
  out_.push_back(e);
}

void InputDecoder::ext(std::uint8_t scan) {
  key(0);
  key(scan);
}

void InputDecoder::decode() {
  std::size_t pos = 0;
  while (pos < buf_.size()) {
    auto c = static_cast<std::uint8_t>(buf_[pos]);
    std::size_t used = 1;
    if (skipping_) {
      if (c >= 0x20 && c <= 0x7E) {
        skipping_ = c < 0x40;  // the final byte ends the sequence
        ++pos;
        continue;
      }
      skipping_ = false;
    }
    if (c == kEsc) {
      used = escape(pos);
    } else if (c >= 0x80) {
      used = utf8(pos);
    } else if (c >= 0x20 && c < 0x7F) {
      key(c);
    } else if (c == '\r' || c == '\n') {
      key(KEY_ENTER);
    } else if (c == '\t') {
      key(KEY_TAB);
    } else if (c == 0x7F || c == 0x08) {
      key(KEY_BACKSPACE);
    }
    // Other control bytes (Ctrl-letters, NUL) mean nothing to the game; a NUL in
    // particular must never pass, it would read as the start of an extended key.
    if (used == 0) break;  // the rest of the sequence has not arrived
    pos += used;
  }
  buf_.erase(0, pos);
}

std::size_t InputDecoder::escape(std::size_t pos) {
  if (pos + 1 >= buf_.size()) return 0;
  char n = buf_[pos + 1];
  if (n == '[') return csi(pos);
  if (n == 'O') return ss3(pos);
  // Esc followed by anything else (another Esc, or a key typed right after it,
  // as Alt+key also arrives): the Esc key, then that byte on its own.
  key(KEY_ESC);
  return 1;
}

std::size_t InputDecoder::csi(std::size_t pos) {
  std::size_t i = pos + 2;
  if (i >= buf_.size()) return 0;
  auto first = static_cast<std::uint8_t>(buf_[i]);

  // X10 / normal mouse report: ESC [ M, then button, column and row, each + 32.
  if (first == 'M') {
    if (i + 3 >= buf_.size()) return 0;
    int b = static_cast<std::uint8_t>(buf_[i + 1]) - 32;
    int x = static_cast<std::uint8_t>(buf_[i + 2]) - 32;
    int y = static_cast<std::uint8_t>(buf_[i + 3]) - 32;
    if (b >= 0) mouse(b, x, y, false, (b & 3) == 3);
    return i + 4 - pos;
  }
  // The Linux console's function keys: ESC [ [ A .. E.
  if (first == '[') {
    if (i + 1 >= buf_.size()) return 0;
    auto f = static_cast<std::uint8_t>(buf_[i + 1]);
    if (f >= 'A' && f <= 'E') ext(static_cast<std::uint8_t>(SCAN_F1 + (f - 'A')));
    return i + 2 - pos;
  }

  std::string params;
  bool intermediate = false;
  std::size_t j = i;
  std::uint8_t fin = 0;
  for (; j < buf_.size(); ++j) {
    auto c = static_cast<std::uint8_t>(buf_[j]);
    if (j - pos >= kMaxSequence) {
      skipping_ = true;  // garbage: drop it up to its final byte
      return j - pos;
    }
    if (c >= 0x30 && c <= 0x3F && !intermediate) {
      params += static_cast<char>(c);
    } else if (c >= 0x20 && c <= 0x2F) {
      intermediate = true;
    } else if (c >= 0x40 && c <= 0x7E) {
      fin = c;
      break;
    } else {
      // A byte that cannot be inside a sequence: drop the broken start and read
      // that byte afresh.
      return j - pos;
    }
  }
  if (fin == 0) return 0;
  std::size_t used = j + 1 - pos;
  if (intermediate) return used;

  if (!params.empty() && params[0] == '<') {
    int v[3];
    if ((fin == 'M' || fin == 'm') && threeParams(params.substr(1), v))
      mouse(v[0], v[1], v[2], true, fin == 'm');
    return used;
  }
  if (!params.empty() && !isDigit(static_cast<std::uint8_t>(params[0])) && params[0] != ';')
    return used;  // private sequences (?, =, >) are answers, not keys

  switch (fin) {
    case 'A': ext(SCAN_UP); break;
    case 'B': ext(SCAN_DOWN); break;
    case 'C': ext(SCAN_RIGHT); break;
    case 'D': ext(SCAN_LEFT); break;
    case 'H': ext(SCAN_HOME); break;
    case 'F': ext(SCAN_END); break;
    case 'P': case 'Q': case 'R': case 'S':
      ext(static_cast<std::uint8_t>(SCAN_F1 + (fin - 'P')));
      break;
    case '~': {
      int n = firstParam(params, 0);
      if (n == 1 || n == 7) ext(SCAN_HOME);
      else if (n == 4 || n == 8) ext(SCAN_END);
      else if (n == 2) ext(SCAN_INS);
      else if (n == 3) ext(SCAN_DEL);
      else if (n == 5) ext(SCAN_PGUP);
      else if (n == 6) ext(SCAN_PGDN);
      else if (n >= 11 && n <= 15) ext(static_cast<std::uint8_t>(SCAN_F1 + (n - 11)));
      else if (n >= 17 && n <= 21) ext(static_cast<std::uint8_t>(SCAN_F1 + 5 + (n - 17)));
      break;
    }
    default: break;  // a sequence the game has no key for
  }
  return used;
}

std::size_t InputDecoder::ss3(std::size_t pos) {
  std::size_t i = pos + 2;
  // Some terminals put a modifier digit between ESC O and the key.
  while (i < buf_.size() && isDigit(static_cast<std::uint8_t>(buf_[i])) && i - pos < 4) ++i;
  if (i >= buf_.size()) return 0;
  auto f = static_cast<std::uint8_t>(buf_[i]);
  if (f < 0x20 || f >= 0x7F) return i - pos;  // broken: read that byte afresh
  switch (f) {
    case 'A': ext(SCAN_UP); break;
    case 'B': ext(SCAN_DOWN); break;
    case 'C': ext(SCAN_RIGHT); break;
    case 'D': ext(SCAN_LEFT); break;
    case 'H': ext(SCAN_HOME); break;
    case 'F': ext(SCAN_END); break;
    case 'M': key(KEY_ENTER); break;  // keypad Enter
    case 'P': case 'Q': case 'R': case 'S':
      ext(static_cast<std::uint8_t>(SCAN_F1 + (f - 'P')));
      break;
    default:
      // Keypad digits in application mode: the game steers its cursor with 4, 6, 8, 2.
      if (f >= 'p' && f <= 'y') key(static_cast<std::uint8_t>('0' + (f - 'p')));
      break;
  }
  return i + 1 - pos;
}

std::size_t InputDecoder::utf8(std::size_t pos) {
  auto c = static_cast<std::uint8_t>(buf_[pos]);
  std::size_t len;
  char32_t cp;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
  } else {
    return 1;  // not a lead byte
  }
  for (std::size_t k = 1; k < len; ++k) {
    if (pos + k >= buf_.size()) return 0;
    auto cc = static_cast<std::uint8_t>(buf_[pos + k]);
    if ((cc & 0xC0) != 0x80) return k;  // broken character: drop it, read the byte afresh
    cp = (cp << 6) | (cc & 0x3F);
  }
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  bool valid = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
  if (valid) {
    std::uint8_t b = UnicodeToCp437(cp);
    // '?' means the page has no such character; the page's pictures of control
    // codes (and the house at 127, which would read as Backspace) are not keys.
    if (b != '?' && b >= 0x20 && b != 0x7F) key(b);
  }
  return len;
}

void InputDecoder::mouse(int code, int x1, int y1, bool sgr, bool release) {
  if (code & (64 | 128)) return;  // wheel and extra buttons: nothing in the game uses them
  int low = code & 3;
  std::uint8_t bit = low == 0 ? kLeft : low == 1 ? kMiddle : low == 2 ? kRight : 0;
  MouseEvent ev;
  ev.x = x1 - 1;
  ev.y = y1 - 1;
  if (code & 32) {
    ev.kind = MouseEvent::Move;
  } else if (release) {
    ev.kind = MouseEvent::Release;
    // The X10 report does not say which button went up: all of them did.
    ev.changed = sgr ? bit : buttons_;
    buttons_ = sgr ? static_cast<std::uint8_t>(buttons_ & ~bit) : 0;
  } else {
    if (bit == 0) return;
    ev.kind = MouseEvent::Press;
    ev.changed = bit;
    buttons_ |= bit;
  }
  ev.buttons = buttons_;
  // The button state above is kept even for reports outside the screen, so a
  // release out there is not lost.
  if (ev.x < 0 || ev.x >= COLS || ev.y < 0 || ev.y >= ROWS) return;
  InputEvent e;
  e.kind = InputEvent::Mouse;
  e.mouse = ev;
  out_.push_back(e);
}

}  // namespace plat
