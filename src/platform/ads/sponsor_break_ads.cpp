/** @file sponsor_break_ads.cpp The desktop rewarded-video service: an in-game sponsor break instead of a
 * video. */
#include "platform/ads/sponsor_break_ads.h"

#include "platform/engine/engine.h"

namespace quill::ads {

// Turns each show into a sponsor break panel and its ending into queued callbacks, with a shared
// flag telling the panel whether the service still exists.
SponsorBreakAds::SponsorBreakAds() { Behaviour().loadSeconds = 0.5; }

SponsorBreakAds::~SponsorBreakAds() { *alive_ = false; }

void SponsorBreakAds::Present(const std::string& unitId) {
    SponsorBreakPanel& panel =
        SponsorBreakPanel::Build(engine::Engine::Get().persistentScene(), breakSeconds);
    panel.onEnd = [this, alive = alive_, unitId](SponsorBreakPanel::End end) {
        // The flag is captured by value, so it can be read even after the service is gone; this
        // cannot.
        if (!*alive) return;
        if (end == SponsorBreakPanel::End::Watched) PostReward(unitId, kRewardLabel, 1);
        PostHidden(unitId);
    };
    panel.onClick = [this, alive = alive_, unitId] {
        if (*alive) PostClicked(unitId);
    };
    panel_ = &panel;
}

}  // namespace quill::ads
