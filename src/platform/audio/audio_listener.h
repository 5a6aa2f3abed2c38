/** @file audio_listener.h The global listener volume that every sound of the game is played at. */
#pragma once

namespace quill::audio {

/**
 * One volume for the whole game, 0 (silent) to 1 (full). A rewarded video mutes the game with it
 * and lifts the mute afterwards; the sound code multiplies every cue by it.
 */
class AudioListener {
  public:
    /** Values outside 0 to 1 are clamped; a value that is not a number mutes. */
    static void SetVolume(float volume);
    static float Volume() { return volume_; }

  private:
    static inline float volume_ = 1.0f;
};

}  // namespace quill::audio
