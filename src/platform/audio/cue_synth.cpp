/** @file cue_synth.cpp Synthesised sound cues and music. */
#include "platform/audio/cue_synth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/engine/process_values.h"

namespace quill::audio {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr size_t kMaxVoices = 48;  // a burst of payments must not grow the list without end

// Note 69 is 440 Hz and every 12 notes double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

/** A quick attack and an exponential fall, so notes click neither in nor out. */
double Envelope(double t, double length) {
    // The attack rises over 4 ms. The last factor brings the level to exactly zero at t = length,
    // where the exponential alone would still leave about 2 percent and click. Callers pass t from
    // 0 up to, but not including, length.
    const double attack = std::min(1.0, t / 0.004);
    return attack * std::exp(-4.0 * t / length) * (1.0 - t / length);
}

double Wave(const CueSynth::Note& note, double t) {
    const double phase = kTwoPi * note.frequency * t;
    double wave = std::sin(phase);
    // The weights add up to 1, so a bright note peaks no higher than a plain one. The factor 3.01
    // puts the top overtone slightly off the exact multiple, so it drifts against the other two.
    if (note.bright) wave = 0.6 * wave + 0.25 * std::sin(2.0 * phase) + 0.15 * std::sin(3.01 * phase);
    return wave;
}

/**
 * The city tune: eight bars at 96 beats a minute over C, A minor, F and G, a music-box melody on
 * the pentatonic scale above a soft bass. Twenty seconds, then it starts again.
 */
CueSynth::Loop CityTheme() {
    // 0.625 seconds a beat; the 32 beats of the tune make its 20 seconds.
    constexpr float beat = 60.0f / 96.0f;
    struct Step {
        float at, beats;
        int note;
    };
    static constexpr Step melody[] = {
        {0, 1, 76},       {1, .5f, 79},    {1.5f, .5f, 81}, {2, 1, 79},       {3, 1, 76},
        {4, 1, 72},       {5, .5f, 74},    {5.5f, .5f, 76}, {6, 2, 69},       {8, 1, 81},
        {9, .5f, 79},     {9.5f, .5f, 76}, {10, 1, 74},     {11, 1, 72},      {12, 1.5f, 74},
        {13.5f, .5f, 76}, {14, 2, 67},     {16, .5f, 76},   {16.5f, .5f, 79}, {17, 1, 84},
        {18, 1, 81},      {19, 1, 79},     {20, 1, 76},     {21, .5f, 79},    {21.5f, .5f, 76},
        {22, 2, 74},      {24, 1, 72},     {25, .5f, 74},   {25.5f, .5f, 76}, {26, 1, 81},
        {27, 1, 79},      {28, 1, 76},     {29, 1, 74},     {30, 1.9f, 72},
    };
    static constexpr int bass[] = {48, 45, 41, 43, 48, 45, 41, 43};
    CueSynth::Loop loop;
    loop.length = 32.0f * beat;
    // The factor 1.6 is the ringing on: a one-beat note sounds for 1 second instead of 0.625. The
    // last note starts at 18.75 s and would last 1.9 s, so the trim below cuts it to 1.25 s.
    for (const Step& s : melody)
        loop.notes.push_back({Midi(s.note), s.at * beat, s.beats * beat * 1.6f, 0.2f, true});
    // Each bar strikes its bass note twice, on its first and third beat; 1.9 of the 2 beats sound,
    // which leaves a short gap before the next stroke.
    for (int bar = 0; bar < 8; ++bar)
        for (int half = 0; half < 2; ++half)
            loop.notes.push_back({Midi(bass[bar]),
                                  (static_cast<float>(bar) * 4.0f + static_cast<float>(half) * 2.0f) * beat,
                                  1.9f * beat, 0.26f, false});
    // Notes ring on a little past their written length, but never past the end of the loop.
    for (CueSynth::Note& n : loop.notes) n.length = std::min(n.length, loop.length - n.start);
    return loop;
}

}  // namespace

// Each entry is frequency, start, length, gain and bright. Notes may overlap: the second note of
// "MoneySound" starts at 0.06 s while the first lasts until 0.08 s. Names must match exactly,
// including case.
std::vector<CueSynth::Note> CueSynth::NotesOf(std::string_view cue) {
    if (cue == "ClickSound") return {{1200, 0, 0.04f, 0.35f, false}};
    if (cue == "BackSound") return {{900, 0, 0.05f, 0.3f, false}, {600, 0.05f, 0.06f, 0.3f, false}};
    if (cue == "MoneySound") return {{1568, 0, 0.08f, 0.25f, true}, {2093, 0.06f, 0.16f, 0.25f, true}};
    if (cue == "MoneyUpSound")
        return {
            {784, 0, 0.08f, 0.3f, true}, {988, 0.07f, 0.08f, 0.3f, true}, {1319, 0.14f, 0.18f, 0.3f, true}};
    if (cue == "BellSound") return {{1319, 0, 0.6f, 0.3f, true}, {1976, 0.0f, 0.45f, 0.15f, true}};
    if (cue == "BuildSound") return {{220, 0, 0.12f, 0.4f, false}, {330, 0.1f, 0.16f, 0.35f, false}};
    if (cue == "SpeedSound")
        return {
            {440, 0, 0.06f, 0.3f, false}, {660, 0.05f, 0.06f, 0.3f, false}, {880, 0.1f, 0.1f, 0.3f, false}};
    if (cue == "LevelUpSound")
        return {{523, 0, 0.12f, 0.3f, true},
                {659, 0.12f, 0.12f, 0.3f, true},
                {784, 0.24f, 0.12f, 0.3f, true},
                {1047, 0.36f, 0.3f, 0.3f, true}};
    if (cue == "GemsSound") return {{1760, 0, 0.1f, 0.25f, true}, {2637, 0.08f, 0.2f, 0.2f, true}};
    if (cue == "UnlockSound") return {{587, 0, 0.1f, 0.3f, true}, {880, 0.09f, 0.22f, 0.3f, true}};
    if (cue == "UpgradeSound") return {{660, 0, 0.07f, 0.3f, false}, {990, 0.06f, 0.12f, 0.3f, false}};
    if (cue == "BoostSound") return {{330, 0, 0.3f, 0.25f, false}, {495, 0.0f, 0.3f, 0.15f, false}};
    if (cue == "CashSound") return {{1319, 0, 0.06f, 0.25f, true}, {1760, 0.05f, 0.1f, 0.25f, true}};
    if (cue == "DropSound") return {{520, 0, 0.05f, 0.3f, false}, {390, 0.04f, 0.08f, 0.3f, false}};
    if (cue == "GemSound") return {{2093, 0, 0.12f, 0.22f, true}};
    if (cue == "RewardSound")
        return {{659, 0, 0.1f, 0.3f, true}, {784, 0.1f, 0.1f, 0.3f, true}, {1047, 0.2f, 0.35f, 0.3f, true}};
    if (cue == "WaveSound") return {{262, 0, 0.5f, 0.15f, false}, {392, 0.1f, 0.5f, 0.12f, false}};
    return {};
}

CueSynth::Loop CueSynth::MusicOf(std::string_view track) {
    if (track == "CityTheme") return CityTheme();
    // A loop without notes is how StartMusic recognises a name it does not know.
    return {};
}

bool CueSynth::Play(std::string_view cue, float gain) {
    // Built before the lock is taken, so the sound thread is not kept waiting for it.
    std::vector<Note> notes = NotesOf(cue);
    if (notes.empty()) return false;
    gain = std::clamp(gain, 0.0f, 1.0f);
    std::lock_guard lock(mutex_);
    for (Note& n : notes) {
        n.gain *= gain;
        // The limit counts notes, not cues. With 46 voices active, the four notes of
        // "LevelUpSound" push out the two oldest.
        if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());  // the oldest gives way
        voices_.push_back({n, 0.0});
    }
    return true;
}

bool CueSynth::StartMusic(std::string_view track, uint64_t owner, float gain) {
    std::lock_guard lock(mutex_);
    // Owner and gain change even when the tune is already playing, so a second source takes it
    // over without a restart, and a later StopMusic from the first owner does nothing.
    musicOwner_ = owner;
    musicGain_ = std::clamp(gain, 0.0f, 1.0f);
    if (track == musicTrack_ && !music_.notes.empty()) return true;
    Loop loop = MusicOf(track);
    // An unknown name also ends the tune that was playing.
    if (loop.notes.empty()) {
        musicTrack_.clear();
        music_ = {};
        return false;
    }
    musicTrack_ = std::string(track);
    music_ = std::move(loop);
    musicTime_ = 0.0;
    return true;
}

void CueSynth::StopMusic(uint64_t owner) {
    std::lock_guard lock(mutex_);
    // Lets a new source start before the old one is disabled: the old one's late stop no longer
    // matches the owner and leaves the new music alone.
    if (owner != musicOwner_) return;
    musicTrack_.clear();
    music_ = {};
    musicTime_ = 0.0;
}

bool CueSynth::MusicPlaying() const {
    std::lock_guard lock(mutex_);
    return !music_.notes.empty();
}

bool CueSynth::MusicOwnedBy(uint64_t owner) const {
    std::lock_guard lock(mutex_);
    return !music_.notes.empty() && musicOwner_ == owner;
}

// Returns a copy, because the string may change as soon as the lock is released.
std::string CueSynth::MusicTrack() const {
    std::lock_guard lock(mutex_);
    return musicTrack_;
}

// Adds to out, which Mix has already cleared. Mix holds the mutex during the call; taking it here
// again would deadlock, as it is not recursive.
void CueSynth::MixMusic(float* out, int frames, double dt, float volume) {
    if (music_.notes.empty() || music_.length <= 0.0f) return;
    const double loop = music_.length;
    const double blockStart = musicTime_;
    const double blockEnd = blockStart + frames * dt;
    for (const Note& n : music_.notes) {
        // The block may cross the end of the loop: look at the note in this lap and the next.
        for (double lap : {0.0, loop}) {
            // With a 20 s loop and a block from 19.99 to 20.01, a note at 0 is past in this lap,
            // but in the next one it starts at 20 and sounds in the second half of the block.
            const double start = n.start + lap;
            if (start >= blockEnd || start + n.length <= blockStart) continue;
            const int first = std::max(0, static_cast<int>((start - blockStart) / dt));
            for (int i = first; i < frames; ++i) {
                const double t = blockStart + i * dt - start;
                // The cast for first rounds down, so the first sample may lie just before the
                // note's start.
                if (t < 0.0) continue;
                if (t >= n.length) break;
                out[i] +=
                    static_cast<float>(Wave(n, t) * Envelope(t, n.length) * n.gain * musicGain_ * volume);
            }
        }
    }
    // Wraps into the loop and keeps the remainder, so the beat does not slip: 20.01 becomes 0.01.
    musicTime_ = std::fmod(blockEnd, loop);
}

void CueSynth::Mix(float* out, int frames, int sampleRate) {
    std::fill(out, out + frames, 0.0f);
    if (sampleRate <= 0) return;
    // Read once, so a whole block is mixed at one volume.
    const float volume = AudioListener::Volume();
    const double dt = 1.0 / sampleRate;
    std::lock_guard lock(mutex_);
    MixMusic(out, frames, dt, volume);
    for (Voice& v : voices_) {
        for (int i = 0; i < frames; ++i, v.time += dt) {
            const double t = v.time - v.note.start;
            // Uses continue, not break, so that v.time advances over the whole block, also while a
            // later note of a cue waits for its start.
            if (t < 0.0 || t >= v.note.length) continue;
            out[i] += static_cast<float>(Wave(v.note, t) * Envelope(t, v.note.length) * v.note.gain * volume);
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.time >= v.note.start + v.note.length; });
    // Overlapping voices can add up to more than full scale; this limits the sum after everything
    // is mixed.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Counts notes, including those still waiting to start, and finished ones until the next Mix
// removes them.
int CueSynth::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

// The music gain can stay as it is, since StartMusic sets it before any tune plays.
void CueSynth::Reset() {
    std::lock_guard lock(mutex_);
    voices_.clear();
    musicTrack_.clear();
    music_ = {};
    musicOwner_ = 0;
    musicTime_ = 0.0;
}

// The program starts silent; so does every later run in the same process.
[[maybe_unused]] static const bool cueSynthResetRegistered =
    engine::ProcessValues::Register([] { Cues().Reset(); });

// Built on the first call, so it exists whenever it is needed, whatever the order in which other
// files' statics are initialised.
CueSynth& Cues() {
    static CueSynth synth;
    return synth;
}

}  // namespace quill::audio
