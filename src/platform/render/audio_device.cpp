/** @file audio_device.cpp The sound device. */
#include "platform/render/audio_device.h"

#include <spdlog/spdlog.h>

#include "platform/audio/cue_synth.h"

namespace quill::render {

AudioDevice::AudioDevice() {
    initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!initialised_) {
        spdlog::info("No sound here ({}); the game plays silently", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &AudioDevice::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request; SDL converts format and channels, so Fill
    // can rely on mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        spdlog::info("No sound device ({}); the game plays silently", SDL_GetError());
        return;
    }
    // The device opens paused, so the real rate is in place before the first Fill reads it.
    sampleRate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    // Closing ends the callbacks, which use this object through userdata.
    if (device_) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on SDL's audio thread. With one channel, bytes / 4 is the sample count: 2048 bytes are 512
// samples.
void AudioDevice::Fill(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    audio::Cues().Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)),
                      device->sampleRate_);
}

}  // namespace quill::render
