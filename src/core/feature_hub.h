/** @file feature_hub.h How any feature reaches the missions, the tutorial, the sound cues and the HUD of the
 * scene it runs in. */
#pragma once

#include <cstdint>
#include <string_view>

#include "core/rv_reward_func.h"
#include "platform/engine/handle.h"

namespace quill {

struct MoneyValue;

/** The kinds of mission progress, numbered as the saved missions store them. */
enum class MissionType : int32_t {
    PlayTime = 0,
    UpgradeSpeed = 1,
    UpgradePrice = 2,
    BuildTracks = 3,
    CatchGoldenTrain = 4,
    Tap = 5,
    Prestige = 6,
    LevelUp = 7,
    Boost = 8,
    Upgrade = 9,
    NewBuilding = 10,
    FullLineUpgrade = 11,
    SpendGems = 12,
    GoldPrestige = 13,
    CityUnlock = 14,
    UpgradePriceOrSpeed = 15,
    WhatchAd = 16,
    GemsTrainCollect = 17,
};
inline constexpr int kMissionTypeCount = 18;

/** The game's sound cues; each names the sounds manager operation that plays it. */
enum class SoundCue {
    ClickSound,
    BellSound,
    BuildSound,
    MoneyUpSound,
    SpeedSound,
    LevelUpSound,
    MoneySound,
    BackSound,
    GemsSound,
    UnlockSound,
    UpgradeSound,
    BoostSound,
    CashSound,
    DropSound,
    GemSound,
    RewardSound,
};

/** Receives mission progress: the missions window of a city scene. */
class MissionReceiver {
  public:
    virtual void AddMissionPoint(MissionType type, float val) = 0;

  protected:
    ~MissionReceiver() = default;
};

/** Receives the steps the player has done: the tutorial. */
class TutorialReceiver {
  public:
    virtual void NextState(int32_t state) = 0;

  protected:
    ~TutorialReceiver() = default;
};

/** Plays sound cues: the scene's sounds manager. */
class SoundReceiver {
  public:
    virtual void Play(SoundCue cue) = 0;

  protected:
    ~SoundReceiver() = default;
};

/** Shows rewarded videos: the advertising manager, which survives scene changes. */
class VideoReceiver {
  public:
    /** Shows a video when one is ready; the reward runs at most once, when it is earned. */
    virtual void ShowRewardedAd(RvRewardFunc rewardFunc, std::string_view analiticsKey) = 0;
    /** Reports an interstitial request once its countdown has run out (AdsManager.RequestIntersectional). */
    virtual void RequestIntersectional() = 0;

  protected:
    ~VideoReceiver() = default;
};

/** The city HUD's refreshes that other features ask for. */
class HudReceiver {
  public:
    /** An amount spent on an upgrade (GameCanvas.InfinityLevelEvent). */
    virtual void InfinityLevelEvent(const MoneyValue& cost) = 0;
    /** The overall profit changed (GameCanvas.UpdateOverallProfit). */
    virtual void UpdateOverallProfit() = 0;
    /** Sets the level directly, with an empty bar and nothing waiting (GameCanvas.SetLevelTest). */
    virtual void SetLevelTest(int32_t level) = 0;

  protected:
    ~HudReceiver() = default;
};

/**
 * The seam between features: the wallet, the lines, the services and the world map report here
 * (and ask for rewarded videos),
 * and the city features that exist in the current scene receive. Every feature can report without
 * knowing which of the others exist: where a scene has no missions window, tutorial or sounds
 * manager (the map, the shop, a test), a report does nothing. Receivers attach themselves when
 * they wake; the newest of a kind wins and a destroyed one is never reached.
 */
namespace hub {

/** Adds mission progress of one kind (MissionsCanvas.AddMissionPoint). */
void AddMissionPoint(MissionType type, float val);
/** Tells the tutorial the player has done step `state` (Tutorial.NextState). */
void TutorialNextState(int32_t state);
/** Plays a sound cue on the scene's sounds manager. */
void PlaySound(SoundCue cue);
/**
 * Asks for a rewarded video (AdsManager.ShowRewardedAd). False when the run has no video service
 * at all, so a caller can pay at once rather than leave its window waiting.
 */
bool ShowRewardedAd(RvRewardFunc rewardFunc, std::string_view analiticsKey);
/** Reports an interstitial request where a video service runs. */
void RequestIntersectional();
/** Tells the HUD an upgrade was bought for `cost`. */
void HudInfinityLevelEvent(const MoneyValue& cost);
/** Tells the HUD to recompute the overall profit factor and its badge. */
void HudUpdateOverallProfit();
/** Has the HUD set the level (the developer window); false where the scene has no HUD. */
bool HudSetLevelTest(int32_t level);

void AttachMissions(engine::Handle<MissionReceiver> receiver);
void AttachTutorial(engine::Handle<TutorialReceiver> receiver);
void AttachSounds(engine::Handle<SoundReceiver> receiver);
void AttachHud(engine::Handle<HudReceiver> receiver);
void AttachVideos(engine::Handle<VideoReceiver> receiver);

}  // namespace hub
}  // namespace quill
