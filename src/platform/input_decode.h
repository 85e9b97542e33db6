// Turns the bytes a terminal sends into the keys and mouse events the game reads:
// plain and UTF-8 characters as code page 437 keys, the PC's extended keys as 0
// and a scan code, and mouse reports in both the SGR and the X10 protocols.
// A pure function of its input, so it can be tested and fuzzed without a terminal.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/backend.h"

namespace plat {

class InputDecoder {
 public:
  // Adds bytes read from the terminal; a sequence cut between two calls is kept
  // until the rest arrives.
  void feed(const char* data, std::size_t n);
  // Takes the next decoded event; false when none is ready.
  bool next(InputEvent& ev);
  // No more bytes came for a while (~25 ms): a lone Esc is the Esc key, and
  // other unfinished sequences are given up.
  void timeout();
  // True while bytes wait for the rest of their sequence (the caller then
  // arranges for timeout()).
  bool pending() const { return !buf_.empty(); }

 private:
  std::string buf_;
  std::deque<InputEvent> out_;
  std::uint8_t buttons_ = 0;  // mouse buttons held, in MouseEvent's bits
  bool skipping_ = false;     // inside an over-long sequence, dropping it to its end

  void decode();
  // Each returns the bytes used from buf_ at pos, 0 when the sequence is not
  // complete yet.
  std::size_t escape(std::size_t pos);
  std::size_t csi(std::size_t pos);
  std::size_t ss3(std::size_t pos);
  std::size_t utf8(std::size_t pos);
  void key(std::uint8_t k);
  void ext(std::uint8_t scan);
  void mouse(int code, int x1, int y1, bool sgr, bool release);
};

}  // namespace plat
