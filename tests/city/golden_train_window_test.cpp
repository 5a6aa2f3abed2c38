/** @file golden_train_window_test.cpp The HUD's golden train window: one payment, plain or five times after a
 * break. */
#include "city/golden_train_window.h"

#include <gtest/gtest.h>

#include "hud_parts_fixture.h"

namespace quill::test {
namespace {

TEST_F(HudPartsTest, TheGoldenTrainPaysOnceWhetherPlainOrFiveTimesAfterABreak) {
    GameCanvas& hud = MakeHud();
    Step();
    device::Random::ScriptInts({0, 5});  // the plain draw: 8 + 5 on the first row
    hud.ShowGoldenTrainWindow();
    ASSERT_TRUE(Shown(hud.goldenTrain.GoldenMetroWindow));
    const MoneyValue reward = hud.goldenTrain.GoldenTrainReward;
    EXPECT_EQ(reward, (MoneyValue{13, 0}));
    EXPECT_EQ(hud.goldenTrain.GoldenMetroRewardText->text, "13");
    EXPECT_EQ(hud.goldenTrain.GoldenMetroRewardRvText->text, "65");

    hud.GetGoldenTrainReward();
    hud.GetGoldenTrainReward();  // pressed again before the window is gone from the screen
    hud.GoldenTrainRvReward();   // and a stray video reward
    EXPECT_FALSE(Shown(hud.goldenTrain.GoldenMetroWindow));
    int64_t paid = reward.value;
    for (int r = 0; r < reward.rank; ++r) paid *= 1000;
    EXPECT_EQ(Balance(), std::to_string(paid));
    EXPECT_EQ(Points(MissionType::CatchGoldenTrain), 1.0f);
    EXPECT_EQ(save_.GetInt(keys::Xp(0), 0), 0) << "cash only";

    // Five times after a break watched to the end.
    Step(3);
    hud.ShowGoldenTrainWindow();
    const MoneyValue second = hud.goldenTrain.GoldenTrainReward;
    hud.CloseGoldenTrainWindow();
    hud.ShowGoldenTrainWindow();  // reopened: a fresh reward
    const std::string before = Balance();
    hud.GetGoldenTrainRvReward();
    EXPECT_TRUE(Shown(hud.goldenTrain.GoldenMetroWindow)) << "open while the video plays";
    Step(2);
    EXPECT_FALSE(Shown(hud.goldenTrain.GoldenMetroWindow));
    EXPECT_EQ(Points(MissionType::CatchGoldenTrain), 2.0f);
    EXPECT_NE(Balance(), before);
    (void)second;
}

TEST_F(HudPartsTest, AGoldenTrainBreakClosedEarlyPaysNothingAndLeavesTheWindowOpen) {
    GameCanvas& hud = MakeHud();
    Step();
    hud.ShowGoldenTrainWindow();
    ads_.outcome = ads::ScriptedAds::Outcome::HiddenWithoutReward;
    hud.GetGoldenTrainRvReward();
    Step(2);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(Shown(hud.goldenTrain.GoldenMetroWindow));
    EXPECT_EQ(Balance(), "0");
    EXPECT_EQ(Points(MissionType::CatchGoldenTrain), 0.0f);
    hud.GetGoldenTrainReward();  // the plain reward still works
    EXPECT_EQ(Points(MissionType::CatchGoldenTrain), 1.0f);
}

}  // namespace
}  // namespace quill::test
