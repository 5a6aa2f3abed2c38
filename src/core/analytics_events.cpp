/** @file analytics_events.cpp Every analytics event the game reports, by name, value and parameters. */
#include "core/analytics_events.h"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "platform/analytics/analytics_sink.h"
#include "platform/device/float_chars.h"

namespace quill {

namespace {

using analytics::AnalyticsEvent;
using analytics::EventKind;
using analytics::Param;
using analytics::ParamValue;
using analytics::Service;

// Turns each report call into one or more AnalyticsEvent records and hands them to the active sink
// during that call. Most reports pass through Plain or DesignAndLog, which send a design event and
// then a log event under the same name. Ad reports funnel through ReportAdEvent and send a single
// event, while the social ones call Send directly. Nothing is kept between calls, so the sink
// receives events in the order they are reported.
void Send(Service service, EventKind kind, std::string_view name, std::optional<double> value = std::nullopt,
          std::vector<Param> params = {}) {
    AnalyticsEvent event;
    event.service = service;
    event.kind = kind;
    // The event owns a copy of the name, since the view may point into a temporary string such as
    // the one BoughtCashName returns.
    event.name = std::string(name);
    event.value = value;
    event.params = std::move(params);
    analytics::Active().Report(std::move(event));
}

/** The usual pair: a design event, then a log event with one parameter. */
void DesignAndLog(std::string_view name, std::optional<double> designValue, std::string paramName,
                  ParamValue paramValue) {
    // The number travels only with the design event and the parameter only with the log event, so
    // the strings can be moved into the second call.
    Send(Service::GameAnalytics, EventKind::Design, name, designValue);
    Send(Service::AppAnalytics, EventKind::Log, name, std::nullopt,
         {Param{std::move(paramName), std::move(paramValue)}});
}

/** Most events carry no value and the log parameter "1" = 1. */
void Plain(std::string_view name) { DesignAndLog(name, std::nullopt, "1", int64_t{1}); }

// A new button key needs a pair here and a larger array size; without a pair its click is reported
// under an empty name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kClickEvents{{
    {AnalyticsEvents::RvMoney2x, "reward_clicked_2xRev"},
    {AnalyticsEvents::RvDoubleTrain, "reward_clicked_2xGolden"},
    {AnalyticsEvents::RvPrestigeLine, "reward_clicked_prestige"},
    {AnalyticsEvents::RvDoubleGems, "reward_clicked_2xgems"},
    {AnalyticsEvents::RvSkipMission, "reward_clicked_missionSkip"},
}};

}  // namespace

void AnalyticsEvents::ReportRewardStarted() { Plain(RewardStarted); }
void AnalyticsEvents::ReportRewardClicked() { Plain(RewardClicked); }
void AnalyticsEvents::ReportRewardWatched() { Plain(RewardWatched); }

// The returned view points at a string literal from the table, so it stays valid after the call.
std::string_view AnalyticsEvents::ClickEventName(std::string_view analiticsKey) {
    for (const auto& [key, name] : kClickEvents) {
        if (key == analiticsKey) return name;
    }
    return {};
}

void AnalyticsEvents::ReportRewardClickedFor(std::string_view analiticsKey) {
    // One click makes three events: "rv_skip_mission" sends "reward_clicked_missionSkip" as a
    // design event, a log event and then a social app event.
    const std::string_view name = ClickEventName(analiticsKey);
    Plain(name);
    Send(Service::Social, EventKind::AppEvent, name);
}

void AnalyticsEvents::ReportRewardKey(std::string_view analiticsKey) {
    if (analiticsKey.empty()) return;
    Plain(analiticsKey);
}

void AnalyticsEvents::ReportLevelAchieved(int32_t level) {
    // Level 7 sends the design value 7, then a log event whose parameter "7" is 1.
    DesignAndLog(LevelAchieved, static_cast<double>(level), std::to_string(level), int64_t{1});
}

void AnalyticsEvents::ReportUnlockedWorld(int32_t ind) {
    DesignAndLog(UnlockedWorld, static_cast<double>(ind), std::to_string(ind), int64_t{1});
}

std::string AnalyticsEvents::PrestigeUnlockedName(int32_t newLevel) {
    // Levels below 4 each get a name of their own, so 2 gives "prestige_unlocked_2"; 4 and 5 share
    // one name. Zero or a negative level would also take the numbered form.
    if (newLevel < 4) return std::string(PrestigeUnlockedPrefix) + std::to_string(newLevel);
    return std::string(PrestigeUnlockedSub);
}

void AnalyticsEvents::ReportPrestigeUnlocked(int32_t newLevel) { Plain(PrestigeUnlockedName(newLevel)); }

void AnalyticsEvents::ReportMissionComplete() { Plain(MissionComplete); }

std::string AnalyticsEvents::BoughtCashName(float forDays) {
    // Always a point, whatever the player's number format: one pack, one event name.
    char digits[32];
    auto [end, ec] = device::FloatToChars(digits, digits + sizeof digits, forDays);
    std::string name(BoughtCashPrefix);
    // If the conversion fails, the name stays the bare prefix and the event is still reported.
    if (ec == std::errc{}) name.append(digits, end);
    return name;
}

void AnalyticsEvents::ReportBoughtCash(float forDays, std::string_view rewardText) {
    DesignAndLog(BoughtCashName(forDays), std::nullopt, "Reward", std::string(rewardText));
}

void AnalyticsEvents::ReportBoughtBoost(float multiplier) {
    // The multiplier is not part of the name, so purchases of every size count under one event and
    // differ only in value.
    DesignAndLog(BoughtBoost, static_cast<double>(multiplier), "Reward", static_cast<double>(multiplier));
}

std::string_view AnalyticsEvents::ToString(AdAction action) {
    // There is no default label, so a compiler can warn when a new action lacks a case; the return
    // after the switch covers values outside the enumerators.
    switch (action) {
        case AdAction::Loaded:
            return "loaded";
        case AdAction::Show:
            return "show";
        case AdAction::FailedShow:
            return "failed_show";
        case AdAction::Clicked:
            return "clicked";
        case AdAction::RewardReceived:
            return "reward_received";
        case AdAction::Request:
            return "request";
    }
    return "unknown";
}

std::string_view AnalyticsEvents::ToString(AdType type) {
    // Everything except RewardedVideo reads as "interstitial", so a third ad type would need its
    // own branch.
    return type == AdType::RewardedVideo ? "rewarded_video" : "interstitial";
}

void AnalyticsEvents::ReportAdEvent(AdAction action, AdType type, std::string_view placement,
                                    std::optional<int64_t> duration) {
    std::vector<Param> params{
        Param{"action", std::string(ToString(action))},
        Param{"adType", std::string(ToString(type))},
        Param{"network", std::string(AdNetwork)},
        Param{"placement", std::string(placement)},
    };
    // The parameter is left out when no duration is given, which keeps an absent duration distinct
    // from a zero one.
    if (duration) params.push_back(Param{"duration", *duration});
    Send(Service::GameAnalytics, EventKind::Ad, ToString(action), std::nullopt, std::move(params));
}

void AnalyticsEvents::ReportRewardedAdLoaded(std::string_view unitId) {
    ReportAdEvent(AdAction::Loaded, AdType::RewardedVideo, unitId);
}

void AnalyticsEvents::ReportRewardedAdShown(std::string_view unitId) {
    ReportAdEvent(AdAction::Show, AdType::RewardedVideo, unitId);
}

void AnalyticsEvents::ReportRewardedAdClicked(std::string_view unitId) {
    ReportAdEvent(AdAction::Clicked, AdType::RewardedVideo, unitId);
}

void AnalyticsEvents::ReportRewardedAdRewardReceived(std::string_view unitId) {
    ReportAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, unitId);
}

void AnalyticsEvents::ReportRewardedAdFailedShow(std::optional<std::string_view> unitId, int32_t errorCode) {
    // Only an absent unit becomes "null"; a present but empty one is passed on empty.
    ReportAdEvent(AdAction::FailedShow, AdType::RewardedVideo, unitId ? *unitId : NoPlacement,
                  int64_t{errorCode});
}

void AnalyticsEvents::ReportInterstitialRequest(std::string_view unitId) {
    ReportAdEvent(AdAction::Request, AdType::Interstitial, unitId);
}

void AnalyticsEvents::ReportAppActivated() { Send(Service::Social, EventKind::ActivateApp, "activate_app"); }

void AnalyticsEvents::ReportDataProcessingOptions() {
    Send(Service::Social, EventKind::DataProcessingOptions, "data_processing_options", std::nullopt,
         {
             Param{"options", std::vector<std::string>{std::string(LimitedDataUse)}},
             Param{"country", LimitedDataUseCountry},
             Param{"state", LimitedDataUseState},
         });
}

}  // namespace quill
