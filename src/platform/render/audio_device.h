/** @file audio_device.h The window's sound device: plays the synthesised cues. */
#pragma once

#include <SDL.h>

namespace quill::render {

/** Opens the default output; where there is none the game stays silent and says so once. */
class AudioDevice {
  public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    bool open() const { return device_ != 0; }

  private:
    static void Fill(void* self, Uint8* stream, int bytes);
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 44100;
    bool initialised_ = false;
};

}  // namespace quill::render
