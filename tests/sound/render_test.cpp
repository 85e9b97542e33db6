// What the speaker sounds like once rendered: pitch, silence, clean starts and
// stops, no folded-back harmonics, cone clicks that settle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/speaker_render.h"
#include "sound/suoni.h"
#include "sound/tones.h"
#include "support/fixture.h"

namespace takro {
namespace {

using plat::SpeakerRender;
constexpr int RATE = SpeakerRender::RATE;

int Index(double seconds) { return static_cast<int>(seconds * RATE); }

long SignChanges(const std::vector<std::int16_t>& s, int from, int to) {
  long n = 0;
  for (int i = from + 1; i < to; ++i) n += (s[i] < 0) != (s[i - 1] < 0);
  return n;
}

int MaxJump(const std::vector<std::int16_t>& s, int from, int to) {
  int m = 0;
  for (int i = std::max(from, 1); i < to; ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
  return m;
}

int Peak(const std::vector<std::int16_t>& s, int from, int to) {
  int m = 0;
  for (int i = from; i < to; ++i) m = std::max(m, std::abs(int(s[i])));
  return m;
}

// Amplitude of the component at hz over s[from, from + RATE): one second, so
// every whole frequency falls on its own bin.
double Amplitude(const std::vector<std::int16_t>& s, int from, double hz) {
  double re = 0, im = 0;
  for (int i = 0; i < RATE; ++i) {
    double a = 2 * M_PI * hz * i / RATE;
    re += s[from + i] * std::cos(a);
    im += s[from + i] * std::sin(a);
  }
  return 2 * std::hypot(re, im) / RATE;
}

TEST(SpeakerRender, ToneHasItsPitch) {
  for (unsigned hz : {100u, 440u, 1000u, 3000u, 7000u}) {
    SpeakerRender r;
    r.tone(hz);
    r.elapse(500000);
    const auto& s = r.samples();
    const double window = 0.4;
    EXPECT_NEAR(SignChanges(s, Index(0.05), Index(0.05 + window)), 2 * hz * window, 2) << hz;
  }
}

TEST(SpeakerRender, ToneIsModeratelyLoudAndSilentBeforeAndAfter) {
  SpeakerRender r;
  r.elapse(20000);
  r.tone(1000);
  r.elapse(30000);
  r.off();
  r.elapse(30000);
  const auto& s = r.samples();
  ASSERT_EQ(s.size(), std::size_t(Index(0.080)) - SpeakerRender::LATENCY + 1);
  EXPECT_EQ(Peak(s, 0, Index(0.020) - SpeakerRender::LATENCY), 0);
  const int peak = Peak(s, Index(0.020), Index(0.050));
  EXPECT_GT(peak, 32767 / 6);
  EXPECT_LT(peak, 32767 / 2);
  EXPECT_EQ(Peak(s, Index(0.052), s.size()), 0);
}

TEST(SpeakerRender, ToneStartsAndStopsWithoutAClick) {
  // 200 Hz turns over every 2.5 ms: none falls in the first or last millisecond.
  SpeakerRender r;
  r.elapse(10000);
  r.tone(200);
  r.elapse(31300);
  r.off();
  r.elapse(20000);
  const auto& s = r.samples();
  const int on = Index(0.010), off = Index(0.0413);
  EXPECT_GT(Peak(s, on, off), SpeakerRender::PEAK * 9 / 10);
  const int bound = SpeakerRender::PEAK / 10;
  EXPECT_LT(MaxJump(s, on - 30, on + 48), bound);
  EXPECT_LT(MaxJump(s, off - 48, off + 60), bound);
  EXPECT_EQ(Peak(s, off + 60, s.size()), 0);
}

TEST(SpeakerRender, HighToneDoesNotFoldBack) {
  // A sharp-edged 7 kHz square would put its 5th, 7th, 9th and 11th harmonics
  // back at 13, 1, 15 and 19 kHz, at a fifth to an eleventh of the tone.
  SpeakerRender r;
  r.tone(7000);
  r.elapse(1200000);
  const auto& s = r.samples();
  const int from = Index(0.1);
  const double tone = Amplitude(s, from, 7000);
  EXPECT_GT(tone, SpeakerRender::PEAK);  // a square's fundamental is 4/pi of its level
  for (double alias : {13000.0, 1000.0, 15000.0, 19000.0})
    EXPECT_LT(Amplitude(s, from, alias), tone / 1000) << alias;
}

TEST(SpeakerRender, SoundTimeIsKeptWhateverTheSteps) {
  SpeakerRender whole, bits;
  whole.tone(440);
  bits.tone(440);
  whole.elapse(1e6);
  for (int i = 0; i < 62500; ++i) bits.elapse(16);
  EXPECT_EQ(whole.samples().size(), std::size_t(RATE - SpeakerRender::LATENCY + 1));
  EXPECT_EQ(bits.samples().size(), whole.samples().size());
}

// The cone moves only on bit 1 with the timer gate off.
TEST(SpeakerRender, ConeFollowsBitOne) {
  struct Case {
    std::uint8_t rest, flip;
    bool heard;
  };
  for (const Case& c : {Case{0x30, 2, true}, Case{0x30, 0x10, false}, Case{0x30, 1, false}}) {
    SpeakerRender r;
    std::uint8_t v = c.rest;
    for (int i = 0; i < 600; ++i) {  // 1 kHz for 0.3 s
      v ^= c.flip;
      r.port(v);
      r.elapse(500);
    }
    const auto& s = r.samples();
    if (c.heard) {
      EXPECT_NEAR(SignChanges(s, Index(0.1), Index(0.29)), 2 * 1000 * 0.19, 2);
      EXPECT_GT(Peak(s, Index(0.1), Index(0.29)), SpeakerRender::PEAK / 3);
    } else {
      EXPECT_EQ(Peak(s, 0, s.size()), 0) << int(c.flip);
    }
  }
}

TEST(SpeakerRender, BusyOnlyWhileSomethingCanBeHeard) {
  SpeakerRender r;
  EXPECT_FALSE(r.busy());
  r.tone(1000);
  r.elapse(5000);
  EXPECT_TRUE(r.busy());
  r.off();
  r.elapse(3000);
  EXPECT_FALSE(r.busy());
  r.port(0x32);  // one click: the cone settles back over some tens of ms
  r.elapse(10000);
  EXPECT_TRUE(r.busy());
  r.elapse(100000);
  EXPECT_FALSE(r.busy());
}

// The clicks leave the cone out; when it goes back to rest long after, as the
// next tone or off puts it, there is no thump.
TEST(SpeakerRender, ConeBackToRestAfterALongHoldIsNotHeard) {
  for (bool byTone : {false, true}) {
    SpeakerRender r;
    r.port(0x32);
    r.elapse(200000);
    if (byTone) {
      r.tone(100000);  // the timer takes over the cone, at a pitch nobody hears
      r.elapse(10000);
    }
    r.off();
    r.elapse(100000);
    const auto& s = r.samples();
    EXPECT_GT(Peak(s, 0, Index(0.01)), SpeakerRender::PEAK / 2);
    EXPECT_EQ(Peak(s, Index(0.15), s.size()), 0) << byTone;
  }
}

class RenderedEffects : public testing::GameTest {
 protected:
  // What the speaker log of the effects played so far sounds like.
  void Render(SpeakerRender& r) const {
    for (const auto& op : tb.speakerLog) switch (op.kind) {
        case plat::SpeakerOp::Tone: r.tone(unsigned(op.value)); break;
        case plat::SpeakerOp::Off: r.off(); break;
        case plat::SpeakerOp::Port: r.port(std::uint8_t(op.value)); break;
        case plat::SpeakerOp::Elapse: r.elapse(op.value); break;
      }
  }
};

// Every effect is heard, and nothing is left sounding once it is over.
TEST_F(RenderedEffects, EachIsHeardAndDiesAway) {
  SUONO = true;
  for (void (*play)() : {S_TIC, S_TAC, S_TIC2, S_TAC2, S_POGGIA, S_ERRORE, S_INTERR, S_ENDPART,
                         S_NOMOSSE, S_VINTO}) {
    tb.speakerLog.clear();
    play();
    SpeakerRender r;
    Render(r);
    const int length = int(r.samples().size());
    r.elapse(200000);
    const auto& s = r.samples();
    EXPECT_GT(Peak(s, 0, length), SpeakerRender::PEAK / 4) << tb.speakerLog.size();
    EXPECT_EQ(Peak(s, s.size() - Index(0.05), s.size()), 0) << tb.speakerLog.size();
    EXPECT_FALSE(r.busy());
  }
}

// Root mean square of s[from, to).
double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(to - from));
}

// On the PC the program moves the cone as far either way as the timer's tone
// does. A sweep peaks where a tone peaks, above and below, and both the sweep
// and the error's random clicks are as loud as a tone. (The clicks may swing a
// little further: a cone held out drifts back, so the next click starts past
// the middle.)
TEST_F(RenderedEffects, ConeMovesAreAsLoudAsTones) {
  SpeakerRender tone;
  tone.tone(1000);
  tone.elapse(50000);
  tone.off();
  tone.elapse(50000);
  const auto& t = tone.samples();
  const int toneHigh = *std::max_element(t.begin(), t.end());
  const int toneLow = *std::min_element(t.begin(), t.end());
  const double toneRms = Rms(t, 0, std::size_t(Index(0.05)));
  ASSERT_GT(toneHigh, SpeakerRender::PEAK);
  ASSERT_LT(toneLow, -SpeakerRender::PEAK);

  struct Case {
    const char* name;
    void (*play)();
    bool sweep;
  };
  const Case cases[] = {{"a chirp", [] { CHIRP(90, 180, 1); }, true},
                        {"the error's clicks", S_ERRORE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tb.speakerLog.clear();
    c.play();
    SpeakerRender r;
    Render(r);
    const std::size_t length = r.samples().size();
    r.elapse(200000);
    const auto& s = r.samples();
    const int high = *std::max_element(s.begin(), s.end());
    const int low = *std::min_element(s.begin(), s.end());
    // Within 1 dB of the tone.
    EXPECT_NEAR(Rms(s, 0, length) / toneRms, 1.0, 0.12);
    if (c.sweep) {
      EXPECT_NEAR(double(high) / toneHigh, 1.0, 0.12) << high << " against " << toneHigh;
      EXPECT_NEAR(double(low) / toneLow, 1.0, 0.12) << low << " against " << toneLow;
    } else {
      EXPECT_GE(high, toneHigh);
      EXPECT_LE(low, toneLow);
    }
  }
}

}  // namespace
}  // namespace takro
