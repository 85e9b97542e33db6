/*
 * Builds the place and the quoted piece of an error message by walking the text byte by byte, so
 * characters are counted as bytes.
 */
#include "records/text_place.h"

#include <cstdio>

namespace takro::records {

std::string PlaceIn(std::string_view text, std::size_t offset) {
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  const std::string at = "character " + std::to_string(offset - lineStart + 1);
  // A newline that only ends the text does not make it a longer one.
  const bool oneLine = text.find('\n') == std::string_view::npos || text.find('\n') == text.size() - 1;
  return oneLine ? at : "line " + std::to_string(line) + ", " + at;
}

std::string Quoted(std::string_view piece, char quote) {
  constexpr std::size_t kQuotedChars = 30;
  std::string out(1, quote);
  // The limit counts bytes of the piece, not of the output: 30 control bytes come out as 120
  // characters.
  for (std::size_t i = 0; i < piece.size() && i < kQuotedChars; ++i) {
    const unsigned char c = static_cast<unsigned char>(piece[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  if (piece.size() > kQuotedChars) return out + "..." + quote + " (" + std::to_string(piece.size()) + " characters)";
  return out + quote;
}

}  // namespace takro::records
