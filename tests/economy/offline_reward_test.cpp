/** @file offline_reward_test.cpp Offline earnings: when the window opens, what it pays, and clocks that lie.
 */
#include "economy/offline_reward.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/save_keys.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/device/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/store/save_store.h"
#include "scenes/offline_window_builder.h"
#include "support/process_state.h"

namespace quill {
namespace {

using namespace std::chrono_literals;
using engine::Engine;

// Checks offline earnings against a memory store and a fake clock, which the fixture installs as
// the process-wide ones. Time away is the gap between the stored exit stamp and that clock, so a
// test writes the stamp with LeftAgo, then calls Open, which builds the wallet and the window and
// runs one frame. After that it collects the reward or closes the scene, and reads the balance and
// experience back from the store. The stamp has to be in place before Open.
class OfflineRewardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Get().Reset();
        // Null when no store was active, so TearDown can put back exactly what was there; save_
        // dies with the fixture and must not stay installed.
        previousStore_ = store::HasActive() ? &store::Active() : nullptr;
        store::SetActive(&save_);
        device::SetClock(&clock_);
        test::ResetProcessWideValues();
        save_.SetInt(keys::City(0, keys::CityField::Opened), 1);
    }
    void TearDown() override {
        // Goes first because closing a scene writes the exit stamp, which needs both the fake
        // clock and the store still installed.
        Engine::Get().Reset();
        test::ResetProcessWideValues();
        device::SetClock(nullptr);
        store::SetActive(previousStore_);
    }
    /** A city scene's wallet and offline window, created and started. */
    OfflineReward& Open() {
        Engine::Get().CreateObject("UiManager").AddComponent<UiManager>();
        engine::Scene* scene = Engine::Get().activeScene();
        // With no scene loaded, the window is built in the persistent scene.
        OfflineReward& r = scenes::BuildOfflineWindow(scene ? *scene : Engine::Get().persistentScene());
        Engine::Get().Step(1.0f / 60.0f);
        return r;
    }
    void LeftAgo(std::chrono::system_clock::duration ago) {
        // A negative duration puts the stamp ahead of the clock: -24h means that the player left
        // tomorrow.
        save_.SetString(keys::ExitTime, device::TimeStampText(device::MomentAt(clock_.NowInstant() - ago)));
    }
    std::string Balance() { return save_.ReadNumber(keys::Money, "0").ToString(); }

    store::MemoryStore save_;
    store::SaveStore* previousStore_ = nullptr;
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

TEST_F(OfflineRewardTest, CollectingPaysTwiceTheAmountOnceAsCashAndExperience) {
    LeftAgo(10min);
    // The bonus is worked out from the stored exit time, so it is read before the window opens.
    const MoneyValue expected = UiManager::GetMultipliedMoney(CostsData::OfflineBonus(), 2);
    OfflineReward& r = Open();
    ASSERT_TRUE(r.IsOpen());
    EXPECT_EQ(r.SubRewardText->text, CostsData::MoneyToString(expected));
    r.Collect();  // no video service in this run: paid at once
    r.Collect();
    r.RewardRv();
    EXPECT_FALSE(r.IsOpen());
    // Matches a single payment exactly, so the second Collect and RewardRv must have added
    // nothing. The factor covers ranks 0 and 1: {12, 1} would read as 12000.
    EXPECT_EQ(Balance(), std::to_string(expected.value * (expected.rank == 0 ? 1 : 1000)));
    // The experience may be held under either of the two keys, so only their sum is checked.
    EXPECT_GT(save_.GetInt(keys::XpRef(0), 0) + save_.GetInt(keys::XpRef(1), 0), 0);
}

TEST_F(OfflineRewardTest, TwoDaysAwayAreCappedAndAFrozenBarStillTakesTheCash) {
    LeftAgo(48h);
    // 48 hours is already beyond the cap, so 38 hours and 400 days both have to give this same
    // amount.
    const MoneyValue twoDays = CostsData::OfflineBonus();
    LeftAgo(38h);
    EXPECT_EQ(CostsData::OfflineBonus(), twoDays) << "38 hours is the cap";
    LeftAgo(400 * 24h);
    EXPECT_EQ(CostsData::OfflineBonus(), twoDays);
    // With this flag set, the payment still adds cash but leaves the experience at 0.
    save_.SetInt(keys::LevelUp, 1);
    OfflineReward& r = Open();
    r.Collect();
    EXPECT_NE(Balance(), "0");
    EXPECT_EQ(save_.GetInt(keys::XpRef(0), 0), 0);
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

}  // namespace
}  // namespace quill
