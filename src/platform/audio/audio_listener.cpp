/** @file audio_listener.cpp The global listener volume. */
#include "platform/audio/audio_listener.h"

#include <cmath>

#include "platform/engine/process_values.h"

namespace quill::audio {

// Back to its program-start value with every other process-wide value.
[[maybe_unused]] static const bool audioListenerResetRegistered =
    engine::ProcessValues::Register([] { AudioListener::SetVolume(1.0f); });

void AudioListener::SetVolume(float volume) {
    if (std::isnan(volume)) volume = 0.0f;
    volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

}  // namespace quill::audio
