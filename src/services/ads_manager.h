/** @file ads_manager.h AdsManager: the game's one gateway to rewarded videos, with their bookkeeping. */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/feature_hub.h"
#include "core/rv_reward_func.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace quill {

/**
 * The first one created lives for the whole run, across scene changes; any later one destroys
 * its own object. A video request pauses the game (time scale 0) and mutes it; every outcome
 * (reward, closed, failed to show) and re-enabling the component resumes it. The reward callback
 * runs at most once per request. The advertising service is ads::Active().
 */
class AdsManager : public engine::Component, public VideoReceiver {
  public:
    // --- Instance fields ---
    std::string RewardedAdUnitId;
    /** Only the placement of ad-request reports: no interstitial is ever shown. */
    std::string InterstitialAdUnitId;
    /** Not used. */
    std::string BannerAdUnitId;

    // --- Process-wide values ---
    static inline engine::Handle<AdsManager> instance;
    /** Seconds until ad requests are reported again; -1 until first set. Counts scaled time. */
    static inline float IntersectialAdDelay = -1.0f;
    /** The analytics key of the video being shown; empty when none. */
    static inline std::string analiticsKey;
    static inline RvRewardFunc RewardFunc;

    static constexpr int32_t kDefaultAdDelay = 45;
    /** Seconds between a failed load and the next try (unscaled: loading is not game time). */
    static constexpr float kLoadRetrySeconds = 1.0f;

    /** A reward callback that calls owner->Method(), and nothing once the owner is destroyed. */
    template <class T>
    static RvRewardFunc Reward(T* owner, void (T::*method)()) {
        return BoundReward(owner, method);
    }
    /** A reward callback that calls call(*owner), and nothing once the owner is destroyed. */
    template <class T, class F>
    static RvRewardFunc Reward(T* owner, F call) {
        return BoundReward(owner, call);
    }

    /** Shows a video when one is ready; otherwise the request is dropped and nothing is kept. */
    void ShowRewardedAd(RvRewardFunc rewardFunc, std::string_view key) override;
    /** ShowRewardedAd on the live instance, through the feature hub; does nothing where there is none. */
    static void RequestRewardedAd(RvRewardFunc rewardFunc, std::string_view key);
    /** Reports an ad request once the countdown has run out; shows nothing. */
    void RequestIntersectional() override;
    /** The countdown back to the stored "AdDelay" (read as an int, default 45). */
    static void ResetAdsTimer();
    void LoadRewardedAd();

    // --- What the advertising service reports (delivered between frames) ---
    void OnRewardedAdLoaded(const std::string& unitId);
    void OnRewardedAdLoadFailed(const std::string& unitId, int32_t errorCode);
    void OnRewardedAdDisplayed(const std::string& unitId);
    void OnRewardedAdDisplayFailed(const std::string& unitId, int32_t errorCode);
    void OnRewardedAdClicked(const std::string& unitId);
    void OnRewardedAdHidden(const std::string& unitId);
    void OnRewardedAdReceivedReward(const std::string& unitId, const std::string& label, int32_t amount);

    /** Seconds until a failed load is tried again, when one is waiting. */
    std::optional<float> loadRetryIn() const { return loadRetryIn_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    bool IsTheInstance() const { return instance.Is(this); }
    void OnInitialized();
    /** The seven rewarded-video callbacks, bound to this manager. */
    void BindRewardedAdCallbacks();
    /** Sound back on and the game running again. */
    static void Resume();

    std::optional<float> loadRetryIn_;
};

}  // namespace quill
