/** @file return_reminders_test.cpp The reminders that call the player back: which, in what order, with what
 * delay. */
#include "economy/return_reminders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/device/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/notify/local_notifications.h"
#include "platform/store/save_store.h"
#include "support/fresh_game.h"

namespace quill {
namespace {

using namespace std::chrono_literals;

// ReturnRemindersAt is always asked about the fixed moment `now`, so the expected delays follow
// from the values a test saves and not from the clock of the machine.
class ReturnRemindersTest : public test::FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        now = device::MomentAtUtc({2024, 5, 1, 12, 0, 0, 0});
    }
    // Leaves no active store behind, so the process-wide pointer cannot outlive the save of this
    // fixture.
    void TearDown() override { store::SetActive(nullptr); }

    // Keeps the order of the reminders, so comparing with kAlways also fails on an extra, missing
    // or moved entry.
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const auto& n : ReturnRemindersAt(now)) titles.push_back(n.title);
        return titles;
    }
    /** A multiplier bought `ago` before now. */
    void MultiplierBought(std::chrono::seconds ago) {
        save_.SetFloat(keys::Multiplier, 2.0f);
        device::LocalMoment start = now;
        // The age is converted to the tick unit of the clock before the subtraction; the other
        // fields of the moment stay those of `now`.
        start.utcTicks -= std::chrono::duration_cast<device::Ticks>(ago).count();
        save_.SetString(keys::MultiplierStartTime, device::TimeStampText(start));
    }

    device::LocalMoment now;
};

// The reminders that need no saved progress, in the order of their delays. A test that expects no
// optional reminder compares the whole list with this one.
const std::vector<std::string> kAlways = {"Banks are full!", "Chaos on the lines",
                                          "Local Subway abandoned by owner", "Subways derailed"};

TEST_F(ReturnRemindersTest, AFreshGameGetsTheFourCallsBackWithTheirTextsAndDelays) {
    const auto reminders = ReturnRemindersAt(now);
    // An assertion that stops the test, because the loop below indexes four entries.
    ASSERT_EQ(reminders.size(), 4u);
    // Delays in hours, compared in seconds: 19 becomes 68400.
    const double hours[] = {19, 67, 163, 740};
    const char* texts[] = {"\U0001F68BCollect your offline earnings!", "\U0001F68BYour subway needs you!",
                           "\U0001F68BUnlock a new subway!", "\U0001F68BCome repair your lines"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(reminders[i].title, kAlways[i]);
        EXPECT_EQ(reminders[i].text, texts[i]);
        EXPECT_DOUBLE_EQ(reminders[i].delaySeconds, hours[i] * 3600.0);
        EXPECT_EQ(reminders[i].largeIcon, "icon_0");
        EXPECT_TRUE(reminders[i].smallIcon.empty());
        EXPECT_TRUE(reminders[i].customData.empty());
    }
}

TEST_F(ReturnRemindersTest, NotificationsSwitchedOffScheduleNothing) {
    // Values for both optional reminders are saved first, so the empty result shows that the
    // switch overrides them as well as the four constant ones.
    MultiplierBought(1h);
    save_.SetString(keys::TrainLastTime, "x");
    save_.SetFloat(keys::GemTrainTime, 50.0f);
    save_.SetInt(keys::Notifications, 0);
    EXPECT_TRUE(ReturnRemindersAt(now).empty());
    ScheduleReturnReminders();
    EXPECT_TRUE(notify::Active().pending.empty());
}

TEST_F(ReturnRemindersTest, TheMultiplierReminderNeedsMoreThanTenMinutesOfItsWindowLeft) {
    // The reminder is due 2 h 45 min after the purchase. A purchase 2 h 40 min ago leaves 5
    // minutes until then, which is too little; one an hour ago leaves 1 h 45 min.
    MultiplierBought(2h + 40min);
    EXPECT_EQ(Titles(), kAlways);
    MultiplierBought(1h);
    const auto reminders = ReturnRemindersAt(now);
    ASSERT_EQ(reminders.size(), 5u);
    // The multiplier reminder goes in front of the constant four, while the gem train one is
    // appended after them at index 4.
    EXPECT_EQ(reminders[0].title, "Cash multiplier ends soon!");
    EXPECT_EQ(reminders[0].text, "\U0001F557Your cash multiplier expires in 15 minutes!");
    // The start time went through its text form, hence a tolerance and not an exact comparison.
    EXPECT_NEAR(reminders[0].delaySeconds, 1 * 3600 + 45 * 60, 1e-3);
    save_.SetString(keys::MultiplierStartTime, "not a time");
    EXPECT_EQ(Titles(), kAlways) << "an unreadable start time gives no reminder";
}

TEST_F(ReturnRemindersTest, TheGemTrainReminderNamesTheCityOfTheNextStop) {
    save_.SetString(keys::TrainLastTime, device::TimeStampText(now));
    // The saved number is the stop before the announced one: 2 is Paris in UiManager::cities, so
    // the reminder names index 3, Tokyo.
    save_.SetInt(keys::GemTrainCity, 2);
    save_.SetFloat(keys::GemTrainTime, 0.0f);
    EXPECT_EQ(Titles(), kAlways) << "a train with no time left to go is not announced";
    save_.SetFloat(keys::GemTrainTime, 90.5f);
    const auto reminders = ReturnRemindersAt(now);
    ASSERT_EQ(reminders.size(), 5u);
    EXPECT_EQ(reminders[4].title, "Gem train has reached Tokyo");
    EXPECT_EQ(reminders[4].text, "\U0001F48ECome collect all of your gems!");
    // The remaining time is saved as a float, so the delay is compared at that precision.
    EXPECT_FLOAT_EQ(static_cast<float>(reminders[4].delaySeconds), 90.5f);
    // The stop after 11 would be index 12, and the twelve cities end at index 11.
    save_.SetInt(keys::GemTrainCity, 11);
    EXPECT_EQ(Titles(), kAlways) << "a stop past the last city names none, and does not crash";
}

// The bar lacks 9137 - 137 = 9000. At 2 a second that takes 4500 s, and a tenth of it is 450. At 8
// a second it takes 1125 s, whose tenth stays below the two-minute limit.
TEST_F(ReturnRemindersTest, TheLevelUpEstimateIsATenthOfTheTimeToFillTheBar) {
    struct Case {
        std::vector<MoneyValue> income;
        std::optional<int64_t> seconds;
    };
    const Case cases[] = {
        {{{2, 0}}, 450},          {{{8, 0}}, std::nullopt},  // 112 s is not more than two minutes
        {{{1, 0}, {1, 0}}, 450},                             // incomes of several cities add up
        {{{5, 1}}, std::nullopt},  // all of it a rank higher: none at the requirement's rank
        {{{1002, 0}}, 450},        // the carry leaves 2 at rank 0
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.income.empty() ? 0 : c.income[0].value);
        EXPECT_EQ(LevelUpReminderSeconds({9137, 0}, 137, c.income), c.seconds);
    }
    // Five points are missing at one a second, so the level-up is only 5 s off.
    EXPECT_EQ(LevelUpReminderSeconds({100, 0}, 95, {{1, 0}}), std::nullopt) << "under ten seconds away";
}

TEST_F(ReturnRemindersTest, TheWalletSchedulesWhenItGoesAndTheNextOneCancels) {
    auto& wallet = engine::Engine::Get().CreateObject("UiManager").AddComponent<UiManager>();
    EXPECT_TRUE(notify::Active().pending.empty());
    wallet.gameObject().SetActive(false);
    // Deactivating the wallet object is what schedules. The save holds nothing for the optional
    // reminders, so four are pending.
    EXPECT_EQ(notify::Active().pending.size(), 4u);
    wallet.gameObject().SetActive(true);
    EXPECT_TRUE(notify::Active().pending.empty());
}

}  // namespace
}  // namespace quill
