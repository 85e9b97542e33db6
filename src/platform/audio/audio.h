// The real speaker: the PC-speaker timeline turned into sound on the audio device.
#pragma once
#include <memory>

#include "platform/backend.h"

namespace plat::audio {

// Opens the audio device (silent and harmless when there is none, or when
// TAKRO_SOUND=off). Never prints anything on the terminal.
std::unique_ptr<SpeakerSink> OpenSpeaker();

}  // namespace plat::audio
