/*
 * Reads one line straight from the stream buffer, one character at a time, and stores no more than
 * the given length.
 */
#include "solve/line_reader.h"

#include <istream>

namespace takro::solve {

LineRead ReadLine(std::istream& in, std::string& line, std::size_t longest) {
  line.clear();
  // The true keeps the sentry from skipping blanks, so empty lines come through as lines.
  const std::istream::sentry ready(in, true);
  if (!ready) return LineRead::END;
  std::streambuf& buf = *in.rdbuf();
  using Traits = std::istream::traits_type;
  try {
    for (;;) {
      // Once the line is full the next character is only peeked at: with a limit of 3, "abc" and a
      // line end give LINE, while "abcd" gives TOO_LONG and the d stays unread.
      const Traits::int_type c = line.size() < longest ? buf.sbumpc() : buf.sgetc();
      if (Traits::eq_int_type(c, Traits::eof())) {
        in.setstate(std::ios::eofbit);
        return line.empty() ? LineRead::END : LineRead::LINE;
      }
      if (line.size() == longest) {
        if (Traits::to_char_type(c) != '\n') return LineRead::TOO_LONG;
        buf.sbumpc();
        return LineRead::LINE;
      }
      if (Traits::to_char_type(c) == '\n') return LineRead::LINE;
      line += Traits::to_char_type(c);
    }
  } catch (...) {
    // A file that cannot be read (a folder, a failing disk) throws from its buffer.
    in.setstate(std::ios::badbit);
    return LineRead::END;
  }
}

}  // namespace takro::solve
