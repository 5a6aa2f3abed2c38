/** @file analytics_events.h Every analytics event the game reports, by name, value and parameters. */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

/** What an ad event says happened. */
enum class AdAction { Loaded, Show, FailedShow, Clicked, RewardReceived, Request };
enum class AdType { RewardedVideo, Interstitial };

/**
 * The game's analytics vocabulary: features call these and never spell an event name
 * themselves. Each report goes to the active sink.
 *
 * Unless a function says otherwise, an event is reported twice, in this order: as a design
 * event to the game-analytics service and as a log event to the app-analytics service.
 */
class AnalyticsEvents {
  public:
    // The analytics keys of the buttons that offer a video.
    static constexpr std::string_view RvDoubleTrain = "rv_double_train";
    static constexpr std::string_view RvDoubleGems = "rv_double_gems";
    static constexpr std::string_view RvPrestigeLine = "rv_prestige_line";
    static constexpr std::string_view RvSkipMission = "rv_skip_mission";
    static constexpr std::string_view RvMoney2x = "rv_money_2x";

    static constexpr std::string_view RewardStarted = "reward_started";
    static constexpr std::string_view RewardClicked = "reward_clicked";
    static constexpr std::string_view RewardWatched = "reward_watched";
    static constexpr std::string_view LevelAchieved = "level_achieved";
    static constexpr std::string_view UnlockedWorld = "unlocked_world";
    static constexpr std::string_view PrestigeUnlockedPrefix = "prestige_unlocked_";
    static constexpr std::string_view PrestigeUnlockedSub = "prestige_unlocked_sub";
    static constexpr std::string_view MissionComplete = "mission_complete";
    static constexpr std::string_view BoughtCashPrefix = "bought_cash_";
    static constexpr std::string_view BoughtBoost = "bought_boost_";

    /** The network name and the data-use option the ad and social reports carry. */
    static constexpr std::string_view AdNetwork = "MAX";
    static constexpr std::string_view LimitedDataUse = "LDU";
    static constexpr int64_t LimitedDataUseCountry = 1;
    static constexpr int64_t LimitedDataUseState = 1000;

    /** The placement written when a failed display names no unit. */
    static constexpr std::string_view NoPlacement = "null";

    // Rewarded videos.
    static void ReportRewardStarted();
    static void ReportRewardClicked();
    static void ReportRewardWatched();
    /** The click event of a button's key: "rv_money_2x" gives "reward_clicked_2xRev" and so on;
     *  any other key gives an empty name. */
    static std::string_view ClickEventName(std::string_view analiticsKey);
    /** The click event of the key, also as a social app event; reported even when its name is empty. */
    static void ReportRewardClickedFor(std::string_view analiticsKey);
    /** The button's key itself, once its reward is granted; an empty key reports nothing. */
    static void ReportRewardKey(std::string_view analiticsKey);

    // Progress.
    /** Design value: the level; log parameter named by the level = 1. */
    static void ReportLevelAchieved(int32_t level);
    /** Design value: the city index; log parameter named by the index = 1. */
    static void ReportUnlockedWorld(int32_t ind);
    /** "prestige_unlocked_1" to "prestige_unlocked_3", "prestige_unlocked_sub" from 4 on. */
    static std::string PrestigeUnlockedName(int32_t newLevel);
    static void ReportPrestigeUnlocked(int32_t newLevel);
    static void ReportMissionComplete();

    // Gem shop.
    /** "bought_cash_0.5", "bought_cash_1", "bought_cash_3": the shortest text of the day count. */
    static std::string BoughtCashName(float forDays);
    /** Log parameter "Reward" = the pack's cash as the game prints it. */
    static void ReportBoughtCash(float forDays, std::string_view rewardText);
    /** Design value and log parameter "Reward": the multiplier. */
    static void ReportBoughtBoost(float multiplier);

    // Ad events, to the game-analytics service only.
    static void ReportAdEvent(AdAction action, AdType type, std::string_view placement,
                              std::optional<int64_t> duration = std::nullopt);
    static void ReportRewardedAdLoaded(std::string_view unitId);
    static void ReportRewardedAdShown(std::string_view unitId);
    static void ReportRewardedAdClicked(std::string_view unitId);
    static void ReportRewardedAdRewardReceived(std::string_view unitId);
    /** The error code goes in the event's duration; an absent unit is written as "null". */
    static void ReportRewardedAdFailedShow(std::optional<std::string_view> unitId, int32_t errorCode);
    static void ReportInterstitialRequest(std::string_view unitId);

    // Social service: attribution and data use.
    /** The app was opened (the attribution of an app open). */
    static void ReportAppActivated();
    /** Limited data use: options ["LDU"], country 1, state 1000. */
    static void ReportDataProcessingOptions();

    /** Names of the ad event fields, as written. */
    static std::string_view ToString(AdAction action);
    static std::string_view ToString(AdType type);
};

}  // namespace quill
