/** @file analytics_events_test.cpp The game's analytics vocabulary: exact names, values and parameters. */
#include "core/analytics_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/memory_analytics_sink.h"

namespace quill {
namespace {

using analytics::AnalyticsEvent;
using analytics::EventKind;
using analytics::Param;
using analytics::Service;

// Runs the reporting calls of AnalyticsEvents against an in-memory sink and compares what was
// recorded with lists built by hand. Ev builds one expected event, and Pair, Plain, WithAppEvent
// and Ad build the recurring shapes on top of it. Cases() ties a deferred call to its expected
// list, and two tests walk that table, one with a fresh sink per row and one with no sink active.
// The remaining tests check the naming functions and key constants directly. Expected events carry
// the time 1.0, so the sink's clock must be fixed to 1.0 before a report is made.
AnalyticsEvent Ev(Service service, EventKind kind, std::string name,
                  std::optional<double> value = std::nullopt, std::vector<Param> params = {}) {
    AnalyticsEvent e;
    // Has to stay equal to what the clock lambda in EachReportSendsExactlyItsEvents returns;
    // change one and the other must follow.
    e.time = 1.0;  // the test clock
    e.service = service;
    e.kind = kind;
    e.name = std::move(name);
    e.value = value;
    e.params = std::move(params);
    return e;
}

/** The usual pair: design event, then log event. */
std::vector<AnalyticsEvent> Pair(const std::string& name, std::optional<double> value, Param param) {
    // The number goes to the design event alone, while the log event gets no value and carries the
    // parameter instead. For level 12 that means a design event with value 12.0 and a log event
    // whose parameter is named "12" and holds the integer 1. The lists are compared in order, so
    // these two must not be swapped.
    return {Ev(Service::GameAnalytics, EventKind::Design, name, value),
            Ev(Service::AppAnalytics, EventKind::Log, name, std::nullopt, {std::move(param)})};
}

// Shape for reports that carry no number: the design event has no value, and the log event gets a
// filler parameter, the integer 1 under the name "1".
std::vector<AnalyticsEvent> Plain(const std::string& name) {
    return Pair(name, std::nullopt, Param{"1", int64_t{1}});
}

std::vector<AnalyticsEvent> WithAppEvent(const std::string& name) {
    auto events = Plain(name);
    // Appended last because order counts in the comparison: the social event is expected after the
    // design and log events. It has the same name but neither value nor parameters.
    events.push_back(Ev(Service::Social, EventKind::AppEvent, name));
    return events;
}

AnalyticsEvent Ad(const std::string& action, const std::string& type, const std::string& placement,
                  std::optional<int64_t> duration = std::nullopt) {
    // The action appears twice in an ad event, as the event's name and as its first parameter. The
    // parameters form a vector, so their order is part of the expectation: action, adType,
    // network, placement, then duration if there is one.
    std::vector<Param> params{
        {"action", action}, {"adType", type}, {"network", std::string("MAX")}, {"placement", placement}};
    // Tests whether a duration was given, not whether it is non-zero, so a code such as -5 is kept
    // and a 0 would be too. Rows without a duration expect four parameters, not a fifth with a
    // default.
    if (duration) params.push_back({"duration", *duration});
    return Ev(Service::GameAnalytics, EventKind::Ad, action, std::nullopt, std::move(params));
}

// One row of the vocabulary table. An empty expected list is a real expectation: the call must
// send nothing.
struct VocabularyCase {
    const char* what;
    // Held as a callable so that building the table reports nothing; the test picks the active
    // sink first and then runs it.
    std::function<void()> report;
    std::vector<AnalyticsEvent> expected;
};

// Passed in as the ad unit and expected back unchanged as the placement. It lives at namespace
// scope, so the lambdas in the table can use it without a capture.
const char* const kUnit = "0123456789abcdef";

// A new report is covered by both table tests once it has a row here. The rows also pin how keys
// are treated: ReportRewardClickedFor translates a key, so "rv_money_2x" gives
// "reward_clicked_2xRev", while ReportRewardKey sends "rv_other" as it stands. An ad failure
// without a unit is expected to show the text "null" as its placement.
const std::vector<VocabularyCase>& Cases() {
    // Built once, on the first call, and shared by the tests that follow, hence the const
    // reference.
    static const std::vector<VocabularyCase> cases = {
        {"video displayed", [] { AnalyticsEvents::ReportRewardStarted(); }, Plain("reward_started")},
        {"video clicked", [] { AnalyticsEvents::ReportRewardClicked(); }, Plain("reward_clicked")},
        {"reward received", [] { AnalyticsEvents::ReportRewardWatched(); }, Plain("reward_watched")},
        {"click of the income video", [] { AnalyticsEvents::ReportRewardClickedFor("rv_money_2x"); },
         WithAppEvent("reward_clicked_2xRev")},
        {"click of the golden train video",
         [] { AnalyticsEvents::ReportRewardClickedFor("rv_double_train"); },
         WithAppEvent("reward_clicked_2xGolden")},
        {"click of the prestige video", [] { AnalyticsEvents::ReportRewardClickedFor("rv_prestige_line"); },
         WithAppEvent("reward_clicked_prestige")},
        {"click of the gems video", [] { AnalyticsEvents::ReportRewardClickedFor("rv_double_gems"); },
         WithAppEvent("reward_clicked_2xgems")},
        {"click of the mission video", [] { AnalyticsEvents::ReportRewardClickedFor("rv_skip_mission"); },
         WithAppEvent("reward_clicked_missionSkip")},
        {"click with a key outside the table", [] { AnalyticsEvents::ReportRewardClickedFor("rv_other"); },
         WithAppEvent("")},
        {"the button's key on reward", [] { AnalyticsEvents::ReportRewardKey("rv_double_gems"); },
         Plain("rv_double_gems")},
        {"an unknown key is reported as it is", [] { AnalyticsEvents::ReportRewardKey("rv_other"); },
         Plain("rv_other")},
        {"no key, nothing to report", [] { AnalyticsEvents::ReportRewardKey(""); }, {}},
        {"level reached", [] { AnalyticsEvents::ReportLevelAchieved(12); },
         Pair("level_achieved", 12.0, Param{"12", int64_t{1}})},
        {"city unlocked", [] { AnalyticsEvents::ReportUnlockedWorld(3); },
         Pair("unlocked_world", 3.0, Param{"3", int64_t{1}})},
        {"first gem prestige", [] { AnalyticsEvents::ReportPrestigeUnlocked(1); },
         Plain("prestige_unlocked_1")},
        {"third gem prestige", [] { AnalyticsEvents::ReportPrestigeUnlocked(3); },
         Plain("prestige_unlocked_3")},
        {"fourth gem prestige and on", [] { AnalyticsEvents::ReportPrestigeUnlocked(4); },
         Plain("prestige_unlocked_sub")},
        {"mission complete", [] { AnalyticsEvents::ReportMissionComplete(); }, Plain("mission_complete")},
        {"half-day cash pack", [] { AnalyticsEvents::ReportBoughtCash(0.5f, "1.25K"); },
         Pair("bought_cash_0.5", std::nullopt, Param{"Reward", std::string("1.25K")})},
        {"three-day cash pack", [] { AnalyticsEvents::ReportBoughtCash(3.0f, "12.5aa"); },
         Pair("bought_cash_3", std::nullopt, Param{"Reward", std::string("12.5aa")})},
        {"income boost", [] { AnalyticsEvents::ReportBoughtBoost(1.5f); },
         Pair("bought_boost_", 1.5, Param{"Reward", 1.5})},
        {"video loaded",
         [] { AnalyticsEvents::ReportRewardedAdLoaded(kUnit); },
         {Ad("loaded", "rewarded_video", kUnit)}},
        {"video shown",
         [] { AnalyticsEvents::ReportRewardedAdShown(kUnit); },
         {Ad("show", "rewarded_video", kUnit)}},
        {"video clicked, ad event",
         [] { AnalyticsEvents::ReportRewardedAdClicked(kUnit); },
         {Ad("clicked", "rewarded_video", kUnit)}},
        {"video reward, ad event",
         [] { AnalyticsEvents::ReportRewardedAdRewardReceived(kUnit); },
         {Ad("reward_received", "rewarded_video", kUnit)}},
        {"display failed, code as duration",
         [] { AnalyticsEvents::ReportRewardedAdFailedShow(kUnit, -5); },
         {Ad("failed_show", "rewarded_video", kUnit, -5)}},
        {"display failed with no unit",
         [] { AnalyticsEvents::ReportRewardedAdFailedShow(std::nullopt, 3); },
         {Ad("failed_show", "rewarded_video", "null", 3)}},
        {"interstitial request",
         [] { AnalyticsEvents::ReportInterstitialRequest("fedcba9876543210"); },
         {Ad("request", "interstitial", "fedcba9876543210")}},
        {"app opened",
         [] { AnalyticsEvents::ReportAppActivated(); },
         {Ev(Service::Social, EventKind::ActivateApp, "activate_app")}},
        {"limited data use",
         [] { AnalyticsEvents::ReportDataProcessingOptions(); },
         {Ev(Service::Social, EventKind::DataProcessingOptions, "data_processing_options", std::nullopt,
             {Param{"options", std::vector<std::string>{"LDU"}}, Param{"country", int64_t{1}},
              Param{"state", int64_t{1000}}})}},
    };
    return cases;
}

TEST(AnalyticsEvents, EachReportSendsExactlyItsEvents) {
    for (const VocabularyCase& c : Cases()) {
        // A new sink for each row, so events of an earlier row cannot leak into this comparison.
        analytics::MemoryAnalyticsSink sink;
        sink.SetClock([] { return 1.0; });
        // Declared after the sink, so it is destroyed first and the sink is no longer the active
        // one when its own lifetime ends.
        analytics::ScopedActiveSink active(sink);
        c.report();
        // Compares whole lists: a missing event, an extra one or a changed order fails the row
        // just as a wrong name does.
        EXPECT_EQ(sink.Events(), c.expected) << c.what;
    }
}

TEST(AnalyticsEvents, WithoutASinkReportsDoNothing) {
    // Clears the active sink explicitly, so the result does not depend on which test ran before.
    analytics::SetActive(nullptr);
    for (const VocabularyCase& c : Cases()) EXPECT_NO_THROW(c.report()) << c.what;
}

TEST(AnalyticsEvents, ClickEventNames) {
    // Besides the five known keys, the rows show that matching is exact: a key in capitals or with
    // a trailing space is not taken for "rv_money_2x".
    const std::pair<const char*, const char*> cases[] = {
        {"rv_money_2x", "reward_clicked_2xRev"},
        {"rv_double_train", "reward_clicked_2xGolden"},
        {"rv_prestige_line", "reward_clicked_prestige"},
        {"rv_double_gems", "reward_clicked_2xgems"},
        {"rv_skip_mission", "reward_clicked_missionSkip"},
        {"", ""},
        {"RV_MONEY_2X", ""},
        {"rv_money_2x ", ""},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(AnalyticsEvents::ClickEventName(key), name) << key;
}

TEST(AnalyticsEvents, PrestigeNames) {
    // Levels 1 to 3 have names of their own and share one from 4 on; 99 checks that the shared
    // name has no upper end nearby.
    const std::pair<int, const char*> cases[] = {
        {1, "prestige_unlocked_1"},   {2, "prestige_unlocked_2"},   {3, "prestige_unlocked_3"},
        {4, "prestige_unlocked_sub"}, {5, "prestige_unlocked_sub"}, {99, "prestige_unlocked_sub"},
    };
    for (const auto& [level, name] : cases)
        EXPECT_EQ(AnalyticsEvents::PrestigeUnlockedName(level), name) << level;
}

TEST(AnalyticsEvents, CashPackNamesUseTheShortestNumberText) {
    // Whole numbers must lose their decimals: 3.0f gives "3", where std::to_string would give
    // "3.000000". These four values are exact in binary floating point, so no rounding blurs the
    // expected text.
    const std::pair<float, const char*> cases[] = {{0.5f, "bought_cash_0.5"},
                                                   {1.0f, "bought_cash_1"},
                                                   {3.0f, "bought_cash_3"},
                                                   {0.25f, "bought_cash_0.25"}};
    for (const auto& [days, name] : cases) EXPECT_EQ(AnalyticsEvents::BoughtCashName(days), name) << days;
}

TEST(AnalyticsEvents, TheButtonKeysAreTheOnesTheVideosUse) {
    // The vocabulary table spells the keys as literals, so these checks are what ties the named
    // constants to the same text.
    EXPECT_EQ(AnalyticsEvents::RvDoubleTrain, "rv_double_train");
    EXPECT_EQ(AnalyticsEvents::RvDoubleGems, "rv_double_gems");
    EXPECT_EQ(AnalyticsEvents::RvPrestigeLine, "rv_prestige_line");
    EXPECT_EQ(AnalyticsEvents::RvSkipMission, "rv_skip_mission");
    EXPECT_EQ(AnalyticsEvents::RvMoney2x, "rv_money_2x");
}

}  // namespace
}  // namespace quill
