/*
 * Reads the sound setting from the environment and supplies a sink that drops every speaker call,
 * so the program can drive it like any other.
 */
#include "platform/silent_speaker.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace plat {
namespace {

class Silent : public SpeakerSink {
 public:
  void tone(unsigned) override {}
  void off() override {}
  void port(std::uint8_t) override {}
  void elapse(double) override {}
};

}  // namespace

bool SoundWanted() {
  const char* env = std::getenv("TAKRO_SOUND");
  if (!env) return true;
  std::string v;
  // tolower is undefined for negative char values other than EOF, hence the cast to unsigned char.
  for (const char* p = env; *p; ++p) v += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return !(v == "off" || v == "0" || v == "no" || v == "false");
}

std::unique_ptr<SpeakerSink> SilentSpeaker() { return std::make_unique<Silent>(); }

}  // namespace plat
