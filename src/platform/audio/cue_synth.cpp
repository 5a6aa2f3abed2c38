/** @file cue_synth.cpp Synthesised sound cues. */
#include "platform/audio/cue_synth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"

namespace quill::audio {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr size_t kMaxVoices = 48;  // a burst of payments must not grow the list without end

}  // namespace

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
    return {};
}

bool CueSynth::Play(std::string_view cue) {
    const std::vector<Note> notes = NotesOf(cue);
    if (notes.empty()) return false;
    std::lock_guard lock(mutex_);
    for (const Note& n : notes) {
        if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());  // the oldest gives way
        voices_.push_back({n, 0.0});
    }
    return true;
}

void CueSynth::Mix(float* out, int frames, int sampleRate) {
    std::fill(out, out + frames, 0.0f);
    if (sampleRate <= 0) return;
    const float volume = AudioListener::Volume();
    const double dt = 1.0 / sampleRate;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        for (int i = 0; i < frames; ++i, v.time += dt) {
            const double t = v.time - v.note.start;
            if (t < 0.0 || t >= v.note.length) continue;
            // A quick attack and an exponential fall, so notes click neither in nor out.
            const double attack = std::min(1.0, t / 0.004);
            const double envelope = attack * std::exp(-4.0 * t / v.note.length) * (1.0 - t / v.note.length);
            const double phase = kTwoPi * v.note.frequency * t;
            double wave = std::sin(phase);
            if (v.note.bright)
                wave = 0.6 * wave + 0.25 * std::sin(2.0 * phase) + 0.15 * std::sin(3.01 * phase);
            out[i] += static_cast<float>(wave * envelope * v.note.gain * volume);
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.time >= v.note.start + v.note.length; });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int CueSynth::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

CueSynth& Cues() {
    static CueSynth synth;
    return synth;
}

}  // namespace quill::audio
