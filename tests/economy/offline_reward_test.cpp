/** @file offline_reward_test.cpp Offline earnings: when the window opens, what it pays, and clocks that lie.
 */
#include "economy/offline_reward.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/save_keys.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/scripted_ads.h"
#include "platform/bigint/big_int.h"
#include "platform/device/leaving.h"
#include "platform/device/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "scenes/menu_widgets.h"
#include "scenes/offline_window_builder.h"
#include "support/fresh_game.h"
#include "support/process_state.h"

namespace quill {
namespace {

using namespace std::chrono_literals;
using engine::Engine;

class OfflineRewardTest : public test::FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        device::SetClock(&clock_);
        save_.SetInt(keys::City(0, keys::CityField::Opened), 1);
    }
    /** A city scene's wallet and offline window, created and started. */
    OfflineReward& Open() {
        Engine::Get().CreateObject("UiManager").AddComponent<UiManager>();
        engine::Scene* scene = Engine::Get().activeScene();
        OfflineReward& r = scenes::BuildOfflineWindow(scene ? *scene : Engine::Get().persistentScene());
        Engine::Get().Step(1.0f / 60.0f);
        return r;
    }
    void LeftAgo(std::chrono::system_clock::duration ago) {
        save_.SetString(keys::ExitTime, device::TimeStampText(device::MomentAt(clock_.NowInstant() - ago)));
    }
    std::string Balance() { return save_.ReadNumber(keys::Money, "0").ToString(); }
    /** The experience counter as one number: group k counts 1000^k. */
    std::string XpTotal() {
        BigInt total;
        for (int k = keys::kXpGroups - 1; k >= 0; --k) {
            total *= BigInt(1000L);
            total += BigInt(static_cast<long>(save_.GetInt(keys::Xp(k), 0)));
        }
        return total.ToString();
    }

    // Day 20000 after the clock's epoch leaves room for the longest absence tested: thirty years
    // are 10950 days, so that stamp still falls after the epoch.
    device::FakeLocalClock clock_{std::chrono::system_clock::time_point{} + 20000 * 24h};
};

TEST_F(OfflineRewardTest, TheWindowOpensOnlyAfterFiveMinutesAwayWithAClockThatMakesSense) {
    struct Case {
        const char* name;
        std::chrono::system_clock::duration ago;
        bool opens;
    };
    const Case cases[] = {
        {"four minutes", 4min, false},          {"five minutes", 5min, true},
        {"ten minutes", 10min, true},           {"clock set back a day", -24h, false},
        {"thirty years", 30 * 365 * 24h, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        test::ResetProcessWideValues();
        // Written after the reset, since closing the previous case's scene stamps an exit time of
        // its own and would overwrite this one.
        LeftAgo(c.ago);
        OfflineReward& r = Open();
        EXPECT_EQ(r.IsOpen(), c.opens);
        EXPECT_GE(r.Reward.value, 0);
    }
}

TEST_F(OfflineRewardTest, AFirstLaunchShowsNothing) { EXPECT_FALSE(Open().IsOpen()); }

// The window's one button is labelled with twice the amount and pays it with one press, with no
// sponsor break: even a video service whose breaks are all closed early costs nothing.
TEST_F(OfflineRewardTest, OnePressOfTheButtonPaysTwiceTheAmountAsCashAndExperienceAndCloses) {
    ads::ScriptedAds breaks;
    breaks.outcome = ads::ScriptedAds::Outcome::HiddenWithoutReward;
    ads::SetActive(&breaks);
    LeftAgo(10min);
    const MoneyValue expected{600, 0};  // twice half of New York's 1 a second for 600 seconds
    OfflineReward& r = Open();
    ASSERT_TRUE(r.IsOpen());
    ASSERT_TRUE(r.SubRewardBut->activeInHierarchy());
    auto* button = r.SubRewardBut->GetComponent<ui::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(scenes::CaptionOf(*button), r.SubRewardText.Get()) << "the button's label is the amount";
    EXPECT_EQ(r.SubRewardText->text, "600");

    EXPECT_TRUE(button->Click());
    EXPECT_FALSE(r.IsOpen());
    EXPECT_EQ(breaks.lastShownUnit(), "") << "no sponsor break";
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    button->Click();  // a second press in the same frame finds nothing to pay
    r.RewardRv();
    ads::SetActive(nullptr);

    BigInt paid;
    paid.AddScaled(expected.value, expected.rank);
    EXPECT_EQ(Balance(), paid.ToString());
    EXPECT_EQ(XpTotal(), paid.ToString()) << "the collect counts as income";
}

TEST_F(OfflineRewardTest, TwoDaysAwayAreCappedAndAFrozenBarStillTakesTheCash) {
    LeftAgo(48h);
    const MoneyValue twoDays{68400, 0};  // half of New York's 1 a second for 38 hours
    EXPECT_EQ(CostsData::OfflineBonus(), twoDays);
    LeftAgo(38h);
    EXPECT_EQ(CostsData::OfflineBonus(), twoDays) << "38 hours is the cap";
    LeftAgo(400 * 24h);
    EXPECT_EQ(CostsData::OfflineBonus(), twoDays);
    save_.SetInt(keys::LevelUp, 1);
    OfflineReward& r = Open();
    r.RewardRv();
    EXPECT_NE(Balance(), "0");
    EXPECT_EQ(save_.GetInt(keys::Xp(0), 0), 0);
}

TEST_F(OfflineRewardTest, AGarbageExitTimePaysNothingAndIsRewritten) {
    for (const char* garbage : {"yesterday", "", "12345678901234567890123", "-9"}) {
        SCOPED_TRACE(garbage);
        Engine::Get().Reset();
        test::ResetProcessWideValues();
        save_.SetString(keys::ExitTime, garbage);
        EXPECT_FALSE(Open().IsOpen());
        // Opening replaces the unreadable text with a valid stamp, so the next absence can be
        // measured.
        EXPECT_TRUE(device::ParseTimeStamp(save_.GetString(keys::ExitTime, "")));
    }
}

TEST_F(OfflineRewardTest, ClosingTheSceneStampsTheExitAndForfeitsAnOpenWindow) {
    LeftAgo(1h);
    OfflineReward& r = Open();
    ASSERT_TRUE(r.IsOpen());
    // r refers to a component of the closed scene and must not be used from here on.
    Engine::Get().Reset();  // the scene closes
    const auto left = device::ParseTimeStamp(save_.GetString(keys::ExitTime, ""));
    ASSERT_TRUE(left);
    EXPECT_EQ(*left, clock_.Now());
    EXPECT_EQ(Balance(), "0");
}

TEST_F(OfflineRewardTest, APlayerWhoMayBeLeavingHasTheExitStampedWhileTheSceneStaysOpen) {
    LeftAgo(1h);
    OfflineReward& r = Open();
    ASSERT_TRUE(r.IsOpen());
    clock_.Advance(10min);
    device::NotifyLeaving();  // a browser hides the page
    const auto left = device::ParseTimeStamp(save_.GetString(keys::ExitTime, ""));
    ASSERT_TRUE(left);
    EXPECT_EQ(*left, clock_.Now());
    EXPECT_TRUE(r.IsOpen());
    EXPECT_EQ(Balance(), "0");

    // Once the scene has closed, a later leaving stamps nothing more.
    Engine::Get().Reset();
    clock_.Advance(30min);
    device::NotifyLeaving();
    EXPECT_EQ(*device::ParseTimeStamp(save_.GetString(keys::ExitTime, "")), *left);
}

}  // namespace
}  // namespace quill
