/** @file analytics_services.cpp Starting the analytics services and the attribution of app opens. */
#include "core/analytics_services.h"

#include <spdlog/spdlog.h>

#include "core/analytics_events.h"
#include "platform/engine/process_values.h"

namespace quill {
namespace {

[[maybe_unused]] const bool analyticsServicesResetRegistered =
    engine::ProcessValues::Register(&AnalyticsServices::Reset);

}  // namespace

void AnalyticsServices::Start() {
    if (started_) return;
    started_ = true;
    spdlog::info("Analytics services started");
}

void AnalyticsServices::StartAttribution() {
    if (attributionRunning_) {
        AnalyticsEvents::ReportAppActivated();
        return;
    }
    // The desktop service answers at once; a phone's would answer later, through the same path.
    OnAttributionStarted(!attributionUnavailable);
}

void AnalyticsServices::OnAttributionStarted(bool running) {
    if (!running) {
        spdlog::info("Failed to initialize the social-network service");
        return;
    }
    attributionRunning_ = true;
    // The data-use options are set once, when the ad service initializes (AdsManager), not here.
    AnalyticsEvents::ReportAppActivated();
}

void AnalyticsServices::Reset() {
    started_ = false;
    attributionRunning_ = false;
    attributionUnavailable = false;
}

}  // namespace quill
