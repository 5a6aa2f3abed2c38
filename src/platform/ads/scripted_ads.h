/** @file scripted_ads.h A rewarded-video service that does what a test tells it to. */
#pragma once

#include <cstdint>
#include <string>

#include "platform/ads/queued_ads_service.h"

namespace quill::ads {

/**
 * Loads answer at the next pump (Behaviour().loadSeconds is 0) and a shown video ends the way
 * `outcome` says. Every callback can also be delivered by hand, in any order, to play a service
 * that misbehaves. Readiness, load failures and display failures are set through Behaviour().
 */
class ScriptedAds final : public QueuedAdsService {
  public:
    enum class Outcome {
        RewardThenHidden,     // watched to the end
        HiddenWithoutReward,  // closed early
        ClickRewardHidden,    // the viewer tapped the video, then watched it to the end
        StayShown,            // stays on screen until the test delivers the rest
    };

    ScriptedAds() { Behaviour().loadSeconds = 0.0; }

    Outcome outcome = Outcome::RewardThenHidden;
    std::string rewardLabel = "coins";
    int32_t rewardAmount = 1;

    /** Makes the unit ready at once, as if a load had completed (no callback). */
    void MakeReady(const std::string& unitId);

    void DeliverClicked(const std::string& unitId) { PostClicked(unitId); }
    void DeliverReward(const std::string& unitId) { PostReward(unitId, rewardLabel, rewardAmount); }
    void DeliverHidden(const std::string& unitId) { PostHidden(unitId); }
    void DeliverDisplayFailed(const std::string& unitId, int32_t errorCode) {
        PostDisplayFailed(unitId, errorCode);
    }
    void DeliverLoadFailed(const std::string& unitId, int32_t errorCode) {
        PostLoadFailed(unitId, errorCode);
    }
    void DeliverLoaded(const std::string& unitId) { PostLoaded(unitId); }

    const std::string& lastShownUnit() const { return lastShown_; }

  protected:
    void Present(const std::string& unitId) override;

  private:
    std::string lastShown_;
};

}  // namespace quill::ads
