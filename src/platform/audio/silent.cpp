/*
 * A speaker that ignores every call, so the game can drive it just like one that sounds.
 */
#include "platform/audio/silent.h"

namespace plat::audio {
namespace {

class Silent : public SpeakerSink {
 public:
  void tone(unsigned) override {}
  void off() override {}
  void port(std::uint8_t) override {}
  void elapse(double) override {}
};

}  // namespace

std::unique_ptr<SpeakerSink> SilentSpeaker() { return std::make_unique<Silent>(); }

}  // namespace plat::audio
