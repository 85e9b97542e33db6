// The virtual 80 x 50 PC colour text console and the keyboard, mouse, clock,
// random generator, speaker and program end that the game sees.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/random.h"

namespace plat {

// Text colours of the PC text mode; add BLINK for blinking text.
enum : int {
  BLACK = 0, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
  DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE,
  BLINK = 128
};

// Key codes.
constexpr std::uint8_t KEY_ENTER = 13, KEY_ESC = 27, KEY_TAB = 9, KEY_BACKSPACE = 8;
constexpr std::uint8_t SCAN_UP = 72, SCAN_LEFT = 75, SCAN_RIGHT = 77, SCAN_DOWN = 80,
                       SCAN_HOME = 71, SCAN_END = 79, SCAN_PGUP = 73, SCAN_PGDN = 81,
                       SCAN_INS = 82, SCAN_DEL = 83, SCAN_F1 = 59;

// ---- Text screen ----
// Text colour 0..15, +128 blinking.
void TextColor(int c);
// Background colour 0..7.
void TextBackground(int c);
// Cursor to column x, row y (1-based); a position off the screen leaves the cursor alone.
void GotoXY(int x, int y);
int WhereX();
int WhereY();
// Fills the screen with blanks in the current background and homes the cursor.
void ClrScr();
// Writes UTF-8 text at the cursor; '\n' ends the line. Wraps at column 80, scrolls at the bottom.
void Write(std::string_view utf8);
// Writes one code page 437 character.
void WriteChar(std::uint8_t cp437);
// Writes n right-aligned in a field of at least width characters.
void WriteInt(long n, int width = 0);
// Ends the line: cursor to column 1 of the next row, scrolling on the last row.
void WriteLn();
inline void WriteLn(std::string_view s) {
  Write(s);
  WriteLn();
}
// Reads the screen: one cell, or one row as UTF-8 text (1-based).
const Cell& CellAt(int x, int y);
std::string RowText(int y);
const Screen& CurrentScreen();
// The current colours.
int CurrentTextColor();
int CurrentBackground();

// ---- Text mode ----
// The text mode in force at start (3, colour 80 x 25) and the switch to 80 x 50 (259).
int LastMode();
void TextMode(int mode);
bool ScreenActive();
// The text written before the screen mode was first set, as UTF-8 ('\n' ends a line).
const std::string& TextBeforeScreen();
// Shows the screen now (before a long wait).
void Flush();

// ---- Keyboard ----
// True when a key is waiting. Cheap enough for every search node.
bool KeyPressed();
// Waits for and reads one key; an extended key reads as 0, then its scan code.
std::uint8_t ReadKey();
// Reads a typed line with echo at the cursor (Backspace edits), then ends the line.
// The result is UTF-8.
std::string ReadLine(std::size_t maxLen = 255);
// The decimal number at the start of a typed line (blanks and a sign allowed, the rest
// ignored); nothing when the line does not start with a number or it does not fit.
std::optional<long> ParseNumber(std::string_view line);

// ---- Mouse and event system ----
void MouseInit();
void MouseDone();
void MouseSetMode(int mode);
void MouseShow();
void MouseHide();
// Fetches the next mouse event, if any.
bool MouseGetEvent(MouseEvent& ev);

// ---- Clock ----
void GetTime(unsigned& h, unsigned& m, unsigned& s, unsigned& hund);
// False when the clock moves only as it is read (the scripted backend): a loop that
// reads it less often would then see less time pass.
bool TimePassesUnread();
// Waits ms milliseconds (sound keeps its state meanwhile).
void Delay(unsigned ms);

// ---- Speaker ----
void Sound(unsigned hz);
void NoSound();
std::uint8_t PortIn61();
void PortOut61(std::uint8_t v);
// The empty counting loop of the click and sweep generators: n iterations of a
// fixed length of sound time (one microsecond each).
void SpinLoops(long n);

// ---- Program end ----
// Thrown to end the program; main restores the terminal and exits with code.
struct ProgramExit {
  int code = 0;
};
[[noreturn]] void Halt(int code);

// Back to a blank console, empty input queues and normal colours (tests, start-up).
void ResetConsole(bool screenActive = true);

}  // namespace plat
