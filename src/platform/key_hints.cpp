#include "platform/key_hints.h"

#include <string_view>

#include "platform/console.h"

namespace plat {
namespace {

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Code page 437's lines, boxes, blocks and shades: the frames around the text.
bool IsFrame(char c) {
  const auto b = static_cast<std::uint8_t>(c);
  return b >= 0xB0 && b <= 0xDF;
}

// The key a name stands for: one letter or digit, or ESC, RET, ENTER or TAB; 0 for none.
char KeyNamed(std::string_view name) {
  if (name.size() == 1 && IsAlnum(name[0])) return Lower(name[0]);
  if (name == "ESC") return static_cast<char>(KEY_ESC);
  if (name == "RET" || name == "ENTER") return static_cast<char>(KEY_ENTER);
  if (name == "TAB") return static_cast<char>(KEY_TAB);
  return 0;
}

std::string_view NameAt(std::string_view row, std::size_t i) {
  std::size_t k = i;
  while (k < row.size() && IsAlnum(row[k])) ++k;
  return row.substr(i, k - i);
}

// A hint found on a row: its keys and its own text, [first, end).
struct Found {
  std::string keys;
  std::size_t first = 0, end = 0;
};

// "[ RET ]", "[ 2/W/S ]", "[Y/n]": key names between slashes in brackets.
bool Bracketed(std::string_view row, std::size_t i, Found& f) {
  if (row[i] != '[') return false;
  std::size_t j = i + 1;
  while (j < row.size() && row[j] == ' ') ++j;
  std::string keys;
  for (;;) {
    const std::string_view name = NameAt(row, j);
    const char key = KeyNamed(name);
    if (key == 0) return false;
    keys += key;
    j += name.size();
    if (j >= row.size() || row[j] != '/') break;
    ++j;
  }
  while (j < row.size() && row[j] == ' ') ++j;
  if (j >= row.size() || row[j] != ']') return false;
  f = {keys, i, j + 1};
  return true;
}

// "S = Save Game": a key name standing on its own before " = ".
bool Assigned(std::string_view row, std::size_t i, Found& f) {
  if (i > 0 && row[i - 1] != ' ') return false;
  const std::string_view name = NameAt(row, i);
  if (name.empty() || row.substr(i + name.size(), 3) != " = ") return false;
  const char key = KeyNamed(name);
  if (key == 0) return false;
  f = {std::string(1, key), i, i + name.size() + 3};
  return true;
}

bool AsksForAnyKey(std::string_view row) {
  std::string lower(row);
  for (char& c : lower) c = Lower(c);
  return lower.find("press a key") != std::string::npos;
}

}  // namespace

const KeyHint* ScreenKeys::at(int col, int row) const {
  for (const KeyHint& h : hints)
    if (h.row == row && col >= h.first && col <= h.last) return &h;
  return nullptr;
}

std::string ScreenKeys::letters() const {
  std::string out;
  for (const KeyHint& h : hints)
    for (char k : h.keys)
      if (IsAlnum(k) && out.find(Upper(k)) == std::string::npos) out += Upper(k);
  return out;
}

ScreenKeys FindScreenKeys(const Screen& s) {
  ScreenKeys found;
  for (int y = 0; y < ROWS; ++y) {
    std::string text(COLS, ' ');
    for (int x = 0; x < COLS; ++x) text[static_cast<std::size_t>(x)] = static_cast<char>(s.cells[y][x].ch);
    const std::string_view row(text);
    if (AsksForAnyKey(row)) found.anyKey = true;
    std::vector<Found> onRow;
    for (std::size_t i = 0; i < row.size();) {
      Found f;
      if (Bracketed(row, i, f) || Assigned(row, i, f)) {
        onRow.push_back(f);
        i = f.end;
      } else {
        ++i;
      }
    }
    // Each hint's label runs on to the next hint or a frame; blanks and dashes
    // between hints belong to neither.
    for (std::size_t n = 0; n < onRow.size(); ++n) {
      const std::size_t limit = n + 1 < onRow.size() ? onRow[n + 1].first : row.size();
      std::size_t last = onRow[n].end - 1;
      for (std::size_t c = onRow[n].end; c < limit && !IsFrame(row[c]); ++c)
        if (row[c] != ' ' && row[c] != '-') last = c;
      found.hints.push_back({onRow[n].keys, y, static_cast<int>(onRow[n].first), static_cast<int>(last)});
    }
  }
  return found;
}

}  // namespace plat
