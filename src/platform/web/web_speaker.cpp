#include "platform/web/web_speaker.h"

#include <cstdint>
#include <vector>

#include "platform/silent_speaker.h"
#include "platform/speaker_render.h"

extern "C" {
// Queues samples for the worklet; the page drops them until audio may start.
void takro_audio_push(const std::int16_t* samples, int n);
// Milliseconds of sound the worklet still has to play.
double takro_audio_queued_ms();
}

namespace plat::web {
namespace {

class PageSpeaker : public SpeakerSink {
 public:
  void tone(unsigned hz) override { render_.tone(hz); }
  void off() override { render_.off(); }
  void port(std::uint8_t value) override { render_.port(value); }
  void elapse(double microseconds) override {
    // Silence is sent only while something is still playing, to keep the parts
    // of one effect their distance; after that it is not worth sending.
    const bool drop = !render_.busy() && takro_audio_queued_ms() <= 0;
    render_.elapse(microseconds);
    std::vector<std::int16_t> s = render_.take();
    if (!drop && !s.empty()) takro_audio_push(s.data(), static_cast<int>(s.size()));
  }

 private:
  SpeakerRender render_;
};

}  // namespace

std::unique_ptr<SpeakerSink> OpenPageSpeaker() {
  if (SoundWanted()) return std::make_unique<PageSpeaker>();
  return SilentSpeaker();
}

}  // namespace plat::web
