/** @file audio_source.h AudioSource: a sound on a scene object, heard only while the object is active. */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"

namespace quill::audio {

/**
 * Plays its clip (a cue or a tune of the synthesiser, by name) once from the start, or, with
 * `loop`, keeps it playing while it is active: a looping source starts when enabled and stops
 * when disabled, so deactivating the object that holds it silences it.
 */
class AudioSource : public engine::Component {
  public:
    AudioSource() { SkipFrameCalls(); }

    std::string clip;
    float volume = 1.0f;
    bool loop = false;

    /** Plays the clip once; nothing while the source is inactive. Returns whether it sounded. */
    bool Play();
    /** Whether this source's loop is the music playing now. */
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t id_ = NextId();
    static uint64_t NextId();
};

}  // namespace quill::audio
