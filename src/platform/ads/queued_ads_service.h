/** @file queued_ads_service.h The bookkeeping every local advertising service shares: readiness, loading,
 * delivery. */
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/ads/ads_service.h"
#include "platform/remote/callback_queue.h"

namespace quill::ads {

/** How the service behaves; tests and the developer panel change these. */
struct AdsBehaviour {
    /** Seconds from Initialize to its callback. */
    double initializeSeconds = 0.0;
    /** Seconds from a load request to its loaded (or load failed) callback. */
    double loadSeconds = 0.5;
    /** Loads report this error code instead of loading. */
    std::optional<int32_t> loadFailureCode;
    /** Shows report this error code instead of showing. */
    std::optional<int32_t> displayFailureCode;
    /** Loads succeed but no video ever says it is ready (no fill). */
    bool neverReady = false;
};

/**
 * Videos are ready per unit id once a load completes; a show uses the video up, so the next one
 * needs another load. Callbacks wait in a queue until Pump, so none reaches the game while it is
 * still inside the call that caused it. What a shown video looks like is left to Present().
 */
class QueuedAdsService : public AdsService {
  public:
    /** Error codes of the local services. */
    static constexpr int32_t kErrorNotReady = -5201;
    static constexpr int32_t kErrorAlreadyShowing = -23;

    void SetAccountKey(std::string key) override;
    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetRewardedCallbacks(RewardedAdCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
    void LoadRewardedAd(std::string_view unitId) override;
    bool IsRewardedAdReady(std::string_view unitId) const override;
    void ShowRewardedAd(std::string_view unitId) override;
    void Pump(double nowSeconds) override { queue_.Pump(nowSeconds); }

    AdsBehaviour& Behaviour() { return behaviour_; }
    bool HasAccountKey() const { return !accountKey_.empty(); }
    /** A video is on screen (between a successful show and its hidden callback). */
    bool IsShowing() const { return showing_.has_value(); }
    int LoadRequests() const { return loadRequests_; }
    int ShowRequests() const { return showRequests_; }
    size_t PendingCallbacks() const { return queue_.PendingCount(); }

  protected:
    /** The video of unitId goes on screen; it must end with PostHidden (after PostReward or not). */
    virtual void Present(const std::string& unitId) = 0;

    void PostClicked(const std::string& unitId);
    void PostReward(const std::string& unitId, std::string label, int32_t amount);
    /** Also ends the showing state at once, so a new show can follow. */
    void PostHidden(const std::string& unitId);
    void PostDisplayFailed(const std::string& unitId, int32_t errorCode);
    void PostLoadFailed(const std::string& unitId, int32_t errorCode);
    void PostLoaded(const std::string& unitId);
    /** Ready at once, without a load or its callback. */
    void MarkReady(const std::string& unitId) { ready_.insert(unitId); }

  private:
    std::string accountKey_;
    bool initialized_ = false;
    RewardedAdCallbacks callbacks_;
    remote::CallbackQueue queue_;
    AdsBehaviour behaviour_;
    std::set<std::string, std::less<>> ready_;
    std::set<std::string, std::less<>> loading_;
    std::optional<std::string> showing_;
    int loadRequests_ = 0;
    int showRequests_ = 0;
};

}  // namespace quill::ads
