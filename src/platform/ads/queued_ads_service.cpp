/** @file queued_ads_service.cpp Readiness, loading and queued delivery of rewarded videos. */
#include "platform/ads/queued_ads_service.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace quill::ads {

// Runs the life of a rewarded video as state changes plus callbacks posted to one queue, which
// Pump drains. A load moves a unit from loading_ to ready_; a show takes it out of ready_, sets
// showing_ and hands over to Present, whose implementation reports back through the Post methods.
// Each posted step looks up its callback when it runs, so replacing the callbacks also affects
// steps already queued.
void QueuedAdsService::SetAccountKey(std::string key) {
    accountKey_ = std::move(key);
    // The key is a secret: only whether there is one goes to the log.
    spdlog::info("Advertising account key {}", accountKey_.empty() ? "not set" : "set");
}

void QueuedAdsService::Initialize(std::function<void()> onInitialized) {
    // Once initialized, a repeated call skips the delay but its callback still waits for a pump.
    if (initialized_) {
        if (onInitialized) queue_.Post(0.0, std::move(onInitialized));
        return;
    }
    queue_.Post(behaviour_.initializeSeconds, [this, done = std::move(onInitialized)] {
        initialized_ = true;
        if (done) done();
    });
}

void QueuedAdsService::LoadRewardedAd(std::string_view unitId) {
    ++loadRequests_;
    const std::string unit(unitId);
    if (loading_.contains(unit)) return;  // the load under way answers for this request too
    loading_.insert(unit);
    queue_.Post(behaviour_.loadSeconds, [this, unit] {
        // Cleared before the callbacks, so a handler can ask for the same unit again and start a
        // new load.
        loading_.erase(unit);
        // The failure code is read when the load finishes, whereas loadSeconds was read at the
        // request.
        if (behaviour_.loadFailureCode) {
            if (callbacks_.loadFailed) callbacks_.loadFailed(unit, *behaviour_.loadFailureCode);
            return;
        }
        ready_.insert(unit);
        if (callbacks_.loaded) callbacks_.loaded(unit);
    });
}

bool QueuedAdsService::IsRewardedAdReady(std::string_view unitId) const {
    // neverReady only masks ready_: loaded is still reported, and units already loaded become
    // ready once the flag is cleared.
    return !behaviour_.neverReady && ready_.contains(unitId);
}

void QueuedAdsService::ShowRewardedAd(std::string_view unitId) {
    ++showRequests_;
    const std::string unit(unitId);
    if (showing_) {
        PostDisplayFailed(unit, kErrorAlreadyShowing);
        return;
    }
    if (!IsRewardedAdReady(unit)) {
        PostDisplayFailed(unit, kErrorNotReady);
        return;
    }
    // This comes before the display failure test, so a show that fails that way also costs the
    // video and needs a new load.
    ready_.erase(unit);  // a video is shown once
    if (behaviour_.displayFailureCode) {
        PostDisplayFailed(unit, *behaviour_.displayFailureCode);
        return;
    }
    // Must be set before Present, which may call PostHidden at once; set afterwards, it would stay
    // set and later shows would fail with kErrorAlreadyShowing.
    showing_ = unit;
    queue_.Post(0.0, [this, unit] {
        if (callbacks_.displayed) callbacks_.displayed(unit);
    });
    Present(unit);
}

void QueuedAdsService::PostClicked(const std::string& unitId) {
    queue_.Post(0.0, [this, unitId] {
        if (callbacks_.clicked) callbacks_.clicked(unitId);
    });
}

void QueuedAdsService::PostReward(const std::string& unitId, std::string label, int32_t amount) {
    queue_.Post(0.0, [this, unitId, label = std::move(label), amount] {
        if (callbacks_.rewardReceived) callbacks_.rewardReceived(unitId, label, amount);
    });
}

void QueuedAdsService::PostHidden(const std::string& unitId) {
    // Reset now rather than in the queued step, so a show is accepted even before hidden is
    // delivered.
    showing_.reset();
    queue_.Post(0.0, [this, unitId] {
        if (callbacks_.hidden) callbacks_.hidden(unitId);
    });
}

void QueuedAdsService::PostDisplayFailed(const std::string& unitId, int32_t errorCode) {
    queue_.Post(0.0, [this, unitId, errorCode] {
        if (callbacks_.displayFailed) callbacks_.displayFailed(unitId, errorCode);
    });
}

void QueuedAdsService::PostLoadFailed(const std::string& unitId, int32_t errorCode) {
    queue_.Post(0.0, [this, unitId, errorCode] {
        if (callbacks_.loadFailed) callbacks_.loadFailed(unitId, errorCode);
    });
}

void QueuedAdsService::PostLoaded(const std::string& unitId) {
    queue_.Post(0.0, [this, unitId] {
        // The unit becomes ready when this step is pumped, not when PostLoaded is called.
        ready_.insert(unitId);
        if (callbacks_.loaded) callbacks_.loaded(unitId);
    });
}

}  // namespace quill::ads
