/*
 * Text helpers shared by protocols: values and squares become reply text, and a received line
 * becomes words, none for a blank line.
 */
#include "engine/protocol_io.h"

#include <cstdio>
#include <sstream>

namespace takro::engine {

std::string DiscsText(double discs) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", discs);
  return buf;
}

std::string MoveText(int square) {
  if (square == PASS_SQUARE) return "PA";
  std::string s = SquareName(square);
  // Only a to z shift, so "f5" becomes "F5" with its digit kept.
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

}  // namespace takro::engine
