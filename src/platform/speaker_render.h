// The PC speaker as it is heard: the speaker timeline (the timer tone, writes
// to port 61h, sound time passing) turned into 48 kHz signed 16-bit mono
// samples for an audio device or a test to read.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend.h"

namespace plat {

// Two voices make the sound. The tone voice is the timer's square wave while
// both gate bits of port 61h are on. The cone voice follows bit 1 while the
// timer gate (bit 0) is off: every change moves the cone, one click, and quick
// changes make the sweeps. The cone moves as far either way as the tone moves
// it, so clicks and sweeps are as loud as tones. Each edge of either voice is laid down at its exact
// time as a band-limited step, so high tones and fast sweeps do not fold back
// as noise. The tone fades in and out over half a millisecond and the cone
// voice settles back to rest, so sounds start and stop without a click.
class SpeakerRender : public SpeakerSink {
 public:
  static constexpr int RATE = 48000;
  // Samples held back because an edge still to come reaches back into them.
  static constexpr int LATENCY = 24;
  // Level of a steady tone: a quarter of full scale.
  static constexpr int PEAK = 8192;
  // Tones above this are not heard and are left out.
  static constexpr unsigned MAX_HZ = 20000;

  SpeakerRender();

  void tone(unsigned hz) override;
  void off() override;
  void port(std::uint8_t value) override;
  void elapse(double microseconds) override;

  // The samples finished so far and not yet taken.
  const std::vector<std::int16_t>& samples() const { return out_; }
  // Hands over the finished samples; the store starts again empty.
  std::vector<std::int16_t> take();
  // True while something may still be heard: a tone, a fade or a cone settling.
  bool busy() const;

 private:
  static constexpr int RING = 4096;  // more than a chunk plus two kernel halves
  static constexpr int CHUNK = 1024;

  struct Slot {
    float tone = 0;  // tone voice: level plus edge corrections
    float cone = 0;  // cone voice, the same
    bool toneOn = false;
    bool coneOn = false;
  };

  void retune();
  void advanceTo(double t);
  void fill(double from, double to);
  void edge(bool toneVoice, double t, float delta);
  void emitUpTo(double t);
  Slot& slot(std::int64_t n) { return ring_[static_cast<std::size_t>(n & (RING - 1))]; }

  Slot ring_[RING];
  std::vector<std::int16_t> out_;

  double us_ = 0;             // sound time, in microseconds
  double now_ = 0;            // the same, in samples
  std::int64_t emitted_ = 0;  // next sample to finish

  std::uint8_t port_ = 0;  // the last known state of port 61h
  unsigned hz_ = 0;        // the frequency the timer is set to

  // Tone voice.
  bool running_ = false;  // the square wave is being generated
  bool gated_ = false;    // ... and meant to be heard (not fading out)
  double half_ = 0;       // half-period, samples
  double nextFlip_ = 0;
  double stopAt_ = 0;  // end of the fade-out, while !gated_
  float toneLevel_ = 0;

  // Cone voice.
  bool coneOut_ = false;  // bit 1 on with the timer gate off: the cone is out
  float coneLevel_ = 0;
  double coneUntil_ = -1e18;  // the cone voice stays open until then

  // Output stage (at the time of the sample being finished).
  double toneFade_ = 0, coneFade_ = 0;  // 0..1 along the fade
  double hpIn_ = 0, hpOut_ = 0;         // the cone's settling filter
};

}  // namespace plat
