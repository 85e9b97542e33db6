// Where in a record's text something stands, in words for a message.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace takro::records {

// "character 12" in a one-line text, "line 3, character 12" in a longer one.
std::string PlaceIn(std::string_view text, std::size_t offset);

}  // namespace takro::records
