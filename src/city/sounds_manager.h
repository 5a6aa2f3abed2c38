/** @file sounds_manager.h SoundsManager: the game's music and sound cues, played by name from anywhere in a
 * scene. */
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/feature_hub.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace quill {

/**
 * One per scene that makes sounds. The music source sits under `musicGO` and every cue source
 * under `soundsGO`, so the "Music" and "Sounds" settings silence each group by deactivating its
 * object. A scene that sets no sources gets the game's own set when the manager wakes. Each cue
 * that sounds is also counted, so scenes and tests can tell which cue a button asked for.
 */
class SoundsManager : public engine::Component, public SoundReceiver {
  public:
    static inline engine::Handle<SoundsManager> instance;

    // Scene data: the two groups and one source per cue.
    engine::GameObject* musicGO = nullptr;
    engine::GameObject* soundsGO = nullptr;
    audio::AudioSource* back = nullptr;
    audio::AudioSource* bell = nullptr;
    audio::AudioSource* boost = nullptr;
    audio::AudioSource* build = nullptr;
    audio::AudioSource* cash = nullptr;
    audio::AudioSource* click = nullptr;
    audio::AudioSource* drop = nullptr;
    audio::AudioSource* gem = nullptr;
    audio::AudioSource* gems = nullptr;
    audio::AudioSource* levelUp = nullptr;
    audio::AudioSource* money = nullptr;
    audio::AudioSource* moneyUp = nullptr;
    audio::AudioSource* reward = nullptr;
    audio::AudioSource* speed = nullptr;
    audio::AudioSource* unlock = nullptr;
    audio::AudioSource* upgrade = nullptr;
    audio::AudioSource* wave = nullptr;

    void ClickSound();
    void BellSound();
    void BuildSound();
    void MoneyUpSound();
    void SpeedSound();
    void LevelUpSound();
    void MoneySound();
    void BackSound();
    void GemsSound();
    void UnlockSound();
    void UpgradeSound();
    void BoostSound();
    void CashSound();
    void DropSound();
    void GemSound();
    void RewardSound();

    /** Music on exactly when "Music" is 1, cues exactly when "Sounds" is 1. */
    void UpdateSoundOnOff();

    /** Plays a cue by its name in the feature hub (how code below the city reaches this manager). */
    void Play(SoundCue cue) override;

    /** Times each cue sounded on this manager, by cue name (a silenced cue does not count). */
    const std::map<std::string, int, std::less<>>& PlayCounts() const { return playCounts_; }
    int PlayCount(std::string_view cue) const;
    const std::string& LastCue() const { return lastCue_; }
    /** Whether this scene's music is playing. */
    bool MusicPlaying() const;

    void Awake() override;

  private:
    void BuildSources();
    void PlayFrom(audio::AudioSource* source, std::string_view cue);

    std::map<std::string, int, std::less<>> playCounts_;
    std::string lastCue_;
    audio::AudioSource* music_ = nullptr;
};

}  // namespace quill
