#include "platform/speaker_render.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plat {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int HALF = SpeakerRender::LATENCY;  // reach of one edge on each side, samples
constexpr int STEPS = 256;                    // table points per sample
constexpr double CUTOFF = 18500.0;            // the edges keep nothing above this, Hz
constexpr double FADE = 24;                   // tone fade in and out, samples (0.5 ms)
constexpr double RELEASE = FADE + HALF + 2;   // the wave runs on under the fade-out
constexpr double HOLD = 0.040 * SpeakerRender::RATE;  // cone voice open after a move
constexpr double QUIET = FADE + 1;  // after HOLD and this, the cone voice is silent
// The cone drifts back to rest like a real speaker's: a 20 Hz high-pass.
const double SETTLE = std::exp(-2 * PI * 20.0 / SpeakerRender::RATE);

// The band-limited unit step: rises from 0 at -HALF to 1 at +HALF samples. It is
// the running sum of a Blackman-windowed sinc with the cutoff above.
const std::array<float, 2 * HALF * STEPS + 1>& StepTable() {
  static const auto table = [] {
    std::array<float, 2 * HALF * STEPS + 1> t{};
    const double fc = CUTOFF / SpeakerRender::RATE;
    auto kernel = [fc](double x) {
      double s = x == 0 ? 2 * fc : std::sin(2 * PI * fc * x) / (PI * x);
      double w = (x + HALF) / (2.0 * HALF);
      return s * (0.42 - 0.5 * std::cos(2 * PI * w) + 0.08 * std::cos(4 * PI * w));
    };
    std::array<double, 2 * HALF * STEPS + 1> sum{};
    double acc = 0, prev = kernel(-HALF);
    for (std::size_t i = 1; i < sum.size(); ++i) {
      double k = kernel(-HALF + static_cast<double>(i) / STEPS);
      acc += (prev + k) / (2.0 * STEPS);
      prev = k;
      sum[i] = acc;
    }
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>(sum[i] / acc);
    return t;
  }();
  return table;
}

// How far the band-limited step at offset x (samples after the edge) differs
// from the sharp one.
float EdgeCorrection(double x) {
  const auto& t = StepTable();
  double pos = (x + HALF) * STEPS;
  if (pos <= 0 || pos >= static_cast<double>(t.size() - 1)) return 0;
  auto i = static_cast<std::size_t>(pos);
  double f = pos - static_cast<double>(i);
  double smooth = t[i] + (t[i + 1] - t[i]) * f;
  return static_cast<float>(smooth - (x >= 0 ? 1.0 : 0.0));
}

// Raised-cosine fade gain for a position 0..1 along the fade.
double FadeGain(double p) { return 0.5 - 0.5 * std::cos(PI * p); }

}  // namespace

SpeakerRender::SpeakerRender() { StepTable(); }

void SpeakerRender::tone(unsigned hz) {
  hz_ = hz;
  port_ |= 3;
  retune();
}

void SpeakerRender::off() {
  port_ &= static_cast<std::uint8_t>(~3);
  retune();
}

void SpeakerRender::port(std::uint8_t value) {
  port_ = value;
  retune();
}

// Brings both voices in line with the port and the timer after a change.
void SpeakerRender::retune() {
  const bool heard = (port_ & 3) == 3 && hz_ > 0 && hz_ <= MAX_HZ;
  if (heard) {
    const double half = RATE / (2.0 * hz_);
    if (!running_) {
      running_ = true;
      toneLevel_ = 1;
      edge(true, now_, 1);
      nextFlip_ = now_ + half;
    } else {
      // A new pitch goes on from the same point of the wave: no jump.
      nextFlip_ = now_ + (nextFlip_ - now_) * (half / half_);
    }
    half_ = half;
    gated_ = true;
  } else if (gated_) {
    gated_ = false;
    stopAt_ = now_ + RELEASE;
  }

  // The cone swings as far either way as under the tone: out is +1, in is -1,
  // and a cone long still is taken to be in the middle, as a tone starts there.
  const bool out = (port_ & 2) && !(port_ & 1);
  if (out != coneOut_) {
    coneOut_ = out;
    const bool quiet = now_ >= coneUntil_ + QUIET;
    if (quiet) coneLevel_ = 0;
    if (quiet && !out) return;  // a cone long at rest is not heard going back
    const float level = out ? 1.0f : -1.0f;
    edge(false, now_, level - coneLevel_);
    coneLevel_ = level;
    coneUntil_ = now_ + HOLD;
  }
}

void SpeakerRender::elapse(double microseconds) {
  if (!(microseconds > 0)) return;
  // Time is summed in microseconds (whole ones add up exactly) and only then
  // turned into samples, so many short spins last as long as one long wait.
  us_ += microseconds;
  const double target = us_ * RATE / 1e6;
  while (now_ < target) {
    advanceTo(std::min(target, now_ + CHUNK));
    emitUpTo(now_);
  }
}

// Moves sound time on to t, laying down the tone's edges on the way.
void SpeakerRender::advanceTo(double t) {
  for (;;) {
    double next = t;
    if (running_ && nextFlip_ < next) next = nextFlip_;
    if (running_ && !gated_ && stopAt_ < next) next = stopAt_;
    fill(now_, next);
    now_ = next;
    if (running_ && !gated_ && stopAt_ <= now_) {
      edge(true, now_, -toneLevel_);
      toneLevel_ = 0;
      running_ = false;
    } else if (running_ && nextFlip_ <= now_) {
      edge(true, now_, -2 * toneLevel_);
      toneLevel_ = -toneLevel_;
      nextFlip_ += half_;
    }
    if (now_ >= t) return;
  }
}

// Samples from..to (the whole ones in [from, to)) take the levels in force.
void SpeakerRender::fill(double from, double to) {
  for (auto n = static_cast<std::int64_t>(std::ceil(from));
       static_cast<double>(n) < to; ++n) {
    Slot& s = slot(n);
    s.tone += toneLevel_;
    // Once the cone voice has faded out it rests in the middle, so that the
    // next click starts from there.
    s.cone += static_cast<double>(n) < coneUntil_ + QUIET ? coneLevel_ : 0.0f;
    s.toneOn = gated_;
    s.coneOn = static_cast<double>(n) < coneUntil_;
  }
}

// An edge of delta at time t: the sharp step is in the levels, this adds the
// rounding of its corners on both sides.
void SpeakerRender::edge(bool toneVoice, double t, float delta) {
  auto n = std::max(emitted_, static_cast<std::int64_t>(std::floor(t - HALF)) + 1);
  for (; static_cast<double>(n) < t + HALF; ++n) {
    float c = delta * EdgeCorrection(static_cast<double>(n) - t);
    (toneVoice ? slot(n).tone : slot(n).cone) += c;
  }
}

// Finishes every sample that no edge still to come can reach.
void SpeakerRender::emitUpTo(double t) {
  for (; static_cast<double>(emitted_ + HALF) <= t; ++emitted_) {
    Slot& s = slot(emitted_);
    toneFade_ = s.toneOn ? std::min(1.0, toneFade_ + 1 / FADE) : std::max(0.0, toneFade_ - 1 / FADE);
    coneFade_ = s.coneOn ? std::min(1.0, coneFade_ + 1 / FADE) : std::max(0.0, coneFade_ - 1 / FADE);

    double y = s.cone - hpIn_ + SETTLE * hpOut_;
    hpIn_ = s.cone;
    if (!s.coneOn && coneFade_ == 0) {
      // At rest in the middle: nothing left to settle, and the next click
      // starts from there whole.
      y = 0;
      hpIn_ = 0;
    }
    hpOut_ = y;

    double v = PEAK * (FadeGain(toneFade_) * s.tone + FadeGain(coneFade_) * y);
    v = std::clamp(std::round(v), -32767.0, 32767.0);
    out_.push_back(static_cast<std::int16_t>(v));
    s = Slot{};
  }
}

std::vector<std::int16_t> SpeakerRender::take() {
  std::vector<std::int16_t> r;
  r.swap(out_);
  return r;
}

bool SpeakerRender::busy() const {
  return running_ || now_ < coneUntil_ + FADE + 2 * HALF || toneFade_ > 0 || coneFade_ > 0;
}

}  // namespace plat
