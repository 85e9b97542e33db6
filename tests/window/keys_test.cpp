// The window's keys as the game reads them: the same codes the terminal delivers.
#ifdef TAKRO_HAVE_SDL2
#include "platform/window/keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/console.h"

namespace {

using Codes = std::vector<std::uint8_t>;

TEST(WindowKeys, KeysThatTypeNoText) {
  struct {
    int sdl;
    Codes codes;
  } cases[] = {
      {SDLK_RETURN, {plat::KEY_ENTER}},    {SDLK_KP_ENTER, {plat::KEY_ENTER}},  {SDLK_ESCAPE, {plat::KEY_ESC}},
      {SDLK_TAB, {plat::KEY_TAB}},         {SDLK_BACKSPACE, {plat::KEY_BACKSPACE}},
      {SDLK_UP, {0, plat::SCAN_UP}},       {SDLK_DOWN, {0, plat::SCAN_DOWN}},   {SDLK_LEFT, {0, plat::SCAN_LEFT}},
      {SDLK_RIGHT, {0, plat::SCAN_RIGHT}}, {SDLK_HOME, {0, plat::SCAN_HOME}},   {SDLK_END, {0, plat::SCAN_END}},
      {SDLK_PAGEUP, {0, plat::SCAN_PGUP}}, {SDLK_PAGEDOWN, {0, plat::SCAN_PGDN}}, {SDLK_INSERT, {0, plat::SCAN_INS}},
      {SDLK_DELETE, {0, plat::SCAN_DEL}},  {SDLK_F1, {0, 59}},                  {SDLK_F10, {0, 68}},
      // Keys that type text come as text; others mean nothing to the game.
      {SDLK_a, {}}, {SDLK_SPACE, {}}, {SDLK_F11, {}}, {SDLK_LCTRL, {}}, {SDLK_KP_4, {}},
  };
  for (auto& c : cases) EXPECT_EQ(plat::window::KeyDownCodes(c.sdl, true), c.codes) << SDL_GetKeyName(c.sdl);
}

// With Num Lock off the keypad's keys are cursor keys; with it on they type digits.
TEST(WindowKeys, KeypadWithoutNumLock) {
  struct {
    int sdl;
    Codes codes;
  } cases[] = {
      {SDLK_KP_8, {0, plat::SCAN_UP}},   {SDLK_KP_2, {0, plat::SCAN_DOWN}}, {SDLK_KP_4, {0, plat::SCAN_LEFT}},
      {SDLK_KP_6, {0, plat::SCAN_RIGHT}}, {SDLK_KP_7, {0, plat::SCAN_HOME}}, {SDLK_KP_1, {0, plat::SCAN_END}},
      {SDLK_KP_9, {0, plat::SCAN_PGUP}}, {SDLK_KP_3, {0, plat::SCAN_PGDN}}, {SDLK_KP_0, {0, plat::SCAN_INS}},
      {SDLK_KP_PERIOD, {0, plat::SCAN_DEL}}, {SDLK_KP_ENTER, {plat::KEY_ENTER}}, {SDLK_RETURN, {plat::KEY_ENTER}},
  };
  for (auto& c : cases) {
    EXPECT_EQ(plat::window::KeyDownCodes(c.sdl, false), c.codes) << SDL_GetKeyName(c.sdl);
    if (c.sdl != SDLK_KP_ENTER && c.sdl != SDLK_RETURN) {
      EXPECT_EQ(plat::window::KeyDownCodes(c.sdl, true), Codes{}) << SDL_GetKeyName(c.sdl);
    }
  }
}

TEST(WindowKeys, TypedTextInCodePage437) {
  struct {
    const char* utf8;
    Codes codes;
  } cases[] = {
      {"a", {'a'}}, {"T", {'T'}}, {" ", {' '}}, {"?", {'?'}}, {"é", {0x82}}, {"±", {0xF1}},
      {"€", {}},    // not in the page
      {"x€?", {'x', '?'}},
  };
  for (auto& c : cases) EXPECT_EQ(plat::window::TextCodes(c.utf8), c.codes) << c.utf8;
}

}  // namespace
#endif
