/** @file cue_synth.h The game's sound cues, synthesised: short tones mixed into one stream. */
#pragma once

#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace quill::audio {

/**
 * The cues are a few notes each (a click, a coin ding, a bell), made in code so the game ships no
 * sound files. The game plays them from its main thread; the sound device pulls the mix from its
 * own thread, so the list of playing voices is guarded.
 */
class CueSynth {
  public:
    struct Note {
        float frequency;  // Hz
        float start;      // seconds after the cue begins
        float length;     // seconds
        float gain;       // 0 to 1
        bool bright;      // a few overtones (bells, coins) instead of a plain sine
    };

    /** The notes of a named cue ("ClickSound", "MoneySound", ...); empty for an unknown name. */
    static std::vector<Note> NotesOf(std::string_view cue);

    /** Starts a cue; unknown names play nothing. Returns whether anything was started. */
    bool Play(std::string_view cue);
    /** Mixes the next `frames` mono samples at `sampleRate` into out (overwriting it). */
    void Mix(float* out, int frames, int sampleRate);
    int ActiveVoices() const;

  private:
    struct Voice {
        Note note;
        double time = 0.0;  // seconds since the cue began
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
};

/** The game's one synthesiser (the window's sound device plays it). */
CueSynth& Cues();

}  // namespace quill::audio
