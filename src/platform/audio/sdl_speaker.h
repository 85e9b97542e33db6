// The speaker heard through SDL2's audio subsystem.
#pragma once
#include <memory>

#include "platform/backend.h"

namespace plat::audio {

// Opens the default audio device for the speaker's sound; nothing when SDL2
// is missing or no device opens. Prints nothing, whatever the audio libraries
// would like to say.
std::unique_ptr<SpeakerSink> OpenSdlSpeaker();

}  // namespace plat::audio
