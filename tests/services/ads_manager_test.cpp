/** @file ads_manager_test.cpp Rewarded videos through the scripted service: requests, outcomes, pause and
 * reports. */
#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/save_keys.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/analytics/memory_analytics_sink.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/store/save_store.h"
#include "support/fresh_game.h"
#include "support/mission_point_recorder.h"

namespace quill {
namespace {

using ads::ScriptedAds;
using engine::Engine;
using engine::Time;

/** Counts its rewards in a counter that outlives it. */
class RewardTaker : public engine::Component {
  public:
    int* rewards = nullptr;
    void Grant() { ++*rewards; }
};

// Surrounds an AdsManager with a scripted ad service, a recording analytics sink and a mission
// recorder. A request goes from the manager to service_, and the answers, whether played by the
// set outcome or sent with a Deliver call, reach the manager in a later Step. The reward callback,
// the key and the countdown are static members of AdsManager, so tests can read them without an
// instance. SetUp makes no manager, so a test can change the service before Make or Boot.
class AdsManagerTest : public test::FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        UseAds(service_);
        auto& missions = Engine::Get().CreateObject("Missions");
        missions_ = &missions.AddComponent<test::MissionPointRecorder>();
    }
    void TearDown() override {
        FreshGameTest::TearDown();
        analytics::SetActive(nullptr);
    }
    AdsManager& Make() { return Engine::Get().CreateObject("AdsManager").AddComponent<AdsManager>(); }
    void Step(float seconds = 0.1f, int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Get().Step(seconds);
    }
    /** A manager whose service is initialized and whose first video is loaded. */
    AdsManager& Boot() {
        AdsManager& m = Make();
        // Three frames are enough for the service to start and the first video to arrive. Clearing
        // the sink then leaves just the events that the test causes itself.
        Step(0.1f, 3);
        EXPECT_TRUE(service_.IsRewardedAdReady(m.RewardedAdUnitId));
        sink_.Clear();
        return m;
    }
    // The callback holds count by reference and AdsManager may keep it after the video ends, so
    // the counter has to live until the test's last Step.
    RvRewardFunc Counting(int& count) {
        return RvRewardFunc([&count] { ++count; });
    }
    float WatchedPoints() const { return missions_->reported[static_cast<size_t>(MissionType::WhatchAd)]; }
    // Showing a video sets both the time scale and the volume to 0, so resumed means that both are
    // back at 1.
    static void ExpectResumed() {
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_EQ(audio::AudioListener::Volume(), 1.0f);
    }
    // Returns a copy of the first match, which stays valid after the sink is cleared. Events of
    // another kind are passed over even when their name matches, and no match gives nullopt.
    std::optional<analytics::AnalyticsEvent> AdEvent(std::string_view action) const {
        for (const auto& e : sink_.Events())
            if (e.kind == analytics::EventKind::Ad && e.name == action) return e;
        return std::nullopt;
    }
    // Strings come back as they are and integers as decimal text, so a code of 3 reads as "3". A
    // parameter of another type gives the same text as a missing one.
    static std::string Param(const analytics::AnalyticsEvent& e, std::string_view name) {
        for (const auto& p : e.params) {
            if (p.name != name) continue;
            if (auto* s = std::get_if<std::string>(&p.value)) return *s;
            if (auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
        }
        return "<absent>";
    }

    analytics::MemoryAnalyticsSink sink_;
    // Declared after sink_ because it refers to it; members are destroyed in reverse, so this
    // scope ends while the sink still exists.
    analytics::ScopedActiveSink activeSink_{sink_};
    ScriptedAds service_;
    test::MissionPointRecorder* missions_ = nullptr;
};

TEST_F(AdsManagerTest, StartsTheServiceAndLoadsTheFirstVideo) {
    AdsManager& m = Make();
    EXPECT_EQ(m.RewardedAdUnitId, ads::AdsSettings::DevelopmentRewardedUnitId);
    EXPECT_EQ(AdsManager::IntersectialAdDelay, 45.0f);
    Step(0.1f, 3);
    EXPECT_TRUE(service_.IsInitialized());
    EXPECT_EQ(service_.LoadRequests(), 1);
    EXPECT_TRUE(service_.IsRewardedAdReady(m.RewardedAdUnitId));
    const auto names = sink_.Names();
    EXPECT_EQ(names, (std::vector<std::string>{"data_processing_options", "loaded"}));
    ASSERT_TRUE(AdEvent("loaded"));
    EXPECT_EQ(Param(*AdEvent("loaded"), "network"), "MAX");
    EXPECT_EQ(Param(*AdEvent("loaded"), "placement"), m.RewardedAdUnitId);
    EXPECT_EQ(Param(*AdEvent("loaded"), "adType"), "rewarded_video");
}

TEST_F(AdsManagerTest, NoVideoReadyDropsTheRequest) {
    service_.Behaviour().neverReady = true;
    AdsManager& m = Make();
    Step(0.1f, 3);
    int rewards = 0;
    m.ShowRewardedAd(Counting(rewards), "rv_money_2x");
    EXPECT_EQ(service_.ShowRequests(), 0);
    // A dropped request leaves no trace: neither callback nor key is stored, and the game is not
    // paused.
    EXPECT_FALSE(AdsManager::RewardFunc);
    EXPECT_TRUE(AdsManager::analiticsKey.empty());
    ExpectResumed();
    service_.DeliverReward(m.RewardedAdUnitId);  // even a stray reward finds nothing to run
    Step();
    EXPECT_EQ(rewards, 0);
}

struct OutcomeCase {
    const char* name;
    ScriptedAds::Outcome outcome;
    // When set, the display fails with this code and outcome is not played out, which is why
    // failedToDisplay names RewardThenHidden and still expects no reward.
    std::optional<int32_t> displayFailure;
    int rewards;
    // Names of the events from the request to the reload, in order. A repeated name stands for
    // separate events, so the number of repeats is checked as well.
    std::vector<std::string> events;
};

// Test listings show the case by its name rather than its bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

// "loaded" closes each list because the next video is fetched whatever the outcome. The reward
// names appear in the two cases that pay, ending with the request's own key, rv_money_2x. A failed
// display reports no start at all.
const OutcomeCase kOutcomes[] = {
    {"watched",
     ScriptedAds::Outcome::RewardThenHidden,
     std::nullopt,
     1,
     {"reward_started", "reward_started", "show", "reward_received", "reward_watched", "reward_watched",
      "rv_money_2x", "rv_money_2x", "loaded"}},
    {"closedEarly",
     ScriptedAds::Outcome::HiddenWithoutReward,
     std::nullopt,
     0,
     {"reward_started", "reward_started", "show", "loaded"}},
    {"tappedThenWatched",
     ScriptedAds::Outcome::ClickRewardHidden,
     std::nullopt,
     1,
     {"reward_started", "reward_started", "show", "clicked", "reward_clicked", "reward_clicked",
      "reward_clicked_2xRev", "reward_clicked_2xRev", "reward_clicked_2xRev", "reward_received",
      "reward_watched", "reward_watched", "rv_money_2x", "rv_money_2x", "loaded"}},
    {"failedToDisplay", ScriptedAds::Outcome::RewardThenHidden, 3, 0, {"failed_show", "loaded"}},
};

class AdsOutcomeTest : public AdsManagerTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(AdsOutcomeTest, EveryOutcomeResumesAndGrantsOnlyAWatchedVideo) {
    const OutcomeCase& c = GetParam();
    AdsManager& m = Boot();
    service_.outcome = c.outcome;
    service_.Behaviour().displayFailureCode = c.displayFailure;
    const int loadsBefore = service_.LoadRequests();
    int rewards = 0;
    m.ShowRewardedAd(Counting(rewards), "rv_money_2x");
    // The pause is in force as soon as the request returns, before a frame has passed and even
    // when the display is about to fail.
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(audio::AudioListener::Volume(), 0.0f);
    Step(0.1f, 2);
    EXPECT_EQ(rewards, c.rewards);
    ExpectResumed();
    EXPECT_EQ(WatchedPoints(), static_cast<float>(c.rewards));
    EXPECT_EQ(service_.LoadRequests(), loadsBefore + 1);
    EXPECT_TRUE(service_.IsRewardedAdReady(m.RewardedAdUnitId));
    EXPECT_EQ(sink_.Names(), c.events);
    if (c.displayFailure) {
        auto failed = AdEvent("failed_show");
        ASSERT_TRUE(failed);
        EXPECT_EQ(Param(*failed, "duration"), "3");
        EXPECT_EQ(Param(*failed, "placement"), m.RewardedAdUnitId);
    }
    // Cleared once granted; otherwise kept for a reward the service may still deliver late.
    EXPECT_EQ(static_cast<bool>(AdsManager::RewardFunc), c.rewards == 0);
    // The key outlives the grant; only the callback is cleared.
    EXPECT_EQ(AdsManager::analiticsKey, "rv_money_2x");
}

// The case name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Outcomes, AdsOutcomeTest, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, FailedDisplayWithoutUnitReportsNullPlacement) {
    AdsManager& m = Boot();
    service_.DeliverDisplayFailed("", 9);
    Step();
    auto failed = AdEvent("failed_show");
    ASSERT_TRUE(failed);
    EXPECT_EQ(Param(*failed, "placement"), "null");
    EXPECT_EQ(Param(*failed, "duration"), "9");
    (void)m;
}

TEST_F(AdsManagerTest, RewardRunsAtMostOncePerRequest) {
    AdsManager& m = Boot();
    // StayShown leaves the video open without an answer, so the test decides which reports arrive
    // and in what order.
    service_.outcome = ScriptedAds::Outcome::StayShown;
    int rewards = 0;
    m.ShowRewardedAd(Counting(rewards), "rv_double_gems");
    Step();
    // Both reports reach the manager in one Step; the first runs the callback and clears it, which
    // is what stops the second from paying.
    service_.DeliverReward(m.RewardedAdUnitId);
    service_.DeliverReward(m.RewardedAdUnitId);
    service_.DeliverHidden(m.RewardedAdUnitId);
    Step();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(WatchedPoints(), 2.0f);  // each reward report counts as watched; the grant does not repeat
    ExpectResumed();
}

TEST_F(AdsManagerTest, LoadFailureIsRetriedAfterOneSecondEvenWhilePaused) {
    service_.Behaviour().loadFailureCode = 204;
    Make();
    Step(0.1f, 3);
    EXPECT_EQ(service_.LoadRequests(), 1);
    ASSERT_TRUE(AdsManager::instance->loadRetryIn());
    Time::timeScale = 0.0f;  // loading is not game time
    // 0.5 s is short of the one-second wait and the next 0.6 s carries it past, so the second
    // request falls in that frame. The wait uses the unscaled frame length, as the time scale is
    // 0.
    Step(0.5f);
    EXPECT_EQ(service_.LoadRequests(), 1);
    Step(0.6f);
    EXPECT_EQ(service_.LoadRequests(), 2);
    Step(0.1f);  // the second try fails too, and is tried again: no limit
    Step(1.1f);
    EXPECT_EQ(service_.LoadRequests(), 3);
    service_.Behaviour().loadFailureCode.reset();
    Step(1.1f, 2);
    EXPECT_TRUE(service_.IsRewardedAdReady(AdsManager::instance->RewardedAdUnitId));
}

TEST_F(AdsManagerTest, SecondRequestWhileShowingReplacesKeyAndCallback) {
    AdsManager& m = Boot();
    service_.outcome = ScriptedAds::Outcome::StayShown;
    int first = 0, second = 0;
    m.ShowRewardedAd(Counting(first), "rv_double_train");
    Step();
    // Showing used up the loaded video; without a new one the second request would be dropped, as
    // in NoVideoReadyDropsTheRequest.
    service_.MakeReady(m.RewardedAdUnitId);
    m.ShowRewardedAd(Counting(second), "rv_skip_mission");
    EXPECT_EQ(AdsManager::analiticsKey, "rv_skip_mission");
    Step();
    sink_.Clear();
    service_.DeliverReward(m.RewardedAdUnitId);
    service_.DeliverHidden(m.RewardedAdUnitId);
    Step();
    // There is one callback slot, so the second request overwrote the first and the reward pays
    // the second alone.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    const auto names = sink_.Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "rv_skip_mission"), names.end());
    ExpectResumed();
}

TEST_F(AdsManagerTest, RewardAfterAFailedDisplayRunsTheEarlierCallback) {
    AdsManager& m = Boot();
    // The failed display resumes the game but keeps the callback stored, so a reward that arrives
    // later still pays.
    service_.Behaviour().displayFailureCode = 5;
    int rewards = 0;
    m.ShowRewardedAd(Counting(rewards), "rv_prestige_line");
    Step();
    ExpectResumed();
    EXPECT_EQ(rewards, 0);
    service_.DeliverReward(m.RewardedAdUnitId);
    Step();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, UnknownKeyStillReportsWithAnEmptyClickName) {
    AdsManager& m = Boot();
    service_.outcome = ScriptedAds::Outcome::ClickRewardHidden;
    int rewards = 0;
    m.ShowRewardedAd(Counting(rewards), "rv_unknown");
    Step(0.1f, 2);
    EXPECT_EQ(rewards, 1);
    // An unknown key has no click name, so the three events that carry one are empty, while the
    // reward events use the key itself unchanged.
    EXPECT_EQ(sink_.Names(), (std::vector<std::string>{"reward_started", "reward_started", "show", "clicked",
                                                       "reward_clicked", "reward_clicked", "", "", "",
                                                       "reward_received", "reward_watched", "reward_watched",
                                                       "rv_unknown", "rv_unknown", "loaded"}));
}

TEST_F(AdsManagerTest, ClickNamesFollowTheKeys) {
    const std::pair<const char*, const char*> cases[] = {
        {"rv_money_2x", "reward_clicked_2xRev"},           {"rv_double_train", "reward_clicked_2xGolden"},
        {"rv_prestige_line", "reward_clicked_prestige"},   {"rv_double_gems", "reward_clicked_2xgems"},
        {"rv_skip_mission", "reward_clicked_missionSkip"}, {"", ""},
    };
    AdsManager& m = Boot();
    for (const auto& [key, click] : cases) {
        SCOPED_TRACE(key);
        AdsManager::analiticsKey = key;
        sink_.Clear();
        m.OnRewardedAdClicked(m.RewardedAdUnitId);
        const auto names = sink_.Names();
        // One click makes six events: clicked, reward_clicked twice, then the key's click name
        // three times. Index 5 is the last of those.
        ASSERT_EQ(names.size(), 6u);
        EXPECT_EQ(names[5], click);
        EXPECT_EQ(sink_.Events()[5].service, analytics::Service::Social);
    }
}

TEST_F(AdsManagerTest, CountdownStandsStillWhilePaused) {
    AdsManager& m = Boot();
    const float start = AdsManager::IntersectialAdDelay;
    Step(1.0f);
    EXPECT_FLOAT_EQ(AdsManager::IntersectialAdDelay, start - 1.0f);
    service_.outcome = ScriptedAds::Outcome::StayShown;
    int rewards = 0;
    m.ShowRewardedAd(Counting(rewards), "rv_money_2x");
    // Five seconds pass under the video and take nothing off the countdown, which goes on from
    // start - 1 once the video is closed.
    Step(1.0f, 5);
    EXPECT_FLOAT_EQ(AdsManager::IntersectialAdDelay, start - 1.0f);
    service_.DeliverHidden(m.RewardedAdUnitId);
    Step(1.0f);  // the hidden callback resumes at this frame's start; the frame itself was paused
    Step(1.0f);
    EXPECT_FLOAT_EQ(AdsManager::IntersectialAdDelay, start - 2.0f);
}

TEST_F(AdsManagerTest, AdRequestIsReportedOnlyOnceTheCountdownRanOut) {
    struct Case {
        float delay;
        bool reported;
    };
    // The limit is zero itself: 0.01 is still waiting, while 0 and below report.
    const Case cases[] = {{10.0f, false}, {0.01f, false}, {0.0f, true}, {-3.0f, true}};
    AdsManager& m = Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        AdsManager::IntersectialAdDelay = c.delay;
        sink_.Clear();
        m.RequestIntersectional();
        m.RequestIntersectional();  // not reset by a report: reported again
        ASSERT_EQ(sink_.Events().size(), c.reported ? 2u : 0u);
        if (!c.reported) continue;
        const auto& e = sink_.Events()[0];
        EXPECT_EQ(e.name, "request");
        EXPECT_EQ(Param(e, "adType"), "interstitial");
        EXPECT_EQ(Param(e, "network"), "MAX");
        EXPECT_EQ(Param(e, "placement"), m.InterstitialAdUnitId);
        EXPECT_EQ(AdsManager::IntersectialAdDelay, c.delay);
    }
}

TEST_F(AdsManagerTest, ResetAdsTimerReadsTheStoredDelayAsAnInt) {
    struct Case {
        const char* name;
        std::optional<int32_t> asInt;
        std::optional<float> asFloat;
        float expected;
    };
    // A value stored as a float is not found by the int read, so 30.0 yields the default 45.
    const Case cases[] = {
        {"absent", std::nullopt, std::nullopt, 45.0f},
        {"int 30", 30, std::nullopt, 30.0f},
        {"float 30 reads as the default", std::nullopt, 30.0f, 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the delete, the int 30 of one case would still be there for the next.
        save_.DeleteKey(keys::AdDelay);
        if (c.asInt) save_.SetInt(keys::AdDelay, *c.asInt);
        if (c.asFloat) save_.SetFloat(keys::AdDelay, *c.asFloat);
        AdsManager::ResetAdsTimer();
        EXPECT_EQ(AdsManager::IntersectialAdDelay, c.expected);
    }
}

TEST_F(AdsManagerTest, RewardResetsTheCountdown) {
    AdsManager& m = Boot();
    // 20 differs from the default 45, so the result must come from the save. The comparison is
    // exact: the frame that grants the reward takes nothing off the new countdown.
    save_.SetInt(keys::AdDelay, 20);
    AdsManager::IntersectialAdDelay = -5.0f;
    int rewards = 0;
    m.ShowRewardedAd(Counting(rewards), "rv_money_2x");
    Step();
    EXPECT_EQ(AdsManager::IntersectialAdDelay, 20.0f);
}

TEST_F(AdsManagerTest, OneManagerSurvivesSceneChangesAndLaterOnesDestroyThemselves) {
    // Objects stand before and after the manager, because it moves to the persistent scene during
    // the load and the rest of this scene must still be created.
    Engine::Get().RegisterScene(0, "First", [](engine::Scene& s) {
        s.CreateObject("Other");
        s.CreateObject("AdsManager").AddComponent<AdsManager>();
        s.CreateObject("After");
    });
    Engine::Get().RegisterScene(
        1, "Second", [](engine::Scene& s) { s.CreateObject("AdsManager").AddComponent<AdsManager>(); });
    Engine::Get().LoadScene(0);
    AdsManager* first = AdsManager::instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().scene(), &Engine::Get().persistentScene());
    EXPECT_NE(Engine::Get().activeScene()->Find("After"), nullptr);
    Step(0.1f, 3);
    // Scene 1 brings a manager of its own; with instance already taken, it removes its object and
    // leaves the first in charge.
    Engine::Get().LoadScene(1);
    Step(0.1f, 2);
    EXPECT_EQ(AdsManager::instance.Get(), first);
    EXPECT_EQ(Engine::Get().activeScene()->Find("AdsManager"), nullptr);
    int managers = 0;
    for (const auto& root : Engine::Get().persistentScene().roots())
        if (root->GetComponent<AdsManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(service_.LoadRequests(), 1);  // the second one never started the service again
}

TEST_F(AdsManagerTest, RewardOfADestroyedComponentDoesNothing) {
    AdsManager& m = Boot();
    int rewards = 0;
    auto& takerObject = Engine::Get().CreateObject("Taker");
    auto& taker = takerObject.AddComponent<RewardTaker>();
    taker.rewards = &rewards;
    service_.outcome = ScriptedAds::Outcome::StayShown;
    // Reward ties the callback to the component, so once the taker is destroyed the call does
    // nothing instead of touching a dead object.
    m.ShowRewardedAd(AdsManager::Reward(&taker, &RewardTaker::Grant), "rv_double_train");
    Engine::Get().Destroy(takerObject);
    Step();
    service_.DeliverReward(m.RewardedAdUnitId);
    service_.DeliverHidden(m.RewardedAdUnitId);
    Step();
    EXPECT_EQ(rewards, 0);
    ExpectResumed();
    // The point comes from the service's report, not from the callback, so it is scored even with
    // nobody left to reward.
    EXPECT_EQ(WatchedPoints(), 1.0f);
}

TEST_F(AdsManagerTest, RewardOfALiveComponentRunsThroughEitherBinding) {
    AdsManager& m = Boot();
    int rewards = 0;
    auto& taker = Engine::Get().CreateObject("Taker").AddComponent<RewardTaker>();
    taker.rewards = &rewards;
    m.ShowRewardedAd(AdsManager::Reward(&taker, &RewardTaker::Grant), "rv_double_train");
    Step(0.1f, 2);
    // The same binding with a callable that receives the component instead of a member function.
    // The two frames before it let the first video finish and the next one load.
    m.ShowRewardedAd(AdsManager::Reward(&taker, [](RewardTaker& t) { t.Grant(); }), "rv_double_train");
    Step(0.1f, 2);
    EXPECT_EQ(rewards, 2);
}

TEST_F(AdsManagerTest, EnablingResumesTheGame) {
    AdsManager& m = Boot();
    Time::timeScale = 0.0f;
    audio::AudioListener::SetVolume(0.0f);
    // Switching the object off and on runs the manager's enable step, which lifts a pause whoever
    // set it.
    m.gameObject().SetActive(false);
    m.gameObject().SetActive(true);
    ExpectResumed();
}

TEST_F(AdsManagerTest, AccountKeyFromTheSettingsReachesTheService) {
    ads::AdsSettings settings;
    settings.accountKey = std::string(86, 'k');
    ads::AdsSettings::SetCurrent(settings);
    Make();
    Step();
    EXPECT_TRUE(service_.HasAccountKey());
}

TEST_F(AdsManagerTest, ServiceAlreadyStartedStillGetsCallbacksFromANewManager) {
    // Starts the service without a listener and lets it finish before there is a manager, which
    // then has to attach to a running service.
    service_.Initialize(nullptr);
    service_.Pump(0.0);
    service_.Pump(0.0);
    ASSERT_TRUE(service_.IsInitialized());
    AdsManager& m = Make();
    Step(0.1f, 2);
    EXPECT_TRUE(service_.IsRewardedAdReady(m.RewardedAdUnitId));
    // Not initialised again: the data-use options went out at the first initialisation only.
    EXPECT_EQ(sink_.Names(), (std::vector<std::string>{"loaded"}));
    // The callbacks reach the new manager: a watched video pays.
    int rewards = 0;
    m.ShowRewardedAd(Counting(rewards), "rv_double_gems");
    Step(0.1f, 2);
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace quill
