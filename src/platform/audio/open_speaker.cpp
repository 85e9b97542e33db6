#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/sdl_speaker.h"
#include "platform/audio/silent.h"

namespace plat::audio {
namespace {

// TAKRO_SOUND=off (or 0, no, false) keeps the game quiet.
bool SoundWanted() {
  const char* env = std::getenv("TAKRO_SOUND");
  if (!env) return true;
  std::string v;
  for (const char* p = env; *p; ++p) v += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return !(v == "off" || v == "0" || v == "no" || v == "false");
}

}  // namespace

std::unique_ptr<SpeakerSink> OpenSpeaker() {
  if (SoundWanted())
    if (auto s = OpenSdlSpeaker()) return s;
  return SilentSpeaker();
}

}  // namespace plat::audio
