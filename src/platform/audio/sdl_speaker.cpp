#include "platform/audio/sdl_speaker.h"

#ifndef TAKRO_HAVE_SDL2

namespace plat::audio {
std::unique_ptr<SpeakerSink> OpenSdlSpeaker() { return nullptr; }
}  // namespace plat::audio

#else

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/speaker_render.h"

#ifdef TAKRO_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace plat::audio {
namespace {

constexpr int RATE = SpeakerRender::RATE;
// Sound runs this far behind the game, so the short waits of an effect reach
// the device before it needs them. Each wait of the game oversleeps a little,
// so over an effect of many short waits (the end-of-game trill has 483) the
// lead shrinks by some tens of milliseconds: it must outlast that, or the
// device would run dry in the middle of a tone.
constexpr int LEAD_MS = 80;
// When the game stops feeding sound time (it is busy drawing, thinking or
// waiting for a key) the speaker goes on as it is, keeping this much queued.
constexpr int LOW_MS = 8;
constexpr int FINISH_STEP_MS = 4;
constexpr auto WATCH_EVERY = std::chrono::milliseconds(2);
// At the end a last sound may finish, but not for longer than this.
constexpr int LAST_SOUND_MS = LEAD_MS + 70;

#ifdef TAKRO_HAVE_ALSA
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif
void QuietSdl(void*, int, SDL_LogPriority, const char*) {}

// While the audio libraries start: their complaints go nowhere and signals
// are held, so that no thread they start takes Ctrl+C, Ctrl+Z or a resize
// away from the game's own thread (threads keep the signal mask they are
// born with). Faults stay open: they belong to the thread that makes them.
class QuietStart {
 public:
  QuietStart() {
    sigset_t held;
    sigfillset(&held);
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) sigdelset(&held, s);
    pthread_sigmask(SIG_BLOCK, &held, &mask_);
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStart() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
    pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
  }
  QuietStart(const QuietStart&) = delete;
  QuietStart& operator=(const QuietStart&) = delete;

 private:
  sigset_t mask_{};
  int saved_ = -1;
};

class SdlSpeaker : public SpeakerSink {
 public:
  explicit SdlSpeaker(SDL_AudioDeviceID dev) : dev_(dev) {}

  // Started once the speaker sits at its final address.
  void start() {
    watcher_ = std::thread([this] { watch(); });
    SDL_PauseAudioDevice(dev_, 0);
  }

  ~SdlSpeaker() override {
    {
      // The game is over: the speaker goes quiet, through its fade.
      std::unique_lock lock(mutex_);
      render_.off();
      for (int ms = 0; render_.busy() && ms < LAST_SOUND_MS; ms += FINISH_STEP_MS)
        render_.elapse(FINISH_STEP_MS * 1000.0);
      push();
      stop_ = true;
    }
    wake_.notify_all();
    if (watcher_.joinable()) watcher_.join();
    // Let a last sound play out, briefly.
    for (int waited = 0; waited < LAST_SOUND_MS && SDL_GetQueuedAudioSize(dev_) > 0; waited += 5)
      SDL_Delay(5);
    SDL_CloseAudioDevice(dev_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void tone(unsigned hz) override {
    std::lock_guard lock(mutex_);
    lead();
    render_.tone(hz);
    wake_.notify_one();
  }
  void off() override {
    std::lock_guard lock(mutex_);
    render_.off();
  }
  void port(std::uint8_t value) override {
    std::lock_guard lock(mutex_);
    lead();
    render_.port(value);
    wake_.notify_one();
  }
  void elapse(double microseconds) override {
    std::lock_guard lock(mutex_);
    // Silence is queued only while the device is still playing, to keep the
    // parts of one effect their distance; after that it is not worth queuing.
    const bool drop = !render_.busy() && SDL_GetQueuedAudioSize(dev_) == 0;
    render_.elapse(microseconds);
    if (drop)
      render_.take();
    else
      push();
  }

 private:
  double queuedMs() const {
    return SDL_GetQueuedAudioSize(dev_) / (sizeof(std::int16_t) * (RATE / 1000.0));
  }

  // A sound is starting while the device has (almost) nothing left to play:
  // queue enough silence in front of it to keep the device fed through the
  // effect's waits.
  void lead() {
    if (render_.busy() || queuedMs() >= LOW_MS) return;
    const double missing = LEAD_MS - queuedMs();
    std::vector<std::int16_t> silence(static_cast<std::size_t>(missing * RATE / 1000));
    SDL_QueueAudio(dev_, silence.data(), static_cast<Uint32>(silence.size() * sizeof(std::int16_t)));
  }

  void push() {
    std::vector<std::int16_t> s = render_.take();
    if (!s.empty())
      SDL_QueueAudio(dev_, s.data(), static_cast<Uint32>(s.size() * sizeof(std::int16_t)));
  }

  // Real time passes for the speaker even when the game is not counting it:
  // a sound still dying away when the game turns to other things goes on
  // until it is over, instead of being cut off where the game stopped; and
  // when the game runs late inside an effect (drawing the screen between its
  // waits), the tone of the moment lasts that much longer, as the speaker's
  // would, instead of the device running dry in the middle of it.
  void watch() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      // Asleep through silence; a new sound wakes the watch.
      if (render_.busy())
        wake_.wait_for(lock, WATCH_EVERY);
      else
        wake_.wait(lock);
      if (stop_) break;
      if (const double missing = LOW_MS - queuedMs(); render_.busy() && missing > 0) {
        render_.elapse(missing * 1000.0);
        push();
      }
    }
  }

  SDL_AudioDeviceID dev_;
  SpeakerRender render_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread watcher_;
};

}  // namespace

std::unique_ptr<SpeakerSink> OpenSdlSpeaker() {
  QuietStart quiet;
#ifdef TAKRO_HAVE_ALSA
  snd_lib_error_set_handler(QuietAlsa);
#endif
  SDL_LogSetOutputFunction(QuietSdl, nullptr);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "TAKRO");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;

  SDL_AudioSpec want{};
  want.freq = RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 240;  // 5 ms exactly, so devices that pace themselves by it keep time
  want.callback = nullptr;  // samples are queued as the speaker's time passes
  SDL_AudioSpec have{};
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto speaker = std::make_unique<SdlSpeaker>(dev);
  speaker->start();
  return speaker;
}

}  // namespace plat::audio

#endif
