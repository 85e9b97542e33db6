// A speaker that makes no sound, for when sound is turned off or there is no
// audio device.
#pragma once
#include <memory>

#include "platform/backend.h"

namespace plat::audio {

// A speaker that ignores everything it is told.
std::unique_ptr<SpeakerSink> SilentSpeaker();

}  // namespace plat::audio
