// The terminal's bytes as the game's keys and clicks.
#include "platform/input_decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::InputDecoder;
using plat::InputEvent;
using plat::MouseEvent;

// Events in a short readable form: "13" a key, "0,72" an extended key,
// "P1:4,5/1" a press of button bit 1 at 0-based cell 4,5 with buttons 1 held after it
// ("R" release, "M" motion).
std::string Show(InputDecoder& d) {
  std::string s;
  InputEvent e;
  // Reads until the decoder has no more events, so a second call returns just what a later feed or
  // timeout adds.
  while (d.next(e)) {
    if (!s.empty()) s += ' ';
    if (e.kind == InputEvent::Key) {
      s += std::to_string(e.key);
      // A key of 0 is the first half of an extended key, so the second half is fetched here and
      // joined: 0 then 72 prints as "0,72".
      if (e.key == 0 && d.next(e)) s += "," + std::to_string(e.key);
    } else {
      const MouseEvent& m = e.mouse;
      s += m.kind == MouseEvent::Press ? 'P' : m.kind == MouseEvent::Release ? 'R' : 'M';
      s += std::to_string(m.changed) + ":" + std::to_string(m.x) + "," + std::to_string(m.y) + "/" +
           std::to_string(m.buttons);
    }
  }
  return s;
}

std::string DecodeWhole(const std::string& bytes, bool timeout) {
  InputDecoder d;
  d.feed(bytes.data(), bytes.size());
  if (timeout) d.timeout();
  return Show(d);
}

// The input is a std::string because its size counts an embedded NUL, where a plain C string would
// end.
struct Case {
  const char* what;
  std::string bytes;
  const char* events;
};

// Literals such as "\xff" "b" are split because a hex escape swallows every hex digit after it. In
// the X10 rows a byte carries its value plus 32: "p" and "R" are 112 - 32 = 80 and 82 - 32 = 50,
// the 0-based cell 79,49. There "#" gives 3, a release that names no button, so the expected
// button has to come from the one held before.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"printable ASCII", "aZ 9~", "97 90 32 57 126"},
      {"Enter as CR, LF and keypad", "\r\n\x1bOM", "13 13 13"},
      {"Tab", "\t", "9"},
      {"Backspace as DEL and BS", "\x7f\x08", "8 8"},
      {"other control bytes and NUL dropped", std::string("\x01\x03", 2) + std::string(1, '\0') + "x", "120"},
      {"UTF-8 mapped to code page 437", "\xc3\xa9\xc3\x84\xe2\x96\x88", "130 142 219"},
      {"unmappable UTF-8 dropped", "\xe2\x82\xac" "a\xf0\x9f\x98\x80", "97"},
      {"pictures of control codes are no keys", "\xe2\x98\xba\xe2\x8c\x82", ""},
      {"stray continuation and bad lead bytes dropped", "\x80\xbf\xff" "b", "98"},
      {"broken UTF-8 keeps the byte after it", "\xc3" "a", "97"},
      {"overlong encoding dropped", "\xe0\x80\xa0" "c", "99"},
      {"arrows CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", "0,72 0,80 0,77 0,75"},
      {"arrows SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", "0,72 0,80 0,77 0,75"},
      {"Home in four spellings", "\x1b[H\x1b[1~\x1b[7~\x1bOH", "0,71 0,71 0,71 0,71"},
      {"End in four spellings", "\x1b[F\x1b[4~\x1b[8~\x1bOF", "0,79 0,79 0,79 0,79"},
      {"PgUp PgDn Ins Del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", "0,73 0,81 0,82 0,83"},
      {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", "0,59 0,60 0,61 0,62"},
      {"F1-F5 tilde", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", "0,59 0,60 0,61 0,62 0,63"},
      {"F6-F10 tilde", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", "0,64 0,65 0,66 0,67 0,68"},
      {"F1 Linux console", "\x1b[[A\x1b[[E", "0,59 0,63"},
      {"modifiers ignored", "\x1b[1;5A\x1b[1;2H\x1b[5;3~\x1b[1;2P\x1bO5D", "0,72 0,71 0,73 0,59 0,75"},
      {"unknown CSI dropped whole", "\x1b[I\x1b[200~x\x1b[?1;2c\x1b[99~\x1b[1 q", "120"},
      {"control byte inside CSI breaks it", "\x1b[1\ry", "13 121"},
      {"overlong CSI dropped", "\x1b[" + std::string(40, '1') + "~z", "122"},
      {"keypad digits", "\x1bOt\x1bOx", "52 56"},
      {"Esc then a key typed fast", "\x1bn", "27 110"},
      {"Esc Esc", "\x1b\x1b", "27 27"},
      {"SGR left press and release, 1-based to 0-based", "\x1b[<0;5;7M\x1b[<0;5;7m", "P1:4,6/1 R1:4,6/0"},
      {"SGR middle and right", "\x1b[<1;1;1M\x1b[<2;80;50M\x1b[<2;80;50m\x1b[<1;1;1m",
       "P4:0,0/4 P2:79,49/6 R2:79,49/4 R4:0,0/0"},
      {"SGR with modifier bits", "\x1b[<16;3;3M", "P1:2,2/1"},
      {"SGR motion", "\x1b[<0;2;2M\x1b[<32;3;2M", "P1:1,1/1 M0:2,1/1"},
      {"SGR wheel ignored", "\x1b[<64;3;3M\x1b[<65;3;3M", ""},
      {"SGR outside 80x50 dropped", "\x1b[<0;81;5M\x1b[<0;5;51M\x1b[<0;0;5M", ""},
      {"SGR malformed dropped", "\x1b[<0;5M\x1b[<0;5;5;5M\x1b[<0;1;1;M", ""},
      {"X10 press and release", "\x1b[M !'\x1b[M#!'", "P1:0,6/1 R1:0,6/0"},
      {"X10 right at the far corner", "\x1b[M\"pR\x1b[M#pR", "P2:79,49/2 R2:79,49/0"},
      {"X10 wheel and outside ignored", "\x1b[M`!!\x1b[M q!", ""},
  };
  return cases;
}

TEST(InputDecode, TableOfSequences) {
  for (const Case& c : Cases()) EXPECT_EQ(DecodeWhole(c.bytes, true), c.events) << c.what;
}

// Every case cut at every point, and fed one byte at a time, reads the same as whole.
TEST(InputDecode, SplitSequencesDecodeTheSame) {
  for (const Case& c : Cases()) {
    // The cut runs from 1 to size - 1, so neither part is empty; a one-byte case skips this loop
    // and is covered by the byte-by-byte feed below. Nothing is read and no timeout is given
    // between the two feeds, so the decoder has to carry a half-read sequence across them.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      InputDecoder d;
      d.feed(c.bytes.data(), cut);
      d.feed(c.bytes.data() + cut, c.bytes.size() - cut);
      d.timeout();
      EXPECT_EQ(Show(d), c.events) << c.what << " cut at " << cut;
    }
    InputDecoder d;
    for (char b : c.bytes) d.feed(&b, 1);
    d.timeout();
    EXPECT_EQ(Show(d), c.events) << c.what << " byte by byte";
  }
}

// An Esc byte may be the key itself or the start of a sequence. Reading before the timeout shows
// that the decoder holds it back, and reading after shows that it then counts as key 27.
TEST(InputDecode, LoneEscWaitsForTimeout) {
  InputDecoder d;
  d.feed("\x1b", 1);
  EXPECT_EQ(Show(d), "");
  EXPECT_TRUE(d.pending());
  d.timeout();
  EXPECT_EQ(Show(d), "27");
  EXPECT_FALSE(d.pending());
}

TEST(InputDecode, UnfinishedSequencesAreGivenUpOnTimeout) {
  // One or more beginnings of each kind: CSI, SS3, SGR mouse, X10 mouse and a UTF-8 character
  // lacking its last byte. Unlike a lone Esc, these yield no 27 when given up.
  for (const char* cut : {"\x1b[", "\x1bO", "\x1b[1;5", "\x1b[<0;12", "\x1b[M !", "\xe2\x96"}) {
    InputDecoder d;
    d.feed(cut, std::string(cut).size());
    EXPECT_TRUE(d.pending()) << cut + 1;
    d.timeout();
    EXPECT_EQ(Show(d), "") << cut + 1;
    d.feed("k", 1);  // the next key reads normally
    EXPECT_EQ(Show(d), "107") << cut + 1;
  }
}

TEST(InputDecode, ReleaseOutsideTheScreenStillLetsGoOfTheButton) {
  InputDecoder d;
  // Column 90 is past the 80 columns, so the release itself gives no event. The right press that
  // follows must still show buttons 2; it would show 1 + 2 = 3 if the left button were still held.
  std::string s = "\x1b[<0;5;5M\x1b[<0;90;5m\x1b[<2;6;6M";
  d.feed(s.data(), s.size());
  EXPECT_EQ(Show(d), "P1:4,4/1 P2:5,5/2");
}

}  // namespace
