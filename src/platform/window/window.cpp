// The game in an SDL2 window: the text screen painted as the VGA shows it, scaled by a
// whole factor, with the keyboard and mouse turned into the PC's keys and text cells.
#include "platform/window/window.h"

#ifndef TAKRO_HAVE_SDL2

namespace plat::window {
bool Open(std::string* why) {
  if (why) *why = "this build of TAKRO has no window support (SDL2 was missing)";
  return false;
}
int Run(int, char**, int (*)(int, char**), void (*)()) { return 1; }
}  // namespace plat::window

#else

#include <SDL.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/console.h"
#include "platform/desktop/end_request.h"
#include "platform/desktop/host.h"
#include "platform/icon.h"
#include "platform/painter.h"
#include "platform/window/display_lost.h"
#include "platform/window/keys.h"

namespace plat::window {
namespace {

constexpr long kFrameMs = 16;     // no picture sooner than this after the last, unless forced
constexpr long kPollEveryMs = 5;  // the search asks for keys far more often than this
constexpr int kIdleWaitMs = 10;
// No wait for events lasts longer than this, so that a signal's request to end is
// seen soon. Nothing can wake SDL's wait from a signal handler, and an event put in
// from a thread of our own is no way either: SDL then sends a message to the window,
// which races with the window's end and can kill the program with an X error.
constexpr int kRequestCheckMs = 100;
// How long a wait for events sleeps between two looks.
constexpr Uint32 kEventSleepMs = 4;

// The exit code when the display goes away: that of a hang-up, as the session that
// showed the game has ended.
constexpr int kDisplayLostExit = 129;

// Thrown where the program waits or polls, once the window has been closed or a signal
// has asked the program to end; code is the exit code.
struct WindowClosed {
  int code = 0;
};

// The coarse clock (a few milliseconds) is plenty for frames and blinking, and cheap
// enough for the search's poll at every node.
long monoMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

long preciseUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// Runs f with standard error sent nowhere: the display libraries print their
// complaints there (libwayland without XDG_RUNTIME_DIR, for one).
template <class F>
auto Quietly(F f) {
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    dup2(null, STDERR_FILENO);
    close(null);
  }
  auto r = f();
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  return r;
}

class WindowBackend final : public desktop::DesktopBackend {
 public:
  explicit WindowBackend(std::unique_ptr<SpeakerSink> speaker)
      : speaker_(std::move(speaker)), pixels_(static_cast<std::size_t>(TEXT_PIXEL_W) * TEXT_PIXEL_H * 4) {}
  ~WindowBackend() override { destroy(); }

  void startScreen() override {
    opened_ = true;
    if (window_) {
      SDL_ShowWindow(window_);
      dirty_ = true;
      return;
    }
    int scale = 1;
    SDL_Rect desk{};
    if (SDL_GetDisplayUsableBounds(0, &desk) == 0)
      while (TEXT_PIXEL_W * (scale + 1) <= desk.w && TEXT_PIXEL_H * (scale + 1) <= desk.h) ++scale;
    window_ = SDL_CreateWindow("TAKRO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, TEXT_PIXEL_W * scale,
                               TEXT_PIXEL_H * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, TEXT_PIXEL_W, TEXT_PIXEL_H);
    setIcon();
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    // The picture keeps its shape: whole multiples of 720 x 400, black bands around it.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_RenderSetLogicalSize(renderer_, TEXT_PIXEL_W, TEXT_PIXEL_H);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, TEXT_PIXEL_W,
                                 TEXT_PIXEL_H);
    if (!texture_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_ShowCursor(SDL_DISABLE);  // over the window the text-mode pointer stands in for it
    SDL_StartTextInput();
    // Shown only now: making the renderer may replace the window by one of another
    // kind, and the first must never be seen (or found by a desktop tool) and vanish.
    SDL_ShowWindow(window_);
    dirty_ = true;
  }

  // The program's icon for the desktop's task bar and window switcher (on X11 the
  // window's _NET_WM_ICON); a window without it is only less easy to find.
  void setIcon() {
    constexpr int kIconPixels = 64;
    std::vector<std::uint8_t> icon = IconRgba(kIconPixels);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), kIconPixels, kIconPixels, 32,
                                                              4 * kIconPixels, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }

  void endScreen() override {
    if (window_) SDL_HideWindow(window_);
  }

  void present(const Screen& s, bool force) override {
    screen_ = &s;
    if (!window_ || closed_) return;
    draw(monoMs(), force);
  }

  void pump(std::deque<InputEvent>& out, int timeoutMs) override {
    checkClosed();
    if (timeoutMs == 0) {
      long now = monoMs();
      if (now - lastPollMs_ >= kPollEveryMs) {
        lastPollMs_ = now;
        events(0);
        draw(now, false);
      }
      drain(out);
      checkClosed();
      return;
    }
    long deadline = timeoutMs > 0 ? monoMs() + timeoutMs : 0;
    for (;;) {
      drain(out);
      if (!out.empty()) return;
      checkClosed();
      long now = monoMs();
      int ms = untilNextChange(now);
      if (timeoutMs > 0) {
        long left = deadline - now;
        if (left <= 0) return;
        if (ms < 0 || ms > left) ms = static_cast<int>(left);
      }
      events(ms);
      draw(monoMs(), false);
    }
  }

  void idle(std::deque<InputEvent>& out) override {
    checkClosed();
    int ms = untilNextChange(monoMs());
    events(ms < 0 || ms > kIdleWaitMs ? kIdleWaitMs : ms);
    lastPollMs_ = monoMs();
    draw(lastPollMs_, false);
    drain(out);
    checkClosed();
  }

  ClockTime now() override {
    return clock_.now();
  }

  void sleepMs(unsigned ms) override {
    checkClosed();
    // Waits that follow one another closely (the notes of a sound effect) run to
    // chained deadlines, so the time spent between them does not add up.
    long now = preciseUs();
    long end = (chained_ && now - lastEndUs_ >= 0 && now - lastEndUs_ < 20000) ? lastEndUs_ : now;
    end += static_cast<long>(ms) * 1000;
    // The window keeps answering meanwhile: input is kept for later, the picture drawn.
    while ((now = preciseUs()) < end) {
      long leftMs = (end - now) / 1000;
      if (window_ && !closed_ && leftMs >= 2) {
        int wait = untilNextChange(monoMs());
        events(wait < 0 || wait > leftMs - 1 ? static_cast<int>(leftMs - 1) : wait);
        checkClosed();
        draw(monoMs(), false);
      } else {
        timespec t{static_cast<time_t>((end - now) / 1000000), ((end - now) % 1000000) * 1000L};
        nanosleep(&t, nullptr);
      }
    }
    lastEndUs_ = end;
    chained_ = true;
    checkClosed();
  }

  SpeakerSink& speaker() override { return *speaker_; }

  void showPointer(bool visible) override {
    if (visible == pointerShown_) return;
    pointerShown_ = visible;
    dirty_ = true;
  }

  // After the close has been reported, the program may still save its files (and show
  // why one failed): nothing is drawn and nothing more is thrown.
  void destroy() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  // The display is gone: the window is let go of unused (any call would go to the dead
  // connection), and nothing more is drawn or thrown. True when the program had started
  // its screen, and so has results to save.
  bool abandon() {
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    closed_ = true;
    return opened_;
  }

 private:
  std::unique_ptr<SpeakerSink> speaker_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint8_t> pixels_;
  const Screen* screen_ = nullptr;
  Screen drawn_;                 // the cells of the picture in the window
  bool drawnBlinkOn_ = true;
  int drawnPointerCol_ = -2, drawnPointerRow_ = -2;
  bool dirty_ = true;            // something may have changed since the last picture
  long lastFrameMs_ = -1000;
  long lastPollMs_ = -1000;
  std::deque<InputEvent> queue_;
  bool pointerShown_ = false;    // the program shows the pointer
  bool mouseIn_ = false;         // the mouse is over the picture
  int mouseCol_ = 0, mouseRow_ = 0;
  std::uint8_t buttons_ = 0;
  bool opened_ = false;          // the program has started its screen
  bool closing_ = false;         // the window's close was asked for
  bool closed_ = false;          // ... or a signal's request to end, and reported to the program
  bool chained_ = false;
  long lastEndUs_ = 0;  // where the last wait ended
  desktop::LocalClock clock_;

  // Ctrl-C in the terminal the window was started from, kill and a hang-up end the
  // program as closing the window does, with the exit code of the signal.
  void checkClosed() {
    if (closed_) return;
    int sig = endreq::Requested();
    if (!closing_ && !sig) return;
    closed_ = true;
    destroy();
    // Before its screen the program has played nothing and may not have read its
    // results yet: there is nothing to save, and writing would put zeros in their place.
    if (!opened_) throw ProgramExit{128 + sig};
    throw WindowClosed{sig ? 128 + sig : 0};
  }

  static bool blinkOn(long ms) { return (ms / BLINK_PHASE_MS) % 2 == 0; }

  bool hasBlinking() const {
    if (!screen_) return false;
    for (const auto& row : screen_->cells)
      for (const Cell& c : row)
        if (c.blink) return true;
    return false;
  }

  // Where the text-mode pointer is drawn: the cell under the mouse while the program
  // shows the pointer and the mouse is over the picture; -1 none.
  void pointerCell(int& col, int& row) const {
    col = row = -1;
    if (pointerShown_ && mouseIn_) {
      col = mouseCol_;
      row = mouseRow_;
    }
  }

  // True when the picture in the window is not the one to show at time now.
  bool stale(long now) const {
    if (!window_ || closed_ || !screen_) return false;
    if (dirty_) return true;
    int pc, pr;
    pointerCell(pc, pr);
    if (pc != drawnPointerCol_ || pr != drawnPointerRow_) return true;
    if (blinkOn(now) != drawnBlinkOn_ && hasBlinking()) return true;
    return std::memcmp(&drawn_, screen_, sizeof(Screen)) != 0;
  }

  // Milliseconds until the picture must be drawn again (a change still to show, the next
  // blink phase), or -1 when nothing will change by itself.
  int untilNextChange(long now) const {
    if (!window_ || closed_ || !screen_) return -1;
    if (stale(now)) return static_cast<int>(std::max(0L, kFrameMs - (now - lastFrameMs_)));
    if (!hasBlinking()) return -1;
    return static_cast<int>(BLINK_PHASE_MS - now % BLINK_PHASE_MS);
  }

  // Paints and shows the picture when it differs from the one in the window; not sooner
  // than a frame after the last one unless forced.
  void draw(long now, bool force) {
    if (!force && now - lastFrameMs_ < kFrameMs) return;
    if (!stale(now)) return;
    drawn_ = *screen_;
    drawnBlinkOn_ = blinkOn(now);
    pointerCell(drawnPointerCol_, drawnPointerRow_);
    dirty_ = false;
    lastFrameMs_ = now;
    PaintScreen(drawn_, drawnBlinkOn_, drawnPointerCol_, drawnPointerRow_, pixels_.data());
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), TEXT_PIXEL_W * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  // Takes the window system's events, waiting up to ms for the first (0 none, -1 as long
  // as it takes), but never longer than kRequestCheckMs: the callers wait in loops.
  // SDL's own wait is not used: an event that arrives during it (the window's close
  // among them) makes SDL send a wake-up to the window on a second connection, which
  // can reach the X server after the window is gone and end the program with an X
  // error. Polling in short sleeps never asks for that wake-up.
  void events(int ms) {
    if (ms < 0 || ms > kRequestCheckMs) ms = kRequestCheckMs;
    const Uint32 start = SDL_GetTicks();
    for (;;) {
      SDL_Event e;
      bool got = false;
      while (SDL_PollEvent(&e)) {
        handle(e);
        got = true;
      }
      const Uint32 waited = SDL_GetTicks() - start;
      if (got || waited >= static_cast<Uint32>(ms)) return;
      SDL_Delay(std::min<Uint32>(kEventSleepMs, static_cast<Uint32>(ms) - waited));
    }
  }

  void key(std::uint8_t k) {
    InputEvent ev;
    ev.kind = InputEvent::Key;
    ev.key = k;
    queue_.push_back(ev);
  }

  // The picture's cell under window point (x, y); false off the picture.
  bool cellAt(int x, int y, int& col, int& row) const {
    // With a logical size set, SDL gives mouse positions in picture pixels.
    if (x < 0 || y < 0 || x >= TEXT_PIXEL_W || y >= TEXT_PIXEL_H) return false;
    col = x / CELL_PIXEL_W;
    row = y / CELL_PIXEL_H;
    return true;
  }

  void moved(int x, int y) {
    int col = 0, row = 0;
    bool in = cellAt(x, y, col, row);
    mouseIn_ = in;
    if (in) {
      mouseCol_ = col;
      mouseRow_ = row;
    }
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: closing_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closing_ = true;
        else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
          mouseIn_ = false;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
          dirty_ = true;
        break;
      case SDL_KEYDOWN:
        for (std::uint8_t k : KeyDownCodes(e.key.keysym.sym, (e.key.keysym.mod & KMOD_NUM) != 0)) key(k);
        break;
      case SDL_TEXTINPUT:
        for (std::uint8_t k : TextCodes(e.text.text)) key(k);
        break;
      case SDL_MOUSEMOTION: moved(e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        moved(e.button.x, e.button.y);
        std::uint8_t bit = e.button.button == SDL_BUTTON_LEFT    ? 1
                           : e.button.button == SDL_BUTTON_RIGHT ? 2
                           : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                  : 0;
        if (!bit) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down) buttons_ |= bit;
        else buttons_ &= static_cast<std::uint8_t>(~bit);
        // A press off the picture (on the black bands) is no click on the screen.
        if (!mouseIn_ && down) break;
        InputEvent ev;
        ev.kind = InputEvent::Mouse;
        ev.mouse.kind = down ? MouseEvent::Press : MouseEvent::Release;
        ev.mouse.buttons = buttons_;
        ev.mouse.changed = bit;
        ev.mouse.x = mouseCol_;
        ev.mouse.y = mouseRow_;
        queue_.push_back(ev);
        break;
      }
      default: break;
    }
  }

  void drain(std::deque<InputEvent>& out) {
    while (!queue_.empty()) {
      out.push_back(queue_.front());
      queue_.pop_front();
    }
  }
};

// The run in the window, for the way out when its display goes away.
struct {
  WindowBackend* backend = nullptr;
  void (*onClose)() = nullptr;
  int endedWith = -1;  // the exit code, once the program has ended and saved
} g_run;

// The display went away: the end of a closed window, from inside the window system's
// call that found it gone, which cannot be returned to.
[[noreturn]] void displayLost() {
  std::fflush(stdout);
  if (g_run.endedWith >= 0) _exit(g_run.endedWith);  // all was saved already
  static bool saving = false;
  if (!saving && g_run.backend) {
    saving = true;
    try {
      if (g_run.backend->abandon() && g_run.onClose) g_run.onClose();
    } catch (...) {
    }
  }
  std::fprintf(stderr, "TAKRO: the display is gone; the game ends as when its window is closed\n");
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(kDisplayLostExit);
}

}  // namespace

bool Open(std::string* why) {
  // Only the real display drivers: never SDL's offscreen or dummy ones, which would
  // "succeed" with no one to see the window.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The desktop tells the window for the menu entry's own by its class (the entry's
  // StartupWMClass), which SDL would take from the program's file name: the same
  // whatever the file is called. A class the user set stays.
  setenv("SDL_VIDEO_X11_WMCLASS", WINDOW_CLASS, 0);
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    if (why) *why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  int r = Quietly([] { return SDL_InitSubSystem(SDL_INIT_VIDEO); });
  if (r != 0) {
    if (why) *why = std::string("cannot use the display: ") + SDL_GetError();
    return false;
  }
  return true;
}

int Run(int argc, char** argv, int (*program)(int, char**), void (*onClose)()) {
  int code = 0;
  {
    // The sound device first: whatever handlers it brings, ours come after.
    WindowBackend backend(audio::OpenSpeaker());
    endreq::CatchRequests();
    UseBackend(&backend);
    g_run.backend = &backend;
    g_run.onClose = onClose;
    OnDisplayLost(displayLost);
    try {
      code = program(argc, argv);
    } catch (const WindowClosed& e) {
      // The window's close is a way out like the regular one, less the closing screen.
      try {
        if (onClose) onClose();
      } catch (...) {
      }
      code = e.code;
    } catch (const ProgramExit& e) {
      code = e.code;
    } catch (const std::exception& e) {
      backend.destroy();
      std::fprintf(stderr, "TAKRO: %s\n", e.what());
      code = 1;
    } catch (...) {
      backend.destroy();
      std::fprintf(stderr, "TAKRO: unexpected error\n");
      code = 1;
    }
    g_run.endedWith = code;
    backend.destroy();
    UseBackend(nullptr);
    endreq::Release();
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  std::fflush(stdout);
  return code;
}

}  // namespace plat::window

#endif
