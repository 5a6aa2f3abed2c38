/** @file audio_source.cpp Audio sources. */
#include "platform/audio/audio_source.h"

#include "platform/audio/cue_synth.h"
#include "platform/engine/process_values.h"

namespace quill::audio {
namespace {
uint64_t lastId = 0;  // names each source to the synthesiser, so only the music's owner stops it
// Back to its program-start value with every other process-wide value.
[[maybe_unused]] const bool audioSourceResetRegistered = engine::ProcessValues::Register([] { lastId = 0; });
}  // namespace

uint64_t AudioSource::NextId() { return ++lastId; }

bool AudioSource::Play() {
    if (!isActiveAndEnabled()) return false;
    if (loop) return Cues().StartMusic(clip, id_, volume);
    return Cues().Play(clip, volume);
}

bool AudioSource::IsPlaying() const { return loop && Cues().MusicOwnedBy(id_); }

void AudioSource::OnEnable() {
    if (loop) Cues().StartMusic(clip, id_, volume);
}

void AudioSource::OnDisable() {
    if (loop) Cues().StopMusic(id_);
}

}  // namespace quill::audio
