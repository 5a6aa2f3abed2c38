/** @file sounds_manager.h SoundsManager: the game's sound cues, played by name from anywhere in a scene. */
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/feature_hub.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace quill {

/**
 * One per scene that makes sounds. Each cue is played by the synthesiser (heard where the window
 * has a sound device) and recorded, so scenes and tests can tell which cue a button asked for.
 */
class SoundsManager : public engine::Component, public SoundReceiver {
  public:
    static inline engine::Handle<SoundsManager> instance;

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

    /** Plays a cue by its name in the feature hub (how code below the city reaches this manager). */
    void Play(SoundCue cue) override;

    /** Times each cue was played on this manager, by cue name. */
    const std::map<std::string, int, std::less<>>& PlayCounts() const { return playCounts_; }
    int PlayCount(std::string_view cue) const;
    const std::string& LastCue() const { return lastCue_; }

    void Awake() override;

  private:
    void Record(std::string_view cue);

    std::map<std::string, int, std::less<>> playCounts_;
    std::string lastCue_;
};

}  // namespace quill
