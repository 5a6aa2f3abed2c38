/** @file shop_multiplier_badge_test.cpp The HUD's view of the gem-shop multiplier: its glow and countdown
 * from the wall clock, and its end in play. */
#include "city/shop_multiplier_badge.h"

#include <gtest/gtest.h>

#include "hud_parts_fixture.h"

namespace quill::test {
namespace {

// Builds HUDs over a prepared save and a settable clock, then checks what the shop multiplier
// shows, does to the profit bonus and leaves in the save. A purchase runs for three hours from its
// stored start time, so the tests that resume one store the factor and the time before MakeHud,
// which already decides whether the glow shows. Without a multiplier the bonus is 2 here, and a
// running one multiplies it, so factor 3 gives 6.
TEST_F(HudPartsTest, TheShopMultiplierIsMeasuredByTheWallClockWhenTheHudComes) {
    struct Case {
        const char* name;
        float factor;
        double secondsAgo;  // NaN: no purchase time stored
        bool running;
        const char* afterOneFrame;
        float profit;
    };
    // Three hours are 10800 seconds: less 3600.5 they leave 7199.5, hence 1:59:59. A start two
    // hours ahead counts as bought now, and one frame takes 3:00:00 down to 2:59:59.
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
        // Drops the previous case's start time, so that the NaN case really has none.
        save_.DeleteKey(keys::MultiplierStartTime);
        if (!std::isnan(c.secondsAgo))
            save_.SetString(keys::MultiplierStartTime,
                            device::TimeStampText(device::MomentAt(
                                clock_.NowInstant() -
                                std::chrono::milliseconds(static_cast<int64_t>(c.secondsAgo * 1000)))));
        GameCanvas& hud = MakeHud();
        EXPECT_EQ(Shown(hud.shopMultiplier.MultiplierGlow), c.running);
        Step();
        EXPECT_EQ(hud.shopMultiplier.MultiplierTimer->text, c.afterOneFrame);
        EXPECT_FLOAT_EQ(run.OveralProfitBonus, c.profit);
        EXPECT_EQ(save_.GetFloat(keys::Multiplier) != 0.0f, c.running);
        Engine::Get().Destroy(hud.gameObject());
        Step();
    }
}

// A clock set back leaves the purchase "in the future": it counts from now, once, so a scene change
// an hour later finds two hours left, not three again.
TEST_F(HudPartsTest, AShopMultiplierBoughtInTheFutureCountsFromNowOnce) {
    save_.SetFloat(keys::Multiplier, 2.0f);
    save_.SetString(keys::MultiplierStartTime,
                    device::TimeStampText(device::MomentAt(clock_.NowInstant() + std::chrono::hours(4))));
    GameCanvas& first = MakeHud();
    Step();
    EXPECT_EQ(first.shopMultiplier.MultiplierTimer->text, "2:59:59");
    Engine::Get().Destroy(first.gameObject());
    Step();
    // The stored start was four hours ahead and would still be three ahead now. Only if the first
    // HUD moved it to its own moment does this one find 10800 - 3600 = 7200 seconds, shown as
    // 1:59:59 after a frame.
    clock_.Set(clock_.NowInstant() + std::chrono::hours(1));
    GameCanvas& later = MakeHud();
    Step();
    EXPECT_EQ(later.shopMultiplier.MultiplierTimer->text, "1:59:59");
}

TEST_F(HudPartsTest, TheShopMultiplierEndsInPlay) {
    GameCanvas& hud = MakeHud();
    hud.shopMultiplier.StartShopMultiplier(2.0f);
    EXPECT_FLOAT_EQ(run.OveralProfitBonus, 4.0f);
    EXPECT_TRUE(Shown(hud.shopMultiplier.MultiplierGlow));
    EXPECT_EQ(hud.OverallProfitText->color, hud.shopMultiplier.MultiplierColor);
    // Cuts the three hours short, so that the countdown itself ends the multiplier within the next
    // 40 steps.
    hud.shopMultiplier.MultiplierTime = 0.5f;
    Step(40);
    EXPECT_FALSE(Shown(hud.shopMultiplier.MultiplierGlow));
    EXPECT_EQ(hud.shopMultiplier.MultiplierTimer->text, "");
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), 0.0f);
    EXPECT_FLOAT_EQ(run.OveralProfitBonus, 2.0f);
    EXPECT_EQ(hud.OverallProfitText->color, (engine::Color{255, 255, 255, 255}));
}

}  // namespace
}  // namespace quill::test
