/** @file ads_service.cpp The advertising service in use and its pump in the frame loop. */
#include "platform/ads/ads_service.h"

#include "platform/ads/sponsor_break_ads.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace quill::ads {

namespace {
AdsService* active = nullptr;
int pumpGeneration = 0;
}  // namespace

AdsService::~AdsService() = default;

AdsService& Active() {
    if (active) return *active;
    static SponsorBreakAds desktop;
    return desktop;
}

void SetActive(AdsService* service) { active = service; }

void InstallAdsPump() {
    // Only the newest installation acts, so two installations never deliver twice a frame.
    const int mine = ++pumpGeneration;
    engine::Engine::Get().AddInputPhase([mine] {
        if (mine == pumpGeneration) Active().Pump(engine::Time::unscaledTime);
    });
}

}  // namespace quill::ads
