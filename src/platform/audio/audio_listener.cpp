/** @file audio_listener.cpp The global listener volume. */
#include "platform/audio/audio_listener.h"
#include "platform/engine/process_values.h"

#include <cmath>

namespace quill::audio {

namespace {

// Back to the program-start values with every other process-wide value.
[[maybe_unused]] const bool registered = engine::ProcessValues::Register([] {
    AudioListener::SetVolume(1.0f);
});

}  // namespace

void AudioListener::SetVolume(float volume) {
    if (std::isnan(volume)) volume = 0.0f;
    volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

}  // namespace quill::audio
