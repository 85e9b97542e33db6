// The lines of a problem file, read one at a time as they come, each held to a
// length that no position line comes near: a file without line ends, or a stream
// that never sends one, cannot fill the memory.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>

namespace takro::solve {

// Far longer than a position with the answer of every move and a comment.
constexpr std::size_t kLongestLine = 4096;

enum class LineRead { LINE, END, TOO_LONG };

// Reads up to the next end of line (not kept) or the end of the text, and returns
// as soon as the line is there, without waiting for more. TOO_LONG when more than
// `longest` characters come without an end of line: `line` holds the first
// `longest` and the rest is left unread. END when nothing is left; a failure to
// read sets in.bad().
LineRead ReadLine(std::istream& in, std::string& line, std::size_t longest = kLongestLine);

}  // namespace takro::solve
