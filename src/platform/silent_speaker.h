// Sound turned off: the user's setting, and the speaker that then makes no sound.
#pragma once
#include <memory>

#include "platform/backend.h"

namespace plat {

// False when TAKRO_SOUND is off, 0, no or false (in any case): the game keeps quiet.
bool SoundWanted();

// A speaker that ignores everything it is told (sound off, or no audio device).
std::unique_ptr<SpeakerSink> SilentSpeaker();

}  // namespace plat
