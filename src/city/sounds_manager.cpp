/** @file sounds_manager.cpp The music and the sound cues. */
#include "city/sounds_manager.h"

#include "core/save_keys.h"
#include "core/saved_game.h"
#include "platform/engine/process_values.h"

namespace quill {

// Back to its program-start value with every other process-wide value.
[[maybe_unused]] static const bool soundsManagerResetRegistered =
    engine::ProcessValues::Register([] { SoundsManager::instance.Reset(); });

namespace {

/** The game's own sounds: each source's clip and volume, in the synthesiser's names. */
struct SourceData {
    // A member pointer lets the constant table name a slot before any manager exists; BuildSources
    // fills that slot on its own instance.
    audio::AudioSource* SoundsManager::*field;
    // Also names the child object that holds the source.
    const char* clip;
    float volume;
};
// Each cue field needs a row here. Without one it would stay null in a scene that relies on the
// built sources, and PlayFrom would skip the cue without a message.
constexpr SourceData kCueSources[] = {
    {&SoundsManager::back, "BackSound", 1.0f},     {&SoundsManager::bell, "BellSound", 0.8f},
    {&SoundsManager::boost, "BoostSound", 1.0f},   {&SoundsManager::build, "BuildSound", 1.0f},
    {&SoundsManager::cash, "CashSound", 0.8f},     {&SoundsManager::click, "ClickSound", 0.8f},
    {&SoundsManager::drop, "DropSound", 0.8f},     {&SoundsManager::gem, "GemSound", 0.8f},
    {&SoundsManager::gems, "GemsSound", 1.0f},     {&SoundsManager::levelUp, "LevelUpSound", 1.0f},
    {&SoundsManager::money, "MoneySound", 0.9f},   {&SoundsManager::moneyUp, "MoneyUpSound", 1.0f},
    {&SoundsManager::reward, "RewardSound", 1.0f}, {&SoundsManager::speed, "SpeedSound", 1.0f},
    {&SoundsManager::unlock, "UnlockSound", 1.0f}, {&SoundsManager::upgrade, "UpgradeSound", 0.9f},
    {&SoundsManager::wave, "WaveSound", 0.7f},
};
constexpr const char* kMusicClip = "CityTheme";
constexpr float kMusicVolume = 0.45f;

}  // namespace

// The order matters: the groups must exist before UpdateSoundOnOff runs, or newly built ones would
// ignore a setting that is off.
void SoundsManager::Awake() {
    instance = this;
    hub::AttachSounds(this);
    // One missing group is enough to get here; BuildSources checks each again, so a scene that
    // sets only `musicGO` keeps it and gets just the cues built.
    if (!musicGO || !soundsGO) BuildSources();
    // For a scene that brings its own `musicGO`: BuildSources does not touch that group, so the
    // source MusicPlaying asks about has to be looked up.
    if (!music_ && musicGO) music_ = musicGO->GetComponentInChildren<audio::AudioSource>();
    UpdateSoundOnOff();
}

// Builds only the groups that are null. When the scene sets `soundsGO`, its cue fields stay as
// they are, including null ones.
void SoundsManager::BuildSources() {
    if (!musicGO) {
        musicGO = &gameObject().CreateChild("Music");
        auto& source = musicGO->AddComponent<audio::AudioSource>();
        source.clip = kMusicClip;
        source.volume = kMusicVolume;
        source.loop = true;
        source.Play();  // it woke before it had its clip
        music_ = &source;
    }
    if (!soundsGO) {
        soundsGO = &gameObject().CreateChild("Sounds");
        for (const SourceData& s : kCueSources) {
            // One child per cue, all under `soundsGO`, so a single SetActive on the parent governs
            // the whole group.
            auto& source = soundsGO->CreateChild(s.clip).AddComponent<audio::AudioSource>();
            source.clip = s.clip;
            source.volume = s.volume;
            // Stores the source in the field its row names: the "BackSound" row fills `back`.
            this->*s.field = &source;
        }
    }
}

// Any value other than 1 silences the group, and a missing group is skipped. The save is read at
// each call, so a changed setting must be stored before calling this.
void SoundsManager::UpdateSoundOnOff() {
    const save::Settings& settings = save::Game().settings;
    if (musicGO) musicGO->SetActive(settings.Music == 1);
    if (soundsGO) soundsGO->SetActive(settings.Sounds == 1);
}

// False also when no music source was found.
bool SoundsManager::MusicPlaying() const { return music_ && music_->IsPlaying(); }

// There is no default case, so a compiler can warn when a cue is added to SoundCue but not here. A
// value that matches no case plays nothing.
void SoundsManager::Play(SoundCue cue) {
    switch (cue) {
        case SoundCue::ClickSound:
            return ClickSound();
        case SoundCue::BellSound:
            return BellSound();
        case SoundCue::BuildSound:
            return BuildSound();
        case SoundCue::MoneyUpSound:
            return MoneyUpSound();
        case SoundCue::SpeedSound:
            return SpeedSound();
        case SoundCue::LevelUpSound:
            return LevelUpSound();
        case SoundCue::MoneySound:
            return MoneySound();
        case SoundCue::BackSound:
            return BackSound();
        case SoundCue::GemsSound:
            return GemsSound();
        case SoundCue::UnlockSound:
            return UnlockSound();
        case SoundCue::UpgradeSound:
            return UpgradeSound();
        case SoundCue::BoostSound:
            return BoostSound();
        case SoundCue::CashSound:
            return CashSound();
        case SoundCue::DropSound:
            return DropSound();
        case SoundCue::GemSound:
            return GemSound();
        case SoundCue::RewardSound:
            return RewardSound();
    }
}

// The lookup adds no entry, so asking about a cue that has not sounded returns 0 and leaves
// PlayCounts unchanged. The map's transparent comparison lets a string_view be searched without
// building a string.
int SoundsManager::PlayCount(std::string_view cue) const {
    auto it = playCounts_.find(cue);
    return it == playCounts_.end() ? 0 : it->second;
}

void SoundsManager::PlayFrom(audio::AudioSource* source, std::string_view cue) {
    // With "Sounds" off the sources are inactive and play nothing.
    if (!source || !source->Play()) return;
    // The key string is built only the first time a cue sounds: the first click inserts 0 and
    // raises it to 1, the second finds the entry and makes it 2.
    auto it = playCounts_.find(cue);
    if (it == playCounts_.end()) it = playCounts_.emplace(std::string(cue), 0).first;
    ++it->second;
    // Reached only after Play succeeded, so a silenced cue leaves the previous name in place.
    lastCue_ = std::string(cue);
}

// In these methods the string is the key for counting and matches the clip name in kCueSources.
// What is heard depends on the source, so a scene's own source can play another clip under the
// same key.
void SoundsManager::ClickSound() { PlayFrom(click, "ClickSound"); }
void SoundsManager::BellSound() { PlayFrom(bell, "BellSound"); }
void SoundsManager::BuildSound() { PlayFrom(build, "BuildSound"); }
void SoundsManager::MoneyUpSound() { PlayFrom(moneyUp, "MoneyUpSound"); }
void SoundsManager::SpeedSound() { PlayFrom(speed, "SpeedSound"); }
void SoundsManager::LevelUpSound() { PlayFrom(levelUp, "LevelUpSound"); }
void SoundsManager::MoneySound() { PlayFrom(money, "MoneySound"); }
void SoundsManager::BackSound() { PlayFrom(back, "BackSound"); }
void SoundsManager::GemsSound() { PlayFrom(gems, "GemsSound"); }
void SoundsManager::UnlockSound() { PlayFrom(unlock, "UnlockSound"); }
void SoundsManager::UpgradeSound() { PlayFrom(upgrade, "UpgradeSound"); }
void SoundsManager::BoostSound() { PlayFrom(boost, "BoostSound"); }
void SoundsManager::CashSound() { PlayFrom(cash, "CashSound"); }
void SoundsManager::DropSound() { PlayFrom(drop, "DropSound"); }
void SoundsManager::GemSound() { PlayFrom(gem, "GemSound"); }
void SoundsManager::RewardSound() { PlayFrom(reward, "RewardSound"); }

}  // namespace quill
