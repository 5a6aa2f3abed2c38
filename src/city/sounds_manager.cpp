/** @file sounds_manager.cpp The sound cues. */
#include "city/sounds_manager.h"

#include "platform/audio/cue_synth.h"

namespace quill {

void SoundsManager::Awake() { instance = this; }

void SoundsManager::Play(Cue cue) {
    if (SoundsManager* sounds = instance.Get()) (sounds->*cue)();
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
