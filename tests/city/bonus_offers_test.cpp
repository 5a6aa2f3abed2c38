/** @file bonus_offers_test.cpp The HUD's bonus offers and the running bonus: when offers come and go, what
 * each kind does, a countdown left from an earlier visit. */
#include "city/bonus_offers.h"

#include <gtest/gtest.h>

#include "hud_parts_fixture.h"

namespace quill::test {
namespace {

// Plays bonus offers frame by frame against scripted random numbers, so that waits and kinds are
// known beforehand. The script is used in order: a wait in seconds, the kind offered, then the
// next wait and kind. Tests step to an offer, let it lapse or take it, and read the outcome from
// the HUD and from the run state. The effect and its remaining time live in that run state, which
// is why a bonus can outlast the HUD that started it.
TEST_F(HudPartsTest, AnOfferComesAfterItsWaitAndGoesAfterThreeSeconds) {
    device::Random::ScriptInts({50, 1, 89, 0});
    GameCanvas& hud = MakeHud();
    EXPECT_NEAR(UntilOffer(hud), 50.0f, 2 * kFrame) << "no offer before 50 seconds";
    EXPECT_EQ(hud.bonuses.OfferShown(), 1);
    EXPECT_EQ(run.CurBonus, 1);
    ui::Image& fill = *hud.bonuses.BonusButs[1];
    EXPECT_TRUE(fill.IsShown());
    // One frame of a three-second offer has passed: 1 - (1/60)/3 is about 0.994. After 90 more
    // frames, 1.5 seconds, about half is left.
    EXPECT_NEAR(fill.fillAmount, 1.0f - kFrame / 3.0f, 1e-4f) << "the count starts with the offer's frame";
    Step(90);
    EXPECT_NEAR(fill.fillAmount, 0.5f, 0.01f);
    Step(90);
    EXPECT_EQ(hud.bonuses.OfferShown(), -1) << "not taken: gone after three seconds";
    EXPECT_FALSE(fill.IsShown());
    EXPECT_EQ(run.BonusTimer < 0.0f, true);
    EXPECT_NEAR(UntilOffer(hud), 89.0f, 2 * kFrame) << "the next wait starts when the offer ends";
    EXPECT_EQ(hud.bonuses.OfferShown(), 0);
}

TEST_F(HudPartsTest, TakingASpeedBonusRunsItForFortySecondsWithItsBadge) {
    device::Random::ScriptInts({50, 1, 89});
    GameCanvas& hud = MakeHud();
    UntilOffer(hud);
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
    // After one frame 39.98 seconds are left, and the text cuts the fraction off instead of
    // rounding up to 00:40.
    EXPECT_EQ(hud.bonuses.BonusTimers[1]->text, "00:39");
    // This stops just short of 40 seconds, with the effect still on; the 12 frames after it add
    // 0.2 seconds and cross the end.
    Step(static_cast<int>(39.9f / kFrame));
    EXPECT_FLOAT_EQ(run.SpeedBonus, 4.0f);
    Step(12);
    EXPECT_FLOAT_EQ(run.SpeedBonus, 0.0f);
    EXPECT_FALSE(BadgeShown(hud, 1));
}

TEST_F(HudPartsTest, EachKindSetsItsOwnValuesForItsOwnTime) {
    struct Case {
        int kind;
        bool tap;
        float speed;
        float seconds;
    };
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
        // The extra 0.1 seconds, six frames, carries the clock past the end despite rounding in
        // the summed frame times.
        Step(static_cast<int>((c.seconds + 0.1f) / kFrame));
        EXPECT_FALSE(run.TapBonus);
        EXPECT_FLOAT_EQ(run.SpeedBonus, 0.0f);
        // The old HUD is removed and a frame run before the next case builds its own, so the kinds
        // do not share one.
        Engine::Get().Destroy(hud.gameObject());
        Step();
    }
}

TEST_F(HudPartsTest, AnOfferWaitsForARunningBonusAndComesAFreshWaitAfterIt) {
    // Read in order: wait 50, kind 0, a wait of 50 that runs out during the bonus, a new wait of
    // 55, then kind 2.
    device::Random::ScriptInts({50, 0, 50, 55, 2});
    GameCanvas& hud = MakeHud();
    UntilOffer(hud);
    hud.ShowBonusWindow();  // the all-tap bonus: 60 seconds, to about 110 s
    const float afterOffer = UntilOffer(hud, 300.0f);
    // The next wait ended at 103 s, inside the bonus; the offer came 55 s after the bonus ended.
    EXPECT_NEAR(afterOffer, 60.0f + 55.0f, 0.1f);
    EXPECT_EQ(hud.bonuses.OfferShown(), 2);
}

TEST_F(HudPartsTest, ARunningBonusKeepsItsEffectWhenANewHudComes) {
    device::Random::ScriptInts({50, 2});
    GameCanvas& first = MakeHud();
    UntilOffer(first);
    first.ShowBonusWindow();
    Step(60);
    Engine::Get().Destroy(first.gameObject());
    Step();
    // About 9 of the 10 seconds are left. The value is read after the first HUD has gone, so the
    // check below shows that building a new one neither restarts nor shortens the bonus.
    const float left = run.BonusTimer;
    GameCanvas& second = MakeHud();
    EXPECT_FLOAT_EQ(run.SpeedBonus, 10.0f);
    EXPECT_TRUE(BadgeShown(second, 2));
    EXPECT_FLOAT_EQ(run.BonusTimer, left);
    Step(static_cast<int>(left / kFrame) + 2);
    EXPECT_FLOAT_EQ(run.SpeedBonus, 0.0f);
    EXPECT_FALSE(BadgeShown(second, 2));
}

}  // namespace
}  // namespace quill::test
