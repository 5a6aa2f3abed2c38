/** @file sponsor_break_ads.h The desktop rewarded-video service: an in-game sponsor break instead of a video.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ads/queued_ads_service.h"
#include "platform/ads/sponsor_break_panel.h"
#include "platform/engine/handle.h"

namespace quill::ads {

/**
 * Needs no account and no network. A load takes half a second; a show puts the sponsor break on
 * screen in the persistent scene. Watching it to the end delivers the reward and then hidden;
 * closing it early delivers hidden only. Each break ends once, so it grants at most one reward.
 */
class SponsorBreakAds final : public QueuedAdsService {
  public:
    static constexpr float kBreakSeconds = 5.0f;
    static constexpr const char* kRewardLabel = "sponsor break";

    SponsorBreakAds();
    ~SponsorBreakAds() override;
    SponsorBreakAds(const SponsorBreakAds&) = delete;
    SponsorBreakAds& operator=(const SponsorBreakAds&) = delete;

    /** How long a break counts down, in unscaled seconds. */
    float breakSeconds = kBreakSeconds;

    /** The break on screen, or null. */
    SponsorBreakPanel* Panel() const { return panel_.Get(); }

  protected:
    void Present(const std::string& unitId) override;

  private:
    engine::Handle<SponsorBreakPanel> panel_;
    /** Cleared when the service goes, so a panel that outlives it ends quietly. */
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quill::ads
