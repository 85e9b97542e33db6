// The speaker on a page: the speaker timeline rendered to samples and handed, in
// order, to the page's audio worklet.
#pragma once
#include <memory>

#include "platform/backend.h"

namespace plat::web {

// The page's speaker, or a silent one when the sound is turned off (TAKRO_SOUND=off,
// from the page's address).
std::unique_ptr<SpeakerSink> OpenPageSpeaker();

}  // namespace plat::web
