/** @file gems_train_test.cpp The gem train on the map: stops and their gems, legs in real time, the panel,
 * collecting once, and clocks that jump. */
#include "world/gems_train.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "core/save_keys.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/device/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/store/save_store.h"
#include "scenes/gems_train_builder.h"
#include "scenes/map_scene.h"
#include "support/fresh_game.h"
#include "support/mission_point_recorder.h"
#include "support/process_state.h"

namespace quill {
namespace {

using namespace std::chrono_literals;
using engine::Engine;

class GemsTrainTest : public test::FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        device::SetClock(&clock_);
        UseAds(ads_);
        save_.SetInt(keys::PrevScene, 2);
        save_.SetInt(keys::City(0, keys::CityField::Opened), 1);
    }
    void Open(int w) { save_.SetInt(keys::City(w, keys::CityField::Opened), 1); }
    /** Opens the map; its gem train wakes with the scene. */
    GemsTrain& OpenMap() {
        scenes::WorldMapLayout layout;
        Engine::Get().RegisterScene(scenes::kMapSceneIndex, "Map",
                                    [layout](engine::Scene& s) { scenes::BuildMapSceneWith(s, layout); });
        Engine::Get().LoadScene(scenes::kMapSceneIndex);
        recorder_ =
            &Engine::Get().activeScene()->CreateObject("Recorder").AddComponent<test::MissionPointRecorder>();
        Step();
        return *Engine::Get().activeScene()->FindComponent<GemsTrain>();
    }
    /** Leaves the map for another scene, as a player closing the game or entering a city. */
    void CloseMap() {
        Engine::Get().RegisterScene(20, "Elsewhere", [](engine::Scene&) {});
        Engine::Get().LoadScene(20);
        Step();
    }
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            Engine::Get().Step(dt);
            engine::Input::EndFrame();
            clock_.Advance(std::chrono::microseconds(static_cast<int64_t>(dt * 1e6f)));
        }
    }
    /** Lets the current leg run out on the map. */
    void Arrive(GemsTrain& t) {
        save_.SetFloat(keys::GemTrainTime, 0.5f);
        Step(60);
        ASSERT_TRUE(GemsTrain::Arrived());
        ASSERT_TRUE(t.CollectBut->interactable);
    }
    int Stop() { return save_.GetInt(keys::GemTrainCity, -1); }
    float Left() { return save_.GetFloat(keys::GemTrainTime, 0.0f); }
    int Gems() { return save_.GetInt(keys::Gems, 0); }
    float Collected() { return recorder_->reported[static_cast<size_t>(MissionType::GemsTrainCollect)]; }

    ads::ScriptedAds ads_;
    // A fixed start, 20000 days after the epoch, keeps the stamps independent of the real date and
    // leaves room to set the clock back.
    device::FakeLocalClock clock_{std::chrono::system_clock::time_point{} + 20000 * 24h};
    test::MissionPointRecorder* recorder_ = nullptr;
};

// A stop pays 10 gems, 2 more per stop number and 1 per prestige of the lines of the city with
// that number. Stop 3 gives 10 + 6 + (1 + 2 + 0 + 1 + 0) = 20, and stop 10 without prestige 10 +
// 20 = 30.
TEST_F(GemsTrainTest, GemsForStopCountTheStopAndThePrestigeOfThatCitysLines) {
    EXPECT_EQ(GemsTrain::GemsForStop(0), 10);
    const int prestige[] = {1, 2, 0, 1, 0};
    for (int t = 0; t < 5; ++t) save_.SetInt(keys::Line(3, t, keys::LineField::Prestige), prestige[t]);
    EXPECT_EQ(GemsTrain::GemsForStop(3), 20);
    save_.SetInt(keys::Line(0, 4, keys::LineField::Prestige), 13);
    EXPECT_EQ(GemsTrain::GemsForStop(0), 23) << "stop 0 counts New York's lines";
    EXPECT_EQ(GemsTrain::GemsForStop(10), 30);
}

// Seconds lose their fraction and negative times show as zero. The tour time is in minutes and its
// minutes are not padded: 66 gives "1:6".
TEST_F(GemsTrainTest, TimerAndTourTimeTexts) {
    EXPECT_EQ(GemsTrain::TimerText(900.0f), "00h:15m:00s");
    EXPECT_EQ(GemsTrain::TimerText(3725.9f), "01h:02m:05s");
    EXPECT_EQ(GemsTrain::TimerText(-20.0f), "00h:00m:00s");
    EXPECT_EQ(GemsTrain::TourTimeText(15 + 16 + 17 + 18), "1:6");
    EXPECT_EQ(GemsTrain::TourTimeText(15), "0:15");
}

TEST_F(GemsTrainTest, BannersFollowLondonAndTheUnlock) {
    GemsTrain& t = OpenMap();
    EXPECT_TRUE(t.UnlockSecondCityBanner->activeSelf());
    EXPECT_FALSE(t.UnlockTrainBanner->activeSelf());
    EXPECT_FALSE(t.StandardBanner->activeSelf());
    EXPECT_FALSE(t.TrainGO->activeSelf());
    t.UnlockTrain();
    EXPECT_EQ(save_.GetInt(keys::TrainUnlocked, 0), 0) << "not before London is open";

    // London is opened in the save behind the map's back; the train has to notice it on the next
    // frame.
    Open(1);
    Step();
    EXPECT_FALSE(t.UnlockSecondCityBanner->activeSelf());
    EXPECT_TRUE(t.UnlockTrainBanner->activeSelf());
    EXPECT_FALSE(t.StandardBanner->activeSelf());

    t.UnlockTrain();
    EXPECT_EQ(save_.GetInt(keys::TrainUnlocked, 0), 1);
    EXPECT_EQ(save_.GetInt(keys::Gems, 0), 0) << "the unlock is free";
    EXPECT_FALSE(t.UnlockTrainBanner->activeSelf());
    EXPECT_TRUE(t.StandardBanner->activeSelf());
    EXPECT_TRUE(t.TrainGO->activeSelf());
    EXPECT_EQ(Stop(), 0);
    EXPECT_FLOAT_EQ(Left(), 15.0f * 60.0f);

    // A second press does not skip the leg just started.
    Step(60);
    // Taken a second into the leg, so a restart by the second press would show as 900 again.
    const float left = Left();
    t.UnlockTrain();
    EXPECT_EQ(Stop(), 0);
    EXPECT_FLOAT_EQ(Left(), left);
}

TEST_F(GemsTrainTest, TheTourVisitsOneStopPerOpenCityAndStartsAgain) {
    struct Case {
        std::vector<int> open;
        std::vector<int> stops;  // the stops of successive legs
    };
    const Case cases[] = {
        {{1}, {0, 0, 0}},
        {{1, 2, 3}, {0, 1, 2, 0, 1}},
        {{1, 3}, {0, 2, 0}},        // Paris locked: the train goes on to Tokyo
        {{1, 2, 5}, {0, 1, 4, 0}},  // Tokyo and Amsterdam locked: on from Paris to Madrid
    };
    for (const Case& c : cases) {
        save_.DeleteAll();
        save_.SetInt(keys::PrevScene, 2);
        for (int w : c.open) Open(w);
        GemsTrain& t = OpenMap();
        t.UnlockTrain();
        for (int s : c.stops) {
            ASSERT_EQ(Stop(), s);
            EXPECT_FLOAT_EQ(Left(), (15.0f + static_cast<float>(s)) * 60.0f) << "leg " << s;
            Arrive(t);
            t.CollectFunc();
        }
    }
}

TEST_F(GemsTrainTest, TheTrainMovesAlongItsRouteAndWaitsLoadedAtTheEnd) {
    Open(1);
    GemsTrain& t = OpenMap();
    t.UnlockTrain();
    Step();
    const path::OpenPath& route = t.Paths.at(0);
    const engine::Vec3 start = route.PointAtFraction(0.0);
    EXPECT_NEAR(t.Train->anchoredPosition.x, start.x, 1.0f);
    EXPECT_FALSE(t.CollectBut->interactable);
    EXPECT_EQ(t.GemsReward->text, "0");
    EXPECT_EQ(t.TrainSprite->art, t.EmptyTrainSprite.art);
    EXPECT_NE(t.NextStopTimer->shown().find("00h:14m:59s"), std::string::npos) << t.NextStopTimer->shown();

    save_.SetFloat(keys::GemTrainTime, 450.0f);  // half way
    Step();
    const engine::Vec3 half = route.PointAtFraction(0.5);
    EXPECT_NEAR(t.Train->anchoredPosition.x, half.x, 1.0f);
    EXPECT_NEAR(t.Train->anchoredPosition.y, half.y, 1.0f);

    Arrive(t);
    const engine::Vec3 end = route.PointAtFraction(0.98);
    EXPECT_NEAR(t.Train->anchoredPosition.x, end.x, 0.01f);
    EXPECT_EQ(t.GemsReward->text, "10");
    EXPECT_EQ(t.TrainSprite->art, t.GemsTrainSprite.art);
    EXPECT_EQ(t.CollectButText->color, t.ActiveTextColor);
    // The same clock as on the way, run down.
    EXPECT_NE(t.NextStopTimer->shown().find("00h:00m:00s"), std::string::npos) << t.NextStopTimer->shown();
}

TEST_F(GemsTrainTest, PlainAndVideoCollectPayOnceEach) {
    // Arrived at stop 2 (Paris's lines have no prestige): 14 gems waiting.
    for (int w : {1, 2, 3}) Open(w);
    // Arrival is written straight into the save: unlocked, bound for stop 2, no time left. With
    // three cities open stop 2 is also the last, so collecting leads back to stop 0. It pays 10 +
    // 4 = 14, and 42 after a sponsor break.
    save_.SetInt(keys::TrainUnlocked, 1);
    save_.SetInt(keys::GemTrainCity, 2);
    save_.SetFloat(keys::GemTrainTime, 0.0f);
    save_.SetInt(keys::Gems, 5);
    GemsTrain& t = OpenMap();
    Step(3);  // the video service loads a video
    t.ShowRewardBanner();
    ASSERT_TRUE(t.RewardBannerShown());
    EXPECT_EQ(t.BannerGemsReward->text, "14");
    EXPECT_EQ(t.BannerGemsRvReward->text, "42");
    EXPECT_EQ(t.RvMultiplier->text, "X3");
    t.CollectFunc();
    t.CollectFunc();  // a second press in the same frame
    EXPECT_EQ(Gems(), 5 + 14);
    EXPECT_EQ(Collected(), 1.0f);
    EXPECT_FALSE(t.RewardBannerShown());
    EXPECT_EQ(Stop(), 0) << "after the last stop the tour starts again";

    // The next stop, collected after a sponsor break: three times its gems, once.
    Arrive(t);
    t.ShowRewardBanner();
    t.CollectButFuncRV();
    // The reward arrives over the following frames, not inside the press.
    Step(5);
    EXPECT_EQ(Gems(), 5 + 14 + 3 * 10);
    EXPECT_EQ(Collected(), 2.0f);
    EXPECT_FALSE(t.RewardBannerShown());
    EXPECT_EQ(Stop(), 1);
    // The train is now on its way to stop 1, so both ways of collecting must leave gems and
    // mission points alone.
    t.CollectFunc();
    t.CollectButFuncRV();
    Step(5);
    EXPECT_EQ(Gems(), 5 + 14 + 30) << "a travelling train has nothing to collect";
    EXPECT_EQ(Collected(), 2.0f);
}

TEST_F(GemsTrainTest, AVideoNotReadyOrClosedEarlyGrantsNothingAndTheWindowStaysOpen) {
    Open(1);
    save_.SetInt(keys::TrainUnlocked, 1);
    save_.SetInt(keys::GemTrainCity, 0);
    // A time below zero counts as arrived too.
    save_.SetFloat(keys::GemTrainTime, -1.0f);
    // Set before the map opens, so that no video can have been loaded when the button is pressed.
    ads_.Behaviour().neverReady = true;
    GemsTrain& t = OpenMap();
    Step(3);
    t.ShowRewardBanner();
    t.CollectButFuncRV();
    Step(5);
    EXPECT_TRUE(t.RewardBannerShown());
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(GemsTrain::Arrived());

    ads_.Behaviour().neverReady = false;
    ads_.outcome = ads::ScriptedAds::Outcome::HiddenWithoutReward;
    // A second for the service to load a video, so that the next press tests a break closed early
    // and not a missing video.
    Step(60);
    t.CollectButFuncRV();
    Step(5);
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(GemsTrain::Arrived()) << "the gems keep waiting";
    t.CloseRewardBanner();
    EXPECT_FALSE(t.RewardBannerShown());
    EXPECT_EQ(Collected(), 0.0f);
}

TEST_F(GemsTrainTest, TheRewardWindowOpensOnlyOnArrival) {
    Open(1);
    GemsTrain& t = OpenMap();
    t.ShowRewardBanner();
    EXPECT_FALSE(t.RewardBannerShown()) << "not unlocked";
    t.UnlockTrain();
    t.ShowRewardBanner();
    EXPECT_FALSE(t.RewardBannerShown()) << "still travelling";
    // Collecting checks the arrival itself and does not rely on the window having stayed shut.
    t.CollectFunc();
    EXPECT_EQ(Gems(), 0);
}

TEST_F(GemsTrainTest, GemsStayBetweenZeroAndTheLargestCount) {
    struct Case {
        int before, after;
    };
    const int max = std::numeric_limits<int32_t>::max();
    // Each case adds the 10 gems of stop 0: 0 becomes 10, max - 3 would overflow and stops at max,
    // and -50 gives -40, which is raised to 0.
    const Case cases[] = {{0, 10}, {max - 3, max}, {-50, 0}};
    Open(1);
    save_.SetInt(keys::TrainUnlocked, 1);
    GemsTrain& t = OpenMap();
    for (const Case& c : cases) {
        save_.SetInt(keys::Gems, c.before);
        save_.SetInt(keys::GemTrainCity, 0);
        Arrive(t);
        t.CollectFunc();
        EXPECT_EQ(Gems(), c.after) << c.before;
    }
}

TEST_F(GemsTrainTest, TheInfoPanelSlidesAndListsTheTour) {
    GemsTrain& t = OpenMap();
    t.ShowHideGemsTrainInfoFunc();
    EXPECT_FALSE(t.InfoShown) << "nothing before the unlock";
    EXPECT_FALSE(t.InfoAnimating());

    for (int w : {1, 3, 4, 5}) Open(w);  // Paris locked
    t.UnlockTrain();
    Arrive(t);
    t.CollectFunc();  // London passed, bound for Tokyo: Paris is locked
    ASSERT_EQ(Stop(), 2);
    t.ShowHideGemsTrainInfoFunc();
    EXPECT_TRUE(t.InfoShown);
    Step(20);  // about a quarter of a second
    EXPECT_FALSE(t.InfoAnimating());
    EXPECT_NEAR(t.GemsTrainBanner->anchoredPosition.y, GemsTrain::kPanelShownY,
                0.02f * GemsTrain::kPanelShownY);

    EXPECT_TRUE(t.Stops[0]->activeSelf());   // London
    EXPECT_FALSE(t.Stops[1]->activeSelf());  // Paris is locked
    EXPECT_TRUE(t.Stops[2]->activeSelf());   // Tokyo
    EXPECT_FALSE(t.Stops[5]->activeSelf());
    EXPECT_EQ(t.StopsGems[2]->text, "14");
    // Rows 0, 2, 3, 4: stops 0, 2, 3, 4 of 10 + 2s gems and 15 + s minutes.
    EXPECT_EQ(t.TotalGems->text, std::to_string(10 + 14 + 16 + 18));
    EXPECT_EQ(t.TotalTime->text, GemsTrain::TourTimeText(15 + 17 + 18 + 19));
    EXPECT_EQ(t.Checkmarks[0]->art, t.Checkmark.art);
    EXPECT_TRUE(t.Checkmarks[2]->gameObject().activeSelf());
    EXPECT_EQ(t.Checkmarks[2]->art, t.CurCity.art) << "the current stop is Tokyo's row";
    EXPECT_EQ(t.Checkmarks[2]->sizeDelta, t.CurCity.size);
    EXPECT_FALSE(t.Checkmarks[3]->gameObject().activeSelf());
    EXPECT_TRUE(t.Cities[2]->activeSelf()) << "the stop's marker is on Tokyo's card";
    EXPECT_FALSE(t.Cities[1]->activeSelf());

    // What the panel shows for the current stop is what the train pays there, and as long as it says.
    EXPECT_NEAR(Left(), (15.0f + 2.0f) * 60.0f, 1.0f);
    const int before = Gems();
    Arrive(t);
    EXPECT_EQ(t.GemsReward->text, t.StopsGems[2]->text);
    t.CollectFunc();
    EXPECT_EQ(Gems() - before, std::stoi(t.StopsGems[2]->text));
    EXPECT_EQ(Stop(), 3) << "then Amsterdam";

    // Pressed again half way: it turns back from where it is.
    t.ShowHideGemsTrainInfoFunc();
    Step(3);
    t.ShowHideGemsTrainInfoFunc();
    t.ShowHideGemsTrainInfoFunc();
    Step(30);
    EXPECT_FALSE(t.InfoShown);
    EXPECT_NEAR(t.GemsTrainBanner->anchoredPosition.y, GemsTrain::kPanelHiddenY,
                0.02f * GemsTrain::kPanelShownY);
}

TEST_F(GemsTrainTest, TheTrainTravelsWhileTheMapIsClosed) {
    // Closed for an hour during the 16-minute leg to Paris: it has arrived when the map opens.
    for (int w : {1, 2}) Open(w);
    save_.SetInt(keys::TrainUnlocked, 1);
    save_.SetInt(keys::GemTrainCity, 1);
    save_.SetFloat(keys::GemTrainTime, 16.0f * 60.0f);
    OpenMap();
    CloseMap();
    // Leaving the map must have saved a readable stamp, since the time away is measured from it.
    ASSERT_TRUE(device::ParseTimeStamp(save_.GetString(keys::TrainLastTime, "")));
    clock_.Advance(1h);
    GemsTrain& t = OpenMap();
    EXPECT_TRUE(GemsTrain::Arrived());
    EXPECT_TRUE(t.CollectBut->interactable);

    // Ten minutes away from a fresh leg leave its remaining time ten minutes shorter.
    t.CollectFunc();
    CloseMap();
    clock_.Advance(10min);
    OpenMap();
    // With two cities open stop 1 was the last, so the new leg is the 900 seconds to stop 0; ten
    // minutes away leave 300.
    EXPECT_NEAR(Left(), (15.0f - 10.0f) * 60.0f, 1.0f);
}

TEST_F(GemsTrainTest, ClocksSetBackOrForwardByDaysNeverHoldTheTrainOrPayTwice) {
    Open(1);
    save_.SetInt(keys::TrainUnlocked, 1);
    save_.SetInt(keys::GemTrainCity, 0);
    save_.SetFloat(keys::GemTrainTime, 300.0f);
    OpenMap();
    CloseMap();

    // Set back by three days: no time is counted and the leg is no longer than it was.
    clock_.Advance(-72h);
    // The clock now reads earlier than the stamp. The negative difference must not lengthen the
    // leg.
    OpenMap();
    EXPECT_NEAR(Left(), 300.0f, 1.0f);
    CloseMap();

    // Forward by forty days: one stop arrives, and pays once.
    clock_.Advance(40 * 24h);
    // Forty days would hold 3840 legs of a quarter of an hour, yet only the leg under way ends.
    // The next one starts when the gems are collected, with its full 900 seconds.
    GemsTrain& t = OpenMap();
    ASSERT_TRUE(GemsTrain::Arrived());
    t.CollectFunc();
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(Collected(), 1.0f);
    EXPECT_FLOAT_EQ(Left(), 15.0f * 60.0f);

    // Back and forth again: the new leg is never paid without arriving, and never twice.
    CloseMap();
    clock_.Advance(-40 * 24h);
    GemsTrain& back = OpenMap();
    EXPECT_FALSE(GemsTrain::Arrived());
    EXPECT_LE(Left(), 15.0f * 60.0f);
    // The train has not arrived, so this press pays nothing and the count stays at 10.
    back.CollectFunc();
    EXPECT_EQ(Gems(), 10);
    CloseMap();
    clock_.Advance(40 * 24h);
    GemsTrain& again = OpenMap();
    again.CollectFunc();
    // The first press paid 10 and started a new leg, so the second finds a travelling train: 10 +
    // 10 = 20.
    again.CollectFunc();
    EXPECT_EQ(Gems(), 20);
}

TEST_F(GemsTrainTest, StampsAreWrittenAndADamagedOneCountsNoTime) {
    Open(1);
    save_.SetInt(keys::TrainUnlocked, 1);
    save_.SetInt(keys::GemTrainCity, 0);
    save_.SetFloat(keys::GemTrainTime, 600.0f);
    // Text that is no time stamp must count as no time away, leaving the 600 seconds as they were.
    save_.SetString(keys::TrainLastTime, "yesterday");
    OpenMap();
    EXPECT_NEAR(Left(), 600.0f, 1.0f);
    const auto stamped = device::ParseTimeStamp(save_.GetString(keys::TrainLastTime, ""));
    ASSERT_TRUE(stamped) << "the time counted so far is stamped when the map opens";

    // A game that ends without closing the map does not count the same minutes twice.
    Step(60 * 60);  // a minute on the map
    // 3600 frames of 1/60 s take a minute off the 600 seconds.
    const float left = Left();
    EXPECT_NEAR(left, 540.0f, 1.0f);
    Engine::Get().Reset();  // the process ends, no scene closes
    test::ResetProcessWideValues();
    GemsTrain& t = OpenMap();
    (void)t;
    // If the stamp still held the moment the map first opened, this opening would take the same
    // minute off again and leave about 480.
    EXPECT_NEAR(Left(), left, 1.5f);
}

// The save holds the unlock but no stop and no time. The missing time reads as 0, which alone
// would pass for an arrival, so opening the map has to start the leg to stop 0 instead of offering
// gems.
TEST_F(GemsTrainTest, AnUnlockedTrainThatNeverStartedStartsItsFirstLeg) {
    Open(1);
    save_.SetInt(keys::TrainUnlocked, 1);
    OpenMap();
    EXPECT_EQ(Stop(), 0);
    EXPECT_NEAR(Left(), 900.0f, 1.0f);
}

TEST_F(GemsTrainTest, ALegBoundForALockedCityGoesOnToTheNextOpenOne) {
    // An older save: London and Tokyo open, the train on its way to Paris with 10 minutes left.
    struct Case {
        int stop;
        float left;
        int goesTo;
        float leftAfter;
    };
    const Case cases[] = {
        {1, 600.0f, 2, 600.0f},          // on to Tokyo, in the time it had left
        {1, 5000.0f, 2, 17.0f * 60.0f},  // never longer than the leg to Tokyo
        {4, -3.0f, 0, -3.0f},            // past the last open city: back to London, arrived
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        Engine::Get().Reset();
        save_.DeleteAll();
        save_.SetInt(keys::PrevScene, 2);
        for (int w : {1, 3}) Open(w);
        save_.SetInt(keys::TrainUnlocked, 1);
        save_.SetInt(keys::GemTrainCity, c.stop);
        save_.SetFloat(keys::GemTrainTime, c.left);
        GemsTrain& t = OpenMap();
        EXPECT_EQ(Stop(), c.goesTo);
        EXPECT_NEAR(Left(), c.leftAfter - 1.0f / 60.0f, 0.05f);
        // The route dots are the legs to the open cities only.
        engine::GameObject* routes = t.TrainGO->parent()->Find("Routes");
        ASSERT_NE(routes, nullptr);
        for (int s = 0; s < GemsTrain::kStops; ++s)
            EXPECT_EQ(routes->Child(s)->activeSelf(), s == 0 || s == 2) << "route " << s;
    }
}

// Needs no save, clock or scene, hence a plain TEST outside the fixture.
TEST(GemsTrainRoutesTest, TheGameHasOneRouteAStopEachAndBadDocumentsAreRefused) {
    test::ResetProcessWideValues();
    ASSERT_EQ(scenes::GameGemsTrainRoutes().size(), 11u);
    for (const path::OpenPath& route : scenes::GameGemsTrainRoutes()) EXPECT_GT(route.Length(), 100.0f);

    // The refused texts include an empty one, a list as the root, routes that are no list, a
    // single route where all eleven stops need one, a stop beyond 10, a route of one point and a
    // coordinate that is no number.
    const char* bad[] = {
        "",
        "[]",
        R"({"routes": 3})",
        R"({"routes": [{"stop": 0, "points": [[0, 0], [1, 1]]}]})",
        R"({"routes": [{"stop": 12, "points": [[0, 0], [1, 1]]}]})",
        R"({"routes": [{"stop": 0, "points": [[0, 0]]}]})",
        R"({"routes": [{"stop": 0, "points": [[0, "a"], [1, 1]]}]})",
    };
    for (const char* text : bad) {
        // Declared anew for each text, so a message left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(scenes::ParseGemsTrainRoutes(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace quill
