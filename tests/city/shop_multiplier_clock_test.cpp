/** @file shop_multiplier_clock_test.cpp The gem-shop multiplier's three hours: the shop's lock and the city
 * HUD's glow agree at every moment, and whoever finds it run out ends it once. */
#include "city/shop_multiplier_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "city/game_canvas.h"
#include "city/hud_builder.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "platform/device/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"
#include "support/fresh_game.h"
#include "world/shop.h"

namespace quill::test {
namespace {

using engine::Engine;
using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

class ShopMultiplierClockTest : public FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        device::SetClock(&clock_);
    }

    /** Stores a multiplier bought that long ago by the wall clock (NaN: no purchase time at all). */
    void BoughtAgo(float factor, double seconds) {
        save_.SetFloat(keys::Multiplier, factor);
        save_.DeleteKey(keys::MultiplierStartTime);
        if (std::isnan(seconds)) return;
        const auto ago = std::chrono::milliseconds(static_cast<int64_t>(std::llround(seconds * 1000.0)));
        save_.SetString(keys::MultiplierStartTime,
                        device::TimeStampText(device::MomentAt(clock_.NowInstant() - ago)));
    }

    /** The shop's multiplier lock and timer, as its scene holds them. */
    Shop& MakeShop() {
        GameObject& o = Engine::Get().CreateObject("Shop");
        Shop& shop = o.AddComponent<Shop>();
        shop.MultiplierLockGO = &o.CreateChild("MultiplierLock");
        shop.MultiplierLockGO->SetActive(false);
        shop.MultiplierTextTimer = &shop.MultiplierLockGO->CreateChild("Timer").AddComponent<ui::Text>();
        return shop;
    }

    static GameCanvas& MakeHud() { return MakeHudWithBonusWidgets(); }

    static bool Shown(const GameObject* o) { return o && o->activeSelf(); }

    device::FakeLocalClock clock_{std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50))};
};

TEST_F(ShopMultiplierClockTest, TheShopAndTheCitySeeTheSameMultiplierAtTheSameMoment) {
    struct Case {
        const char* name;
        double secondsAgo;
        bool running;
    };
    const Case cases[] = {
        {"bought now", 0.0, true},
        {"bought an hour ago", 3600.5, true},
        {"half a second left", 10799.5, true},
        {"exactly three hours ago", 10800.0, false},
        {"half a second past", 10800.5, false},
        {"bought in the future (clock set back)", -7200.0, true},
        {"no purchase time", std::nan(""), false},
    };
    for (bool shopFirst : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (shopFirst ? ", shop first" : ", city first"));
            BoughtAgo(2.0f, c.secondsAgo);
            Shop& shop = MakeShop();
            GameCanvas& hud = MakeHud();
            // The one that looks second finds what the first left in the save.
            if (shopFirst) {
                shop.UpdateMultiplierLock();
                hud.UpdateMultiplierLock();
            } else {
                hud.UpdateMultiplierLock();
                shop.UpdateMultiplierLock();
            }
            EXPECT_EQ(Shown(shop.MultiplierLockGO), c.running);
            EXPECT_EQ(Shown(hud.shopMultiplier.MultiplierGlow), c.running);
            EXPECT_FLOAT_EQ(shop.MultiplierTime, hud.shopMultiplier.MultiplierTime);
            EXPECT_EQ(shop.MultiplierTime > 0.0f, c.running);
            EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), c.running ? 2.0f : 0.0f);
            EXPECT_FLOAT_EQ(run.OveralProfitBonus, c.running ? 4.0f : 2.0f);
            Engine::Get().Reset();
        }
    }
}

TEST_F(ShopMultiplierClockTest, BothCountdownsEndOnTheSameFrame) {
    BoughtAgo(3.0f, 10800.0 - 0.25);  // fifteen frames left
    Shop& shop = MakeShop();
    GameCanvas& hud = MakeHud();
    Engine::Get().Step(kFrame);  // the shop's Start looks at the clock too
    ASSERT_TRUE(Shown(shop.MultiplierLockGO));
    ASSERT_TRUE(Shown(hud.shopMultiplier.MultiplierGlow));
    int frames = 1;
    for (; frames < 60 && Shown(shop.MultiplierLockGO); ++frames) {
        Engine::Get().Step(kFrame);
        EXPECT_EQ(Shown(shop.MultiplierLockGO), Shown(hud.shopMultiplier.MultiplierGlow))
            << "frame " << frames;
        EXPECT_FLOAT_EQ(shop.MultiplierTime, hud.shopMultiplier.MultiplierTime) << "frame " << frames;
    }
    EXPECT_NEAR(frames, 15, 1);
    EXPECT_FALSE(Shown(hud.shopMultiplier.MultiplierGlow));
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), 0.0f);
    EXPECT_FLOAT_EQ(run.OveralProfitBonus, 2.0f) << "the city drops the factor when it ends";
    EXPECT_EQ(hud.shopMultiplier.MultiplierTimer->text, "");
}

TEST_F(ShopMultiplierClockTest, ACountdownEndsTheMultiplierOnceAndNeverANewOne) {
    ShopMultiplierClock::Start(1.5f);
    float left = ShopMultiplierClock::SecondsLeft();
    EXPECT_FLOAT_EQ(left, ShopMultiplierClock::kSeconds);

    left = 0.5f * kFrame;
    EXPECT_TRUE(ShopMultiplierClock::CountDown(left, kFrame));
    EXPECT_EQ(left, 0.0f);
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), 0.0f);

    // A multiplier bought after that one ended is not touched by a countdown that has stopped.
    ShopMultiplierClock::Start(3.0f);
    EXPECT_FALSE(ShopMultiplierClock::CountDown(left, kFrame));
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), 3.0f);
}

}  // namespace
}  // namespace quill::test
