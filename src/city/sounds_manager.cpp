/** @file sounds_manager.cpp The sound cues. */
#include "city/sounds_manager.h"

#include "platform/audio/cue_synth.h"
#include "platform/engine/process_values.h"

namespace quill {

// Back to its program-start value with every other process-wide value.
[[maybe_unused]] static const bool registeredReset = engine::ProcessValues::Register([] { SoundsManager::instance.Reset(); });

void SoundsManager::Awake() {
    instance = this;
    hub::AttachSounds(this);
}

void SoundsManager::Play(SoundCue cue) {
    switch (cue) {
        case SoundCue::ClickSound: return ClickSound();
        case SoundCue::BellSound: return BellSound();
        case SoundCue::BuildSound: return BuildSound();
        case SoundCue::MoneyUpSound: return MoneyUpSound();
        case SoundCue::SpeedSound: return SpeedSound();
        case SoundCue::LevelUpSound: return LevelUpSound();
        case SoundCue::MoneySound: return MoneySound();
        case SoundCue::BackSound: return BackSound();
        case SoundCue::GemsSound: return GemsSound();
        case SoundCue::UnlockSound: return UnlockSound();
        case SoundCue::UpgradeSound: return UpgradeSound();
        case SoundCue::BoostSound: return BoostSound();
    }
}

int SoundsManager::PlayCount(std::string_view cue) const {
    auto it = playCounts_.find(cue);
    return it == playCounts_.end() ? 0 : it->second;
}

void SoundsManager::Record(std::string_view cue) {
    auto it = playCounts_.find(cue);
    if (it == playCounts_.end()) it = playCounts_.emplace(std::string(cue), 0).first;
    ++it->second;
    lastCue_ = std::string(cue);
    audio::Cues().Play(cue);
}

void SoundsManager::ClickSound() { Record("ClickSound"); }
void SoundsManager::BellSound() { Record("BellSound"); }
void SoundsManager::BuildSound() { Record("BuildSound"); }
void SoundsManager::MoneyUpSound() { Record("MoneyUpSound"); }
void SoundsManager::SpeedSound() { Record("SpeedSound"); }
void SoundsManager::LevelUpSound() { Record("LevelUpSound"); }
void SoundsManager::MoneySound() { Record("MoneySound"); }
void SoundsManager::BackSound() { Record("BackSound"); }
void SoundsManager::GemsSound() { Record("GemsSound"); }
void SoundsManager::UnlockSound() { Record("UnlockSound"); }
void SoundsManager::UpgradeSound() { Record("UpgradeSound"); }
void SoundsManager::BoostSound() { Record("BoostSound"); }

}  // namespace quill
