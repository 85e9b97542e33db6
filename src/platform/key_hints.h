// The keys a screen offers, read from its own text: "[ T ]  Tournament Play" on
// the options, "S = Save Game" under the board, "[Y/n]" after a question, and
// "Please press a key". A front end without a keyboard (a phone) puts these
// keys on buttons, and a tap on a key's text is that key.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace plat {

struct KeyHint {
  std::string keys;  // as the keyboard types them: letters in lower case, digits, Esc, Enter, Tab
  int row = 0;       // 0-based
  int first = 0;     // 0-based columns of the hint with its label, which a tap takes for keys[0]
  int last = 0;
};

struct ScreenKeys {
  bool anyKey = false;         // the screen waits for any key
  std::vector<KeyHint> hints;  // in reading order

  // The hint whose text covers a 0-based cell, or nullptr.
  const KeyHint* at(int col, int row) const;
  // The letters and digits offered, each once, in reading order, in upper case.
  std::string letters() const;
};

ScreenKeys FindScreenKeys(const Screen& s);

}  // namespace plat
