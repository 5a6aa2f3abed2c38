/** @file hud_boosts_test.cpp The HUD's golden train window, bonus offers, running bonus, video
 * income boost and gem-shop multiplier. */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "city/game_canvas.h"
#include "city/missions_canvas.h"
#include "city/shop_multiplier_clock.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "lines/line_fixture.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/device/local_clock.h"
#include "platform/device/random.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/bonus_widgets_builder.h"
#include "services/ads_manager.h"
#include "support/mission_point_recorder.h"

namespace quill::test {
namespace {

using engine::Engine;
using engine::GameObject;

// Frame counts below come from this length: 90 frames are 1.5 seconds of game time, 3600 are a
// minute.
constexpr float kFrame = 1.0f / 60.0f;

// Puts a HUD beside scripted ads, a set wall clock, an empty wallet and a recorder of mission
// points. The tests script the random draws, build a HUD, step frames and then read three places:
// the HUD's widgets, the running values in run, and the save. The values in run and the save
// outlive a HUD, which is why some tests destroy one HUD and build another to see what carries
// over.
class BonusTest : public LineTest {
  protected:
    // The scripted ads and the set clock go in before AdsManager exists, so the three frames at
    // the end load a video from the script and not from a real service.
    void SetUp() override {
        LineTest::SetUp();
        ads::SetActive(&ads_);
        ads::AdsSettings::SetCurrent({});
        device::SetClock(&clock_);
        // A fixed moment, 438,000 hours after the clock's epoch, keeps the results independent of
        // the machine's time and leaves room for purchases hours before or after it.
        clock_.Set(std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50)));
        missions_ = &Engine::Get().CreateObject("Missions").AddComponent<test::MissionPointRecorder>();
        wallet_ = &AddWallet(0);
        adsManager_ = &Engine::Get().CreateObject("AdsManager").AddComponent<AdsManager>();
        Step(3);  // the video service starts and loads a video
    }
    // The base class tears down while the scripted ads and clock are still installed. Both are
    // members of this fixture, so the global pointers are cleared afterwards, before the objects
    // they point to are gone.
    void TearDown() override {
        LineTest::TearDown();
        ads::SetActive(nullptr);
        device::SetClock(nullptr);
    }

    /** A HUD with the scene's bonus widgets, woken once they are all set, as its scene wakes it. */
    GameCanvas& MakeHud() {
        GameObject& canvas = Engine::Get().CreateObject("GameCanvas");
        canvas.SetActive(false);
        canvas.AddComponent<ui::Canvas>();
        GameCanvas& hud = canvas.AddComponent<GameCanvas>();
        GameObject& badge = canvas.CreateChild("OverallProfitBadge");
        badge.AddComponent<ui::Image>();
        hud.OverallProfitText = &badge.CreateChild("Text").AddComponent<ui::Text>();
        // Without an active scene the widgets are built in the persistent scene, so a test can
        // make a HUD without loading a city.
        engine::Scene* scene = Engine::Get().activeScene();
        scenes::BuildBonusWidgets(scene ? *scene : Engine::Get().persistentScene(), {&canvas, nullptr});
        canvas.SetActive(true);
        return hud;
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Get().Step(kFrame);
    }
    /** Steps until the HUD offers a bonus (or the limit); the seconds it took. */
    static float UntilOffer(const GameCanvas& hud, float limit = 200.0f) {
        // Counts whole frames, so the result can be a frame or so off the drawn wait; callers
        // allow for that. It returns 0 if an offer already stands. If none comes, it stops at the
        // limit, and the caller's comparison fails instead of the loop running forever.
        float t = 0.0f;
        while (hud.bonuses.OfferShown() < 0 && t < limit) {
            Step();
            t += kFrame;
        }
        return t;
    }
    // Null counts as hidden, so a missing widget fails a check that it is shown but passes a check
    // that it is hidden.
    static bool Shown(const GameObject* o) { return o && o->activeSelf(); }
    // The timer text is a child of its badge, and the badge is what gets switched on and off, so
    // the parent is asked. The kind, 0 to 2, is the index into the timers.
    static bool BadgeShown(const GameCanvas& hud, int kind) {
        return Shown(hud.bonuses.BonusTimers[static_cast<size_t>(kind)]->gameObject().parent());
    }
    // The recorder is new for each test, so this is the total reported since SetUp.
    float Points(MissionType type) const { return missions_->reported[static_cast<size_t>(type)]; }

    ads::ScriptedAds ads_;
    device::FakeLocalClock clock_;
    test::MissionPointRecorder* missions_ = nullptr;
    UiManager* wallet_ = nullptr;
    AdsManager* adsManager_ = nullptr;
};

TEST(TimeFormatTest, MinutesAndSecondsDropWholeHoursAndTheShopCountdownHasNoLeadingZeros) {
    struct Case {
        int32_t seconds;
        const char* minutes;
        const char* hours;
    };
    // 3675 seconds are 1 h 1 min 15 s: the minutes form drops the hour and gives 01:15, the shop
    // form gives 1:1:15. A negative time reads as zero in both.
    const Case cases[] = {{0, "00:00", "0:0:0"},       {59, "00:59", "0:0:59"},   {75, "01:15", "0:1:15"},
                          {600, "10:00", "0:10:0"},    {3675, "01:15", "1:1:15"}, {7199, "59:59", "1:59:59"},
                          {10799, "59:59", "2:59:59"}, {-3, "00:00", "0:0:0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameCanvas::SecondsToTimeFormat(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(ShopMultiplierClock::TimerText(c.seconds), c.hours) << c.seconds;
    }
}

// --- Offers and the running bonus ---------------------------------------------------------------

TEST_F(BonusTest, AnOfferComesAfterItsWaitAndGoesAfterThreeSeconds) {
    // The draws are read in pairs, a wait in seconds and then the kind of bonus: kind 1 after 50
    // seconds, then kind 0 after 89.
    device::Random::ScriptInts({50, 1, 89, 0});
    GameCanvas& hud = MakeHud();
    EXPECT_NEAR(UntilOffer(hud), 50.0f, 2 * kFrame) << "no offer before 50 seconds";
    EXPECT_EQ(hud.bonuses.OfferShown(), 1);
    EXPECT_EQ(run.CurBonus, 1);
    ui::Image& fill = *hud.bonuses.BonusButs[1];
    EXPECT_TRUE(fill.IsShown());
    // One frame of the three seconds is already gone when the offer is first seen: 1 - (1/60)/3 is
    // about 0.994.
    EXPECT_NEAR(fill.fillAmount, 1.0f - kFrame / 3.0f, 1e-4f) << "the count starts with the offer's frame";
    Step(90);
    EXPECT_NEAR(fill.fillAmount, 0.5f, 0.01f);
    // With the frame already counted, these 90 bring the offer to 181 frames, just past the 180
    // that make three seconds.
    Step(90);
    EXPECT_EQ(hud.bonuses.OfferShown(), -1) << "not taken: gone after three seconds";
    EXPECT_FALSE(fill.IsShown());
    // A timer below zero means that no bonus is running: the offer lapsed without starting one.
    EXPECT_EQ(run.BonusTimer < 0.0f, true);
    EXPECT_NEAR(UntilOffer(hud), 89.0f, 2 * kFrame) << "the next wait starts when the offer ends";
    EXPECT_EQ(hud.bonuses.OfferShown(), 0);
}

TEST_F(BonusTest, TakingASpeedBonusRunsItForFortySecondsWithItsBadge) {
    device::Random::ScriptInts({50, 1, 89});
    GameCanvas& hud = MakeHud();
    UntilOffer(hud);
    // The button sits on the same object as the fill image. Clicking it tests the wiring of the
    // widgets, which a direct call to ShowBonusWindow would pass over.
    ui::Button* take = hud.bonuses.BonusButs[1]->gameObject().GetComponent<ui::Button>();
    ASSERT_NE(take, nullptr);
    ASSERT_TRUE(take->Click());
    EXPECT_FLOAT_EQ(run.SpeedBonus, 4.0f);
    EXPECT_FALSE(run.TapBonus);
    EXPECT_FLOAT_EQ(run.BonusTimer, 40.0f);
    EXPECT_TRUE(BadgeShown(hud, 1));
    EXPECT_FALSE(take->gameObject().activeSelf());
    EXPECT_EQ(Points(MissionType::Boost), 1.0f);

    hud.ShowBonusWindow();  // a second press of the same offer
    EXPECT_EQ(Points(MissionType::Boost), 1.0f) << "an offer is taken once";

    Step();
    // One frame leaves 39.98 seconds, and the text cuts the fraction off, so it reads 39 and not
    // 40.
    EXPECT_EQ(hud.bonuses.BonusTimers[1]->text, "00:39");
    // With the frame above, about 39.9 seconds have run and the bonus must still hold. The 12
    // frames after that add 0.2 seconds and carry it past 40.
    Step(static_cast<int>(39.9f / kFrame));
    EXPECT_FLOAT_EQ(run.SpeedBonus, 4.0f);
    Step(12);
    EXPECT_FLOAT_EQ(run.SpeedBonus, 0.0f);
    EXPECT_FALSE(BadgeShown(hud, 1));
}

TEST_F(BonusTest, EachKindSetsItsOwnValuesForItsOwnTime) {
    struct Case {
        int kind;
        bool tap;
        float speed;
        float seconds;
    };
    // Kind 0 turns tapping on and leaves the speed at zero; kinds 1 and 2 set only a speed, the
    // stronger one for the shorter time.
    const Case cases[] = {{0, true, 0.0f, 60.0f}, {1, false, 4.0f, 40.0f}, {2, false, 10.0f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        device::Random::ScriptInts({50, c.kind});
        GameCanvas& hud = MakeHud();
        UntilOffer(hud);
        hud.ShowBonusWindow();
        EXPECT_EQ(run.TapBonus, c.tap);
        EXPECT_FLOAT_EQ(run.SpeedBonus, c.speed);
        EXPECT_FLOAT_EQ(run.BonusTimer, c.seconds);
        // The extra tenth of a second covers the cast, which cuts off part of a frame, and
        // rounding in the summed frame times.
        Step(static_cast<int>((c.seconds + 0.1f) / kFrame));
        EXPECT_FALSE(run.TapBonus);
        EXPECT_FLOAT_EQ(run.SpeedBonus, 0.0f);
        // The HUD goes, and a frame passes, before the next case builds its own, so that two HUDs
        // do not work on the same values in run.
        Engine::Get().Destroy(hud.gameObject());
        Step();
    }
}

TEST_F(BonusTest, AnOfferWaitsForARunningBonusAndComesAFreshWaitAfterIt) {
    // A wait of 50 and kind 0, then a second wait of 50 that runs out during the bonus, then a
    // fresh wait of 55 and kind 2. The 103 seconds named below are 50 of waiting, 3 for the offer
    // and 50 more.
    device::Random::ScriptInts({50, 0, 50, 55, 2});
    GameCanvas& hud = MakeHud();
    UntilOffer(hud);
    hud.ShowBonusWindow();  // the all-tap bonus: 60 seconds, to about 110 s
    // Measured from the moment the bonus was taken, so 60 seconds of bonus and 55 of waiting make
    // 115. Taking the offer must have cleared it, or this would return 0 at once.
    const float afterOffer = UntilOffer(hud, 300.0f);
    // The next wait ended at 103 s, inside the bonus; the offer came 55 s after the bonus ended.
    EXPECT_NEAR(afterOffer, 60.0f + 55.0f, 0.1f);
    EXPECT_EQ(hud.bonuses.OfferShown(), 2);
}

TEST_F(BonusTest, ARunningBonusKeepsItsEffectWhenANewHudComes) {
    device::Random::ScriptInts({50, 2});
    GameCanvas& first = MakeHud();
    UntilOffer(first);
    first.ShowBonusWindow();
    // One of the ten seconds is used up under the first HUD, so a second HUD that started the
    // bonus afresh would show a different time.
    Step(60);
    Engine::Get().Destroy(first.gameObject());
    Step();
    // Read with no HUD alive. The second HUD must show the badge and keep this time as it wakes,
    // before any frame is stepped.
    const float left = run.BonusTimer;
    GameCanvas& second = MakeHud();
    EXPECT_FLOAT_EQ(run.SpeedBonus, 10.0f);
    EXPECT_TRUE(BadgeShown(second, 2));
    EXPECT_FLOAT_EQ(run.BonusTimer, left);
    // Two frames more than the time left make up for the cast cutting off a part of one.
    Step(static_cast<int>(left / kFrame) + 2);
    EXPECT_FLOAT_EQ(run.SpeedBonus, 0.0f);
    EXPECT_FALSE(BadgeShown(second, 2));
}

// --- Video income boost ---------------------------------------------------------------------------

TEST_F(BonusTest, TheVideoBoostStartsAtFiveMinutesAndExtendsOnceFromSixAndAHalf) {
    GameCanvas& hud = MakeHud();
    Step();
    // With no boost running, only the button that starts one is on show, and the multiplier is 0,
    // not 1.
    EXPECT_TRUE(Shown(hud.videoBoost.Add5MinsMultiplaierGO));
    EXPECT_FALSE(Shown(hud.videoBoost.RvMultiplierTimerGO));
    EXPECT_FLOAT_EQ(run.IncomeBonusRvMultiplaier, 0.0f);

    hud.Add5MinsToRvMultiplaier();
    EXPECT_EQ(engine::Time::timeScale, 0.0f) << "the video pauses the game";
    // The reward arrives in this frame while the time scale is still 0, so nothing is counted down
    // and the time is exactly 300. The next frame is the first to count.
    Step();
    EXPECT_FLOAT_EQ(hud.videoBoost.IncomeBonusRvTime, 300.0f) << "set during the pause";
    Step();
    EXPECT_FLOAT_EQ(run.IncomeBonusRvMultiplaier, 2.0f);
    EXPECT_FALSE(Shown(hud.videoBoost.Add5MinsMultiplaierGO));
    EXPECT_TRUE(Shown(hud.videoBoost.RvMultiplierTimerGO));
    EXPECT_TRUE(Shown(hud.videoBoost.Add15MultiplaierGO))
        << "300 seconds left is within the extension's reach";
    // 300 seconds less one frame is 299.98, shown cut down to 4 min 59 s.
    EXPECT_EQ(hud.videoBoost.RvMultiplierTimerText->text, "04:59");

    Step(3);  // the next video loads
    // The extension adds 900 seconds to what is left. Five counted frames take off 0.08, so about
    // 1199.92 remain, inside the tolerance of 0.1.
    hud.Add15MinsToRvMultiplaier();
    Step(2);
    EXPECT_NEAR(hud.videoBoost.IncomeBonusRvTime, 1200.0f, 0.1f);
    EXPECT_FALSE(Shown(hud.videoBoost.Add15MultiplaierGO));
    EXPECT_EQ(hud.videoBoost.RvMultiplierTimerText->text, "19:59");
    // Calls the reward without a video. Had it been added, the time would be near 2100; above 390
    // seconds left it is ignored.
    hud.Add15MinsRvReward();  // a stray second reward
    EXPECT_LT(hud.videoBoost.IncomeBonusRvTime, 1200.0f) << "never extended twice above 390 seconds";

    // 810 seconds and two frames bring the time from 1199.92 to about 389.9, just under the 390 at
    // which the extension is offered again.
    Step(static_cast<int>((1200.0f - 390.0f) / kFrame) + 2);
    EXPECT_TRUE(Shown(hud.videoBoost.Add15MultiplaierGO));

    // Starting again sets 300 seconds, whatever was left.
    hud.Add5MinsRvReward();
    EXPECT_FLOAT_EQ(hud.videoBoost.IncomeBonusRvTime, 300.0f);
    Step(static_cast<int>(300.0f / kFrame) + 3);
    EXPECT_FLOAT_EQ(run.IncomeBonusRvMultiplaier, 0.0f);
    EXPECT_TRUE(Shown(hud.videoBoost.Add5MinsMultiplaierGO));
    EXPECT_FALSE(Shown(hud.videoBoost.RvMultiplierTimerGO));
}

TEST_F(BonusTest, ABreakClosedEarlyOrNotReadyGivesNoBoostAndLeavesTheGameRunning) {
    GameCanvas& hud = MakeHud();
    Step();
    // The video is shown but hidden before its reward. The time scale must return to 1 all the
    // same, or the game would stay paused.
    ads_.outcome = ads::ScriptedAds::Outcome::HiddenWithoutReward;
    hud.Add5MinsToRvMultiplaier();
    Step(2);
    EXPECT_FLOAT_EQ(hud.videoBoost.IncomeBonusRvTime, 0.0f);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // From here no video becomes ready, even after the three frames that were enough for one in
    // SetUp. Asking for the boost must then neither give time nor leave the game paused.
    ads_.Behaviour().neverReady = true;
    Step(3);
    hud.Add5MinsToRvMultiplaier();
    Step(2);
    EXPECT_FLOAT_EQ(hud.videoBoost.IncomeBonusRvTime, 0.0f);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(BonusTest, TheBoostPausesOutsideTheCityAndSurvivesADamagedSave) {
    GameCanvas& first = MakeHud();
    first.videoBoost.IncomeBonusRvTime = 200.0f;
    Step();
    Engine::Get().Destroy(first.gameObject());
    Step();
    // The remaining time is saved by the time the HUD is gone. The tolerance of 0.05 covers the
    // frames stepped since it was set to 200.
    EXPECT_NEAR(save_.GetFloat(keys::IncomeBonusRvTime), 200.0f, 0.05f);
    // A minute of frames with no HUD. If the boost ran on here, about 140 seconds would be left
    // instead of 200.
    Step(3600);  // time elsewhere does not count
    GameCanvas& second = MakeHud();
    EXPECT_FLOAT_EQ(second.videoBoost.IncomeBonusRvTime, save_.GetFloat(keys::IncomeBonusRvTime));
    Engine::Get().Destroy(second.gameObject());
    Step();

    // Not a number, far too large, and negative. The loaded time must land between 0 and 1290, the
    // most an extension can reach: 390 left plus 900. The comparisons also catch a NaN, since they
    // are false for it.
    for (float damaged : {std::nanf(""), 1e30f, -5.0f}) {
        save_.SetFloat(keys::IncomeBonusRvTime, damaged);
        GameCanvas& hud = MakeHud();
        EXPECT_GE(hud.videoBoost.IncomeBonusRvTime, 0.0f) << damaged;
        EXPECT_LE(hud.videoBoost.IncomeBonusRvTime, 1290.0f) << damaged;
        Engine::Get().Destroy(hud.gameObject());
        Step();
    }
}

// --- Gem-shop multiplier --------------------------------------------------------------------------

TEST_F(BonusTest, TheShopMultiplierIsMeasuredByTheWallClockWhenTheHudComes) {
    struct Case {
        const char* name;
        float factor;
        double secondsAgo;  // NaN: no purchase time stored
        bool running;
        const char* afterOneFrame;
        float profit;
    };
    // The multiplier lasts three hours and scales a base profit of 2, so a factor of 3 gives 6.
    // Bought 3600.5 seconds ago, it has 7199.5 left, shown as 1:59:59. A purchase two hours ahead
    // counts as made now and has the full three hours. A factor without a purchase time does not
    // run.
    const Case cases[] = {
        {"none", 0.0f, 0.0, false, "", 2.0f},
        {"bought four hours ago", 2.0f, 4 * 3600.0, false, "", 2.0f},
        {"bought an hour ago", 3.0f, 3600.5, true, "1:59:59", 6.0f},
        {"clock set back", 2.0f, -7200.0, true, "2:59:59", 4.0f},
        {"no purchase time", 2.0f, std::nan(""), false, "", 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save_.SetFloat(keys::Multiplier, c.factor);
        // Removes the moment stored by the case before, which would otherwise still be there for
        // the case without one.
        save_.DeleteKey(keys::MultiplierStartTime);
        if (!std::isnan(c.secondsAgo))
            save_.SetString(keys::MultiplierStartTime,
                            device::TimeStampText(device::MomentAt(
                                clock_.NowInstant() -
                                std::chrono::milliseconds(static_cast<int64_t>(c.secondsAgo * 1000)))));
        GameCanvas& hud = MakeHud();
        // The glow must be right as soon as the HUD wakes; the countdown text is read only after a
        // frame has run.
        EXPECT_EQ(Shown(hud.shopMultiplier.MultiplierGlow), c.running);
        Step();
        EXPECT_EQ(hud.shopMultiplier.MultiplierTimer->text, c.afterOneFrame);
        EXPECT_FLOAT_EQ(run.OveralProfitBonus, c.profit);
        // A multiplier that has run out, or has no purchase time, is also cleared from the save,
        // where 0 stands for none.
        EXPECT_EQ(save_.GetFloat(keys::Multiplier) != 0.0f, c.running);
        Engine::Get().Destroy(hud.gameObject());
        Step();
    }
}

// A clock set back leaves the purchase "in the future": it counts from now, once, so a scene change
// an hour later finds two hours left, not three again.
TEST_F(BonusTest, AShopMultiplierBoughtInTheFutureCountsFromNowOnce) {
    save_.SetFloat(keys::Multiplier, 2.0f);
    save_.SetString(keys::MultiplierStartTime,
                    device::TimeStampText(device::MomentAt(clock_.NowInstant() + std::chrono::hours(4))));
    GameCanvas& first = MakeHud();
    Step();
    EXPECT_EQ(first.shopMultiplier.MultiplierTimer->text, "2:59:59");
    Engine::Get().Destroy(first.gameObject());
    Step();
    // The purchase was stored four hours ahead, so an hour later it would still lie three hours
    // ahead and count in full again. The first HUD must therefore have stored its own moment as
    // the start, which leaves 1:59:59 here.
    clock_.Set(clock_.NowInstant() + std::chrono::hours(1));
    GameCanvas& later = MakeHud();
    Step();
    EXPECT_EQ(later.shopMultiplier.MultiplierTimer->text, "1:59:59");
}

TEST_F(BonusTest, TheShopMultiplierEndsInPlay) {
    GameCanvas& hud = MakeHud();
    // The base profit of 2 times the factor 2 gives 4 at once, without a frame, and the profit
    // text takes the multiplier's colour.
    hud.shopMultiplier.StartShopMultiplier(2.0f);
    EXPECT_FLOAT_EQ(run.OveralProfitBonus, 4.0f);
    EXPECT_TRUE(Shown(hud.shopMultiplier.MultiplierGlow));
    EXPECT_EQ(hud.OverallProfitText->color, hud.shopMultiplier.MultiplierColor);
    // Cuts the three hours to half a second; the 40 frames that follow are 0.67 seconds.
    hud.shopMultiplier.MultiplierTime = 0.5f;
    Step(40);
    EXPECT_FALSE(Shown(hud.shopMultiplier.MultiplierGlow));
    EXPECT_EQ(hud.shopMultiplier.MultiplierTimer->text, "");
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), 0.0f);
    EXPECT_FLOAT_EQ(run.OveralProfitBonus, 2.0f);
    EXPECT_EQ(hud.OverallProfitText->color, (engine::Color{255, 255, 255, 255}));
}

// --- Golden train window --------------------------------------------------------------------------

TEST_F(BonusTest, TheGoldenTrainPaysOnceWhetherPlainOrFiveTimesAfterABreak) {
    GameCanvas& hud = MakeHud();
    Step();
    device::Random::ScriptInts({0, 5});  // the plain draw: 8 + 5 on the first row
    hud.ShowGoldenTrainWindow();
    ASSERT_TRUE(Shown(hud.goldenTrain.GoldenMetroWindow));
    // A money value is a number and a rank, the rank counting groups of thousands, so {13, 0} is
    // plain 13. The video button shows five times that, 65.
    const MoneyValue reward = hud.goldenTrain.GoldenTrainReward;
    EXPECT_EQ(reward, (MoneyValue{13, 0}));
    EXPECT_EQ(hud.goldenTrain.GoldenMetroRewardText->text, "13");
    EXPECT_EQ(hud.goldenTrain.GoldenMetroRewardRvText->text, "65");

    // The first call pays and closes the window. The two calls after it find it closed and must
    // add neither money nor mission points.
    hud.GetGoldenTrainReward();
    hud.GetGoldenTrainReward();  // pressed again before the window is gone from the screen
    hud.GoldenTrainRvReward();   // and a stray video reward
    EXPECT_FALSE(Shown(hud.goldenTrain.GoldenMetroWindow));
    // The balance is written out in full digits, so the reward is multiplied by 1000 for each step
    // of its rank before comparing; at rank 0 it stays 13.
    int64_t paid = reward.value;
    for (int r = 0; r < reward.rank; ++r) paid *= 1000;
    EXPECT_EQ(Balance(), std::to_string(paid));
    EXPECT_EQ(Points(MissionType::CatchGoldenTrain), 1.0f);
    EXPECT_EQ(save_.GetInt(keys::Xp(0), 0), 0) << "cash only";

    // Five times after a break watched to the end.
    Step(3);
    // These rewards are not scripted, so the checks below ask only that the balance changed and
    // not by how much.
    hud.ShowGoldenTrainWindow();
    const MoneyValue second = hud.goldenTrain.GoldenTrainReward;
    hud.CloseGoldenTrainWindow();
    hud.ShowGoldenTrainWindow();  // reopened: a fresh reward
    const std::string before = Balance();
    hud.GetGoldenTrainRvReward();
    EXPECT_TRUE(Shown(hud.goldenTrain.GoldenMetroWindow)) << "open while the video plays";
    Step(2);
    EXPECT_FALSE(Shown(hud.goldenTrain.GoldenMetroWindow));
    // Two rewards were paid, so there are two points; closing the window without taking its reward
    // earned none.
    EXPECT_EQ(Points(MissionType::CatchGoldenTrain), 2.0f);
    EXPECT_NE(Balance(), before);
    (void)second;
}

TEST_F(BonusTest, AGoldenTrainBreakClosedEarlyPaysNothingAndLeavesTheWindowOpen) {
    GameCanvas& hud = MakeHud();
    Step();
    hud.ShowGoldenTrainWindow();
    // Set after the HUD is up and before the video is asked for; the window must outlast the
    // failed break.
    ads_.outcome = ads::ScriptedAds::Outcome::HiddenWithoutReward;
    hud.GetGoldenTrainRvReward();
    Step(2);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(Shown(hud.goldenTrain.GoldenMetroWindow));
    EXPECT_EQ(Balance(), "0");
    EXPECT_EQ(Points(MissionType::CatchGoldenTrain), 0.0f);
    // The failed video must not use up the reward, so the plain button can still pay it, with its
    // one mission point.
    hud.GetGoldenTrainReward();  // the plain reward still works
    EXPECT_EQ(Points(MissionType::CatchGoldenTrain), 1.0f);
}

}  // namespace
}  // namespace quill::test
