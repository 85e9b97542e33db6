// The sound effects as the speaker receives them: tones, waits, offs and cone
// clicks, in order, and how long each one holds the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/console.h"
#include "sound/suoni.h"
#include "sound/tones.h"
#include "support/fixture.h"

namespace takro {
namespace {

using plat::SpeakerOp;

// The speaker log as text: t<hz> tone, o off, p<byte> port write, w<us> sound time.
std::string Log(const std::vector<SpeakerOp>& ops) {
  std::string s;
  for (const auto& op : ops) {
    if (!s.empty()) s += ' ';
    switch (op.kind) {
      case SpeakerOp::Tone: s += "t" + std::to_string(long(op.value)); break;
      case SpeakerOp::Off: s += "o"; break;
      case SpeakerOp::Port: s += "p" + std::to_string(long(op.value)); break;
      case SpeakerOp::Elapse: s += "w" + std::to_string(long(op.value)); break;
    }
  }
  return s;
}

std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + " " + b; }

std::string InterrExpected() {
  std::string s;
  for (int f = 3000; f >= 660; f -= 60) s = Join(s, "t" + std::to_string(f) + " w2000");
  return s + " o";
}

std::string EndpartExpected() {
  std::string s;
  for (int k = 0; k < 3; ++k) {
    s = Join(s, "o w50000");
    for (int i = 0; i < 80; ++i) s += " t1000 w1000 t1500 w1000";
  }
  return s + " o";
}

struct EffectCase {
  const char* name;
  void (*play)();
  bool clockSound;  // silent unless "Clock Noise" is on
  std::string expected;
  long ms;
};

const std::vector<EffectCase>& Effects() {
  static const std::vector<EffectCase> cases = {
      {"S_TIC", S_TIC, true, "t5000 w1000 t100 w5000 o", 6},
      {"S_TAC", S_TAC, true, "t1000 w1000 t100 w5000 o", 6},
      {"S_TIC2", S_TIC2, true, "t300 w3000 o", 3},
      {"S_TAC2", S_TAC2, true, "t100 w5000 o", 5},
      {"S_POGGIA", S_POGGIA, false, "t1000 w1000 t50 w15000 o", 16},
      {"S_INTERR", S_INTERR, false, InterrExpected(), 80},
      {"S_ENDPART", S_ENDPART, false, EndpartExpected(), 630},
  };
  return cases;
}

class SoundEffects : public testing::GameTest {};

TEST_F(SoundEffects, EachPlaysItsSequenceAndHoldsTheProgramForItsLength) {
  for (bool clockNoise : {false, true}) {
    for (const auto& c : Effects()) {
      SCOPED_TRACE(std::string(c.name) + (clockNoise ? " with Clock Noise" : " without"));
      tb.speakerLog.clear();
      SUONO = clockNoise;
      const std::uint8_t port = plat::PortIn61();
      const long start = tb.nowMs();
      c.play();
      const bool heard = clockNoise || !c.clockSound;
      EXPECT_EQ(Log(tb.speakerLog), heard ? c.expected : "");
      EXPECT_EQ(tb.nowMs() - start, heard ? c.ms : 0);
      if (!heard) {
        EXPECT_EQ(plat::PortIn61(), port);
      }
    }
  }
}

TEST_F(SoundEffects, InterruptionEndsOffAfterFortyFallingTones) {
  S_INTERR();
  std::vector<double> tones;
  for (const auto& op : tb.speakerLog)
    if (op.kind == SpeakerOp::Tone) tones.push_back(op.value);
  ASSERT_EQ(tones.size(), 40u);
  EXPECT_EQ(tones.front(), 3000);
  EXPECT_EQ(tones.back(), 660);
  EXPECT_EQ(tb.speakerLog.back().kind, SpeakerOp::Off);
}

// The victory tune: a rise, a pause, the same rise again and a long fall.
TEST_F(SoundEffects, VictoryRisesPausesRisesAndFalls) {
  const long start = tb.nowMs();
  S_VINTO();
  const auto& log = tb.speakerLog;
  std::vector<std::vector<long>> runs(1);  // tone runs, split at each off
  std::vector<double> waits;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].kind == SpeakerOp::Tone) {
      runs.back().push_back(long(log[i].value));
      ASSERT_LT(i + 1, log.size());
      EXPECT_EQ(Log({log[i + 1]}), "w3000") << "after tone " << i;
    } else if (log[i].kind == SpeakerOp::Off) {
      runs.emplace_back();
      if (i + 1 < log.size()) waits.push_back(log[i + 1].value);
    }
  }
  ASSERT_EQ(runs.size(), 3u);  // two offs: after the first rise and at the end
  EXPECT_TRUE(runs[2].empty());
  EXPECT_EQ(waits, std::vector<double>{200000});
  const auto& first = runs[0];
  const auto& rest = runs[1];
  ASSERT_EQ(first.size(), 50u);
  ASSERT_EQ(rest.size(), 230u);
  EXPECT_EQ(first.front(), 2000);
  EXPECT_EQ(first.back(), 3097);
  EXPECT_EQ(std::vector<long>(rest.begin(), rest.begin() + 50), first);
  EXPECT_EQ(rest[50], 3125);
  EXPECT_EQ(rest.back(), 1806);
  for (std::size_t i = 1; i < 50; ++i) EXPECT_EQ(first[i], first[i - 1] * 110 / 109);
  for (std::size_t i = 51; i < rest.size(); ++i) EXPECT_EQ(rest[i], rest[i - 1] * 350 / 351);
  EXPECT_EQ(tb.nowMs() - start, 280 * 3 + 200);
}

// Cone moves from the resting port value 30h: bit 1 on, off, on ...
TEST_F(SoundEffects, ChirpStepsTheHalfPeriodTowardsTheStop) {
  struct Case {
    INTEGER start, stop, cycles;
    const char* expected;
  };
  const Case cases[] = {
      {90, 93, 1, "p50 w90 p48 w90 p50 w91 p48 w91 p50 w92 p48 w92"},
      {93, 90, 1, "p50 w93 p48 w93 p50 w92 p48 w92 p50 w91 p48 w91"},
      {7, 9, 2, "p50 w7 p48 w7 p50 w7 p48 w7 p50 w8 p48 w8 p50 w8 p48 w8"},
      {90, 90, 1, ""},
      {90, 180, 0, ""},
      {180, 90, -3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << ".." << c.stop << " x" << c.cycles);
    tb.speakerLog.clear();
    CHIRP(c.start, c.stop, c.cycles);
    EXPECT_EQ(Log(tb.speakerLog), c.expected);
  }
}

// Two toggles of each half-period from start up to (not including) stop.
std::string ChirpOf(int start, int stop) {
  std::string s;
  for (int d = start; d < stop; ++d)
    s = Join(s, "p50 w" + std::to_string(d) + " p48 w" + std::to_string(d));
  return s;
}

TEST_F(SoundEffects, NoMoveIsFiveFallingChirpsApart) {
  const long start = tb.nowMs();
  S_NOMOSSE();
  const int bounds[5][2] = {{90, 180}, {95, 180}, {90, 185}, {90, 180}, {85, 180}};
  std::string expected;
  long us = 0;
  for (int i = 0; i < 5; ++i) {
    if (i > 0) {
      expected += " w150000";
      us += 150000;
    }
    expected = Join(expected, ChirpOf(bounds[i][0], bounds[i][1]));
    for (int d = bounds[i][0]; d < bounds[i][1]; ++d) us += 2 * d;
  }
  EXPECT_EQ(Log(tb.speakerLog), expected);
  EXPECT_NEAR(tb.nowMs() - start, us / 1000, 1);
}

TEST_F(SoundEffects, NoiseWithNothingToCountIsSilent) {
  const long start = tb.nowMs();
  for (LONGINT total : {0, -1, -200000, INT_MIN}) {
    tb.speakerLog.clear();
    NOISE(total);
    EXPECT_TRUE(tb.speakerLog.empty()) << total;
  }
  EXPECT_EQ(tb.nowMs(), start);
}

TEST_F(SoundEffects, ErrorIsRandomClicksForAFifthOfASecond) {
  const long start = tb.nowMs();
  S_ERRORE();
  const auto& log = tb.speakerLog;
  ASSERT_GE(log.size(), 2u);
  std::uint8_t cone = 0x30;
  long total = 0, clicks = 0;
  std::vector<bool> seen(128);
  for (const auto& op : log) {
    if (op.kind == SpeakerOp::Port) {
      cone ^= 2;
      ASSERT_EQ(op.value, cone) << "click " << clicks;
      ++clicks;
    } else {
      ASSERT_EQ(op.kind, SpeakerOp::Elapse);
      const long r = long(op.value);
      ASSERT_TRUE(r > 0 && r <= 2032 && r % 16 == 0) << r;
      seen[r / 16] = true;
      total += r;
    }
  }
  // It stops on the click that brings the count to 200000.
  ASSERT_EQ(log[log.size() - 2].kind, SpeakerOp::Elapse);
  EXPECT_GE(total, 200000);
  EXPECT_LT(total - long(log[log.size() - 2].value), 200000);
  EXPECT_EQ(log.back().kind, SpeakerOp::Port);  // the cone is left where it went
  EXPECT_GT(std::count(seen.begin(), seen.end(), true), 60);
  EXPECT_GT(clicks, 150);
  EXPECT_LT(clicks, 260);
  EXPECT_GE(tb.nowMs() - start, 200);
  EXPECT_LE(tb.nowMs() - start, 203);
}

// A message written just before a sound ("Illegal move!" before the crackle,
// " Turn Jump " before the chirps) is on the screen when the sound starts,
// whether the sound is made of tones or of cone clicks.
TEST_F(SoundEffects, WhatWasWrittenBeforeIsOnTheScreenWhenTheSoundStarts) {
  struct Case {
    const char* name;
    void (*play)();
  };
  const Case cases[] = {{"S_TIC", S_TIC},         {"S_TAC", S_TAC},         {"S_TIC2", S_TIC2},
                        {"S_TAC2", S_TAC2},       {"S_POGGIA", S_POGGIA},   {"S_ERRORE", S_ERRORE},
                        {"S_INTERR", S_INTERR},   {"S_ENDPART", S_ENDPART}, {"S_NOMOSSE", S_NOMOSSE},
                        {"S_VINTO", S_VINTO}};
  SUONO = true;
  tb.keepShown = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string("before ") + c.name;
    plat::GotoXY(54, 49);
    plat::Write(text);
    tb.speakerLog.clear();
    c.play();
    ASSERT_FALSE(tb.speakerLog.empty());
    const plat::Screen* shown = tb.shownAt(tb.speakerLog.front());
    std::string onScreen = "(no screen shown)";
    if (shown) {
      onScreen.clear();
      for (std::size_t i = 0; i < text.size(); ++i) onScreen += char(shown->at(54 + int(i), 49).ch);
    }
    EXPECT_EQ(onScreen, text);
  }
}

// Counts the clicks and the sound time without keeping a log.
class CountingBackend : public plat::ScriptedBackend {
 public:
  long long clicks = 0;
  double us = 0;
  void port(std::uint8_t) override { ++clicks; }
  void elapse(double t) override { us += t; }
};

TEST(Noise, CountNearTheTopOfTheRangeStillEnds) {
  CountingBackend cb;
  plat::UseBackend(&cb);
  plat::ResetConsole();
  plat::RandSeed(7);
  NOISE(INT_MAX);
  plat::UseBackend(nullptr);
  EXPECT_GE(cb.us, double(INT_MAX));
  EXPECT_LT(cb.us, double(INT_MAX) + 2033);
  EXPECT_GT(cb.clicks, 0);
}

}  // namespace
}  // namespace takro
