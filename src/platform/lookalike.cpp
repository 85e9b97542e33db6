#include "platform/lookalike.h"

#include <string_view>

namespace plat {
namespace {

// 00..1F: faces, suits, arrows and the like.
constexpr std::string_view kLow = " oo*****#o#mfjj*><|!PS-|^v><L-^v";
// 80..AF: accented letters and signs, by their base letter.
constexpr std::string_view kLatin = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>";
// E0..FF: Greek letters and mathematical signs.
constexpr std::string_view kHigh = "aBGpSsutFOOd8oen=+><()/~o..vn2# ";
static_assert(kLow.size() == 32 && kLatin.size() == 48 && kHigh.size() == 32);

}  // namespace

char AsciiLookalike(std::uint8_t b) {
  if (b < 0x20) return kLow[b];
  if (b < 0x7F) return static_cast<char>(b);
  if (b == 0x7F) return '^';
  if (b < 0xB0) return kLatin[b - 0x80];
  if (b <= 0xB2) return ":%@"[b - 0xB0];  // the three shades
  if (b == 0xB3 || b == 0xBA) return '|';
  if (b == 0xC4) return '-';
  if (b == 0xCD) return '=';
  if (b <= 0xDA) return '+';  // corners and junctions of the single and double lines
  if (b < 0xE0) return '#';   // full and half blocks: the discs
  return kHigh[b - 0xE0];
}

}  // namespace plat
