#include "records/text_place.h"

namespace takro::records {

std::string PlaceIn(std::string_view text, std::size_t offset) {
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  const std::string at = "character " + std::to_string(offset - lineStart + 1);
  const bool oneLine = text.find('\n') == std::string_view::npos || text.find('\n') == text.size() - 1;
  return oneLine ? at : "line " + std::to_string(line) + ", " + at;
}

}  // namespace takro::records
