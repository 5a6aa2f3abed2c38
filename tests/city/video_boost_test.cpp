/** @file video_boost_test.cpp The HUD's video income boost: five minutes, the extension, breaks that give
 * nothing, the time kept outside the city. */
#include "city/video_boost.h"

#include <gtest/gtest.h>

#include "hud_parts_fixture.h"

namespace quill::test {
namespace {

// Drives the HUD's video boost through scripted ads and checks the seconds left, the income bonus,
// the buttons and the pause. A video stops game time, its reward arrives in a later step, and the
// countdown goes on once time runs again. The remaining seconds pass from one HUD to the next
// through the save.
TEST_F(HudPartsTest, TheVideoBoostStartsAtFiveMinutesAndExtendsOnceFromSixAndAHalf) {
    GameCanvas& hud = MakeHud();
    Step();
    EXPECT_TRUE(Shown(hud.videoBoost.Add5MinsMultiplaierGO));
    EXPECT_FALSE(Shown(hud.videoBoost.RvMultiplierTimerGO));
    EXPECT_FLOAT_EQ(run.IncomeBonusRvMultiplaier, 0.0f);

    hud.Add5MinsToRvMultiplaier();
    EXPECT_EQ(engine::Time::timeScale, 0.0f) << "the video pauses the game";
    Step();
    EXPECT_FLOAT_EQ(hud.videoBoost.IncomeBonusRvTime, 300.0f) << "set during the pause";
    Step();
    EXPECT_FLOAT_EQ(run.IncomeBonusRvMultiplaier, 2.0f);
    EXPECT_FALSE(Shown(hud.videoBoost.Add5MinsMultiplaierGO));
    EXPECT_TRUE(Shown(hud.videoBoost.RvMultiplierTimerGO));
    EXPECT_TRUE(Shown(hud.videoBoost.Add15MultiplaierGO))
        << "300 seconds left is within the extension's reach";
    EXPECT_EQ(hud.videoBoost.RvMultiplierTimerText->text, "04:59");

    // The extension adds 15 minutes: about 300 + 900 = 1200 seconds, less the few frames that have
    // run, hence the tolerance and the text 19:59.
    Step(3);  // the next video loads
    hud.Add15MinsToRvMultiplaier();
    Step(2);
    EXPECT_NEAR(hud.videoBoost.IncomeBonusRvTime, 1200.0f, 0.1f);
    EXPECT_FALSE(Shown(hud.videoBoost.Add15MultiplaierGO));
    EXPECT_EQ(hud.videoBoost.RvMultiplierTimerText->text, "19:59");
    hud.Add15MinsRvReward();  // a stray second reward
    EXPECT_LT(hud.videoBoost.IncomeBonusRvTime, 1200.0f) << "never extended twice above 390 seconds";

    // Runs off the 810 seconds between 1200 and 390, with two spare frames to get below the limit,
    // where the extension is offered again.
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

TEST_F(HudPartsTest, ABreakClosedEarlyOrNotReadyGivesNoBoostAndLeavesTheGameRunning) {
    GameCanvas& hud = MakeHud();
    Step();
    ads_.outcome = ads::ScriptedAds::Outcome::HiddenWithoutReward;
    hud.Add5MinsToRvMultiplaier();
    Step(2);
    EXPECT_FLOAT_EQ(hud.videoBoost.IncomeBonusRvTime, 0.0f);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // The second way to get no reward: no video can be shown at all, so the game must not stay
    // paused waiting for one.
    ads_.Behaviour().neverReady = true;
    Step(3);
    hud.Add5MinsToRvMultiplaier();
    Step(2);
    EXPECT_FLOAT_EQ(hud.videoBoost.IncomeBonusRvTime, 0.0f);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(HudPartsTest, TheBoostPausesOutsideTheCityAndSurvivesADamagedSave) {
    GameCanvas& first = MakeHud();
    first.videoBoost.IncomeBonusRvTime = 200.0f;
    Step();
    Engine::Get().Destroy(first.gameObject());
    Step();
    // The tolerance allows for the frames played before the HUD was gone.
    EXPECT_NEAR(save_.GetFloat(keys::IncomeBonusRvTime), 200.0f, 0.05f);
    Step(3600);  // time elsewhere does not count
    GameCanvas& second = MakeHud();
    EXPECT_FLOAT_EQ(second.videoBoost.IncomeBonusRvTime, save_.GetFloat(keys::IncomeBonusRvTime));
    Engine::Get().Destroy(second.gameObject());
    Step();

    // NaN fails both comparisons below, so it passes only if loading replaces it with a real
    // number.
    for (float damaged : {std::nanf(""), 1e30f, -5.0f}) {
        save_.SetFloat(keys::IncomeBonusRvTime, damaged);
        GameCanvas& hud = MakeHud();
        EXPECT_GE(hud.videoBoost.IncomeBonusRvTime, 0.0f) << damaged;
        // An extension is possible up to 390 seconds, so 390 + 900 = 1290 is the most a boost can
        // hold.
        EXPECT_LE(hud.videoBoost.IncomeBonusRvTime, 1290.0f) << damaged;
        Engine::Get().Destroy(hud.gameObject());
        Step();
    }
}

}  // namespace
}  // namespace quill::test
