/** @file cue_synth.h The game's sounds, synthesised: short cues and a looping tune mixed into one stream. */
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quill::audio {

/**
 * The cues are a few notes each (a click, a coin ding, a bell) and the music is a loop of notes,
 * all made in code so the game ships no sound files. The game plays them from its main thread;
 * the sound device pulls the mix from its own thread, so what is playing is guarded.
 */
class CueSynth {
  public:
    struct Note {
        float frequency;  // Hz
        float start;      // seconds after the cue (or the loop) begins
        float length;     // seconds
        float gain;       // 0 to 1
        bool bright;      // a few overtones (bells, coins) instead of a plain sine
    };

    /** A tune that repeats: its notes all end within `length` seconds. */
    struct Loop {
        float length = 0.0f;
        std::vector<Note> notes;
    };

    /** The notes of a named cue ("ClickSound", "MoneySound", ...); empty for an unknown name. */
    static std::vector<Note> NotesOf(std::string_view cue);
    /** The loop of a named tune ("CityTheme"); empty for an unknown name. */
    static Loop MusicOf(std::string_view track);

    /** Starts a cue at `gain` (0 to 1); unknown names play nothing. Returns whether anything started. */
    bool Play(std::string_view cue, float gain = 1.0f);

    /**
     * Plays a tune in a loop for `owner` (any number that names the caller), replacing the tune
     * playing before; the same tune asked again keeps going where it is. Returns whether the
     * tune exists.
     */
    bool StartMusic(std::string_view track, uint64_t owner, float gain = 1.0f);
    /** Stops the music if `owner` started it (a newer owner's tune is left playing). */
    void StopMusic(uint64_t owner);
    bool MusicPlaying() const;
    /** Whether the music playing now was started by `owner`. */
    bool MusicOwnedBy(uint64_t owner) const;
    std::string MusicTrack() const;

    /** Mixes the next `frames` mono samples at `sampleRate` into out (overwriting it). */
    void Mix(float* out, int frames, int sampleRate);
    int ActiveVoices() const;
    /** Silences everything at once: no cue, no music. */
    void Reset();

  private:
    struct Voice {
        Note note;
        double time = 0.0;  // seconds since the cue began
    };
    void MixMusic(float* out, int frames, double dt, float volume);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::string musicTrack_;
    Loop music_;
    float musicGain_ = 1.0f;
    uint64_t musicOwner_ = 0;
    double musicTime_ = 0.0;
};

/** The game's one synthesiser (the window's sound device plays it). */
CueSynth& Cues();

}  // namespace quill::audio
