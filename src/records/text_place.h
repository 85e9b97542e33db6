// Where in a record's text something stands, and what, in words for a message.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace takro::records {

// "character 12" in a one-line text, "line 3, character 12" in a longer one.
std::string PlaceIn(std::string_view text, std::size_t offset);

// A piece of a text as a message quotes it: at most 30 characters of it, then its
// length, and bytes that are not printable ASCII written \xNN, so that neither a
// runaway piece nor control characters reach the reader's terminal.
std::string Quoted(std::string_view piece, char quote = '"');

}  // namespace takro::records
