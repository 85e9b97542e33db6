// Code page 437: the one table between the PC text screen's byte codes and Unicode.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// The Unicode code point drawn for a code page 437 byte.
char32_t Cp437ToUnicode(std::uint8_t b);
// The code page 437 byte for a code point, or '?' when the page has none.
std::uint8_t UnicodeToCp437(char32_t cp);
// A UTF-8 string as code page 437 bytes (unknown characters become '?').
std::string Utf8ToCp437(std::string_view utf8);
// Code page 437 bytes as UTF-8.
std::string Cp437ToUtf8(std::string_view bytes);
// Appends the UTF-8 encoding of one code point.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace plat
