/*
 * Tries SDL only when sound is wanted; a null result falls through to the silent speaker.
 */
#include "platform/audio/audio.h"
#include "platform/audio/sdl_speaker.h"
#include "platform/silent_speaker.h"

namespace plat::audio {

std::unique_ptr<SpeakerSink> OpenSpeaker() {
  if (SoundWanted())
    if (auto s = OpenSdlSpeaker()) return s;
  return SilentSpeaker();
}

}  // namespace plat::audio
