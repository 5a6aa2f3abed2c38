/** @file missions_canvas_test.cpp The missions window: slots, progress, claims, skips, rotation and badge. */
#include "city/missions_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/analytics/memory_analytics_sink.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/haptics/haptics.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "scenes/hud_builder.h"
#include "scenes/menu_widgets.h"
#include "scenes/missions_builder.h"
#include "services/ads_manager.h"
#include "support/fresh_game.h"

namespace quill {
namespace {

using engine::Engine;

/** Twelve missions: mission k has kind kinds[k % 4], target 10·(k+1) and reward k + 1. */
std::vector<Mission> TwelveMissions() {
    // Four kinds against a step of three give each slot a changing mix: slot 0 meets play time,
    // tap, upgrade and tap at missions 0, 3, 6 and 9.
    const MissionType kinds[4] = {MissionType::PlayTime, MissionType::Tap, MissionType::Upgrade,
                                  MissionType::Tap};
    std::vector<Mission> list;
    for (int k = 0; k < 12; ++k)
        list.push_back({"MissionTap", "m" + std::to_string(k), kinds[k % 4], k + 1, 10.0f * (k + 1)});
    return list;
}

// Cases store slots and progress first, then call Build, and check the result in the save and in
// the window's rows. The scripted video service is put in place for all of them, but a skip also
// needs an AdsManager, which a case must create itself.
class MissionsTest : public test::FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        UseAds(ads_);
    }

    /** A city's wallet and HUD row with the real missions window over `list`. */
    MissionsCanvas& Build(std::vector<Mission> list = TwelveMissions()) {
        wallet_ = &Engine::Get().CreateObject("UiManager").AddComponent<UiManager>();
        auto& hudObject = Engine::Get().CreateObject("GameCanvas");
        hudObject.AddComponent<ui::Canvas>();
        scenes::Hud hud{&hudObject, &hudObject.CreateChild("ButtonRow")};
        // The window wakes with the game's list: the slots are put back as the test stored them.
        std::vector<int32_t> stored;
        // Waking with the game's own list may replace a stored mission that cannot move on there,
        // so the slots are read before and written back after. -1 stands for a slot that was never
        // stored.
        for (int s = 0; s < 3; ++s) stored.push_back(save_.GetInt(keys::Mission(s), -1));
        MissionsCanvas& m = scenes::BuildMissions(SceneNow(), hud);
        for (int s = 0; s < 3; ++s) save_.SetInt(keys::Mission(s), stored[static_cast<size_t>(s)]);
        m.missions = std::move(list);
        // Now that the test's list is in place, the slots are checked against it and then the rows
        // are redrawn. The other order would draw missions that are about to be replaced.
        m.ReplaceStalledMissions();
        m.UpdateChallenges();
        return m;
    }
    // Falls back to the persistent scene when no scene is active.
    static engine::Scene& SceneNow() {
        engine::Scene* scene = Engine::Get().activeScene();
        return scene ? *scene : Engine::Get().persistentScene();
    }
    void Step(float seconds = 1.0f / 60.0f, int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Get().Step(seconds);
    }
    static int Slot(int s) { return store::Active().GetInt(keys::Mission(s), -1); }
    static float Value(int s) { return store::Active().GetFloat(keys::MissionValue(s), 0.0f); }
    static std::string RowText(MissionsCanvas& m, int s) { return m.challenges[s].sliderText->text; }
    // Looks at the object's own flag and not its parents', so a button counts as shown even while
    // the whole window is hidden.
    static bool Shown(const engine::Handle<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
    // A hidden badge counts as 0, whatever its text says.
    static int Badge(MissionsCanvas& m) {
        return Shown(m.Notification) ? std::stoi(m.NotificationsCount->text) : 0;
    }

    analytics::MemoryAnalyticsSink sink_;
    // Declared after sink_, so it is built after the sink it refers to and destroyed before it.
    analytics::ScopedActiveSink activeSink_{sink_};
    ads::ScriptedAds ads_;
    UiManager* wallet_ = nullptr;
};

TEST_F(MissionsTest, AFreshStoreShowsMissionsZeroOneAndTwoAtNoProgressWithTheWindowHidden) {
    MissionsCanvas& m = Build();
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(Slot(s), s);
        EXPECT_EQ(Value(s), 0.0f);
        EXPECT_EQ(RowText(m, s), "0/" + std::to_string(10 * (s + 1)));
        // The row shows the doubled reward that a claim pays: mission s has reward s + 1, so slot
        // 0 shows 2 and slot 2 shows 6.
        EXPECT_EQ(m.challenges[s].gemsCount->text, std::to_string(2 * (s + 1)));
        EXPECT_TRUE(Shown(m.challenges[s].skipBut));
        EXPECT_FALSE(Shown(m.challenges[s].claimBut));
    }
    EXPECT_EQ(m.challenges[1].name->shown(), "Tap your lines 20 times");
    EXPECT_FALSE(m.IsShown());
    EXPECT_EQ(Badge(m), 0);
    EXPECT_EQ(MissionsCanvas::instance.Get(), &m);
}

TEST_F(MissionsTest, PlayTimeCountsScaledSecondsAndStandsStillDuringAVideo) {
    std::vector<Mission> list = TwelveMissions();
    list[0].neededValue = 300.0f;
    MissionsCanvas& m = Build(list);
    // 599 half seconds make 299.5, just short of 300. The 20 frames at time scale 0 add nothing,
    // and one more frame reaches the target exactly, since 0.5 adds up without rounding.
    Step(0.5f, 599);
    EXPECT_FALSE(m.IsComplete(0));
    engine::Time::timeScale = 0.0f;
    Step(0.5f, 20);
    EXPECT_FALSE(m.IsComplete(0));
    engine::Time::timeScale = 1.0f;
    Step(0.5f, 1);
    EXPECT_TRUE(m.IsComplete(0));
    EXPECT_EQ(Badge(m), 1);
}

TEST_F(MissionsTest, TwoSlotsOfOneKindBothAdvanceAndProgressPastTheTargetStaysStored) {
    // Missions 1 and 3 are taps; put 3 in slot 2 through its rotation start.
    save_.SetInt(keys::Mission(2), 3);
    MissionsCanvas& m = Build();
    m.ShowCanvas();
    for (int i = 0; i < 50; ++i) hub::AddMissionPoint(MissionType::Tap, 1.0f);
    EXPECT_FLOAT_EQ(Value(1), 50.0f);
    EXPECT_FLOAT_EQ(Value(2), 50.0f);
    EXPECT_FLOAT_EQ(Value(0), 0.0f);
    // The save keeps all 50 points while the row stops at its target: 20/20 here and 40/40 for
    // mission 3.
    EXPECT_EQ(RowText(m, 1), "20/20");
    EXPECT_EQ(RowText(m, 2), "40/40");
    EXPECT_FLOAT_EQ(m.challenges[1].slider->fillAmount, 1.0f);
    EXPECT_TRUE(Shown(m.challenges[1].claimBut));
    EXPECT_FALSE(Shown(m.challenges[1].skipBut));
    EXPECT_EQ(Badge(m), 2);
}

TEST_F(MissionsTest, ClaimingPaysTwiceTheRewardMovesOnByThreeAndSparkles) {
    save_.SetInt(keys::Mission(1), 4);  // mission 4: play time, target 50, reward 5
    save_.SetFloat(keys::MissionValue(1), 50.0f);
    MissionsCanvas& m = Build();
    m.ShowCanvas();
    // Building the window may report events of its own; clearing them makes the front one the
    // claim's.
    sink_.Clear();
    haptics::ResetCounts();
    ASSERT_TRUE(Shown(m.challenges[1].claimBut));
    ASSERT_TRUE(m.challenges[1].claimBut->GetComponent<ui::Button>()->Click());
    // Twice the reward of 5. The slot goes from 4 to 4 + 3 = 7, whose target is 10 × 8 = 80.
    EXPECT_EQ(save_.GetInt(keys::Gems, 0), 10);
    EXPECT_EQ(Slot(1), 7);
    EXPECT_EQ(Value(1), 0.0f);
    EXPECT_EQ(RowText(m, 1), "0/80");
    EXPECT_EQ(haptics::PlayCount(haptics::Preset::LightImpact), 1);
    EXPECT_EQ(sink_.Names().front(), "mission_complete");
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(m.sparcklesParent[1]->Child(k)->GetComponent<ui::PopAnimation>()->playCount(), 1);
    EXPECT_EQ(m.gemsAnimations[1]->playCount(), 1);

    // A second claim in the same frame, or of a mission not yet done, pays nothing.
    m.ClaimMission(1);
    // There are just three slots, so 5 names none of them and the call must change nothing.
    m.ClaimMission(5);
    EXPECT_EQ(save_.GetInt(keys::Gems, 0), 10);
    EXPECT_EQ(Slot(1), 7);
}

TEST_F(MissionsTest, ARotationWrapsAtTheEndOfTheList) {
    save_.SetInt(keys::Mission(0), 9);
    save_.SetFloat(keys::MissionValue(0), 1000.0f);
    MissionsCanvas& m = Build();
    // 9 + 3 = 12 is the length of the list, so the slot comes back to 0.
    m.ClaimMission(0);
    EXPECT_EQ(Slot(0), 0);
}

TEST_F(MissionsTest, ASkipWatchesASponsorBreakAndMovesOnWithoutPaying) {
    auto& adsManager = Engine::Get().CreateObject("AdsManager").AddComponent<AdsManager>();
    // A few frames for the video to load; the check below stops the case if it has not, as the
    // skip would then prove nothing.
    Step(0.1f, 3);
    ASSERT_TRUE(ads_.IsRewardedAdReady(adsManager.RewardedAdUnitId));
    MissionsCanvas& m = Build();
    m.ShowCanvas();
    ASSERT_TRUE(m.challenges[2].skipBut->GetComponent<ui::Button>()->Click());
    Step(0.1f, 3);
    // The skip moves by three like a claim, from 2 to 5, but the gems stay at 0.
    EXPECT_EQ(Slot(2), 5);
    EXPECT_EQ(Slot(0), 0);
    EXPECT_EQ(save_.GetInt(keys::Gems, 0), 0);
    EXPECT_EQ(RowText(m, 2), "0/60");

    // Closed early: the mission stays.
    ads_.outcome = ads::ScriptedAds::Outcome::HiddenWithoutReward;
    m.SkipMission(2);
    Step(0.1f, 3);
    EXPECT_EQ(Slot(2), 5);
}

TEST_F(MissionsTest, WithoutAVideoServiceASkipDoesNothing) {
    // The scripted service is in place but no AdsManager has been created, so the skip has nothing
    // to show a video with.
    MissionsCanvas& m = Build();
    m.SkipMission(0);
    Step();
    EXPECT_EQ(Slot(0), 0);
}

TEST_F(MissionsTest, AListNotAMultipleOfThreeLetsTwoSlotsMeetAndAGoldPrestigeIsNeverOffered) {
    std::vector<Mission> list;
    for (int k = 0; k < 4; ++k) list.push_back({"MissionTap", "m", MissionType::Tap, 1, 5.0f});
    list[1].missionType = MissionType::GoldPrestige;
    save_.SetInt(keys::Mission(0), 3);
    save_.SetFloat(keys::MissionValue(0), 5.0f);
    // Slot 1 would start at mission 1, the gold prestige, and passes on to (1 + 3) % 4 = 0. Slot 0
    // keeps mission 3, which is complete at 5 of 5 and waits for its claim.
    MissionsCanvas& m = Build(list);
    // Nothing in the game reports gold prestige: slot 1 passes it by for the next of its rotation.
    EXPECT_EQ(Slot(1), 0);
    m.ClaimMission(0);
    // (3 + 3) % 4 = 2, which slot 2 already holds; two slots may share a mission.
    EXPECT_EQ(Slot(0), 2);
    EXPECT_EQ(Slot(2), 2);
    // One held from an older save makes way as the window wakes.
    Engine::Get().Reset();
    test::ResetProcessWideValues();
    save_.SetInt(keys::Mission(1), 1);
    save_.SetFloat(keys::MissionValue(1), 0.0f);
    Build(list);
    EXPECT_EQ(Slot(1), 0);
}

TEST_F(MissionsTest, AStoredSlotThatNamesNoMissionStartsItsRotationAgain) {
    // 99 lies past the twelve missions and -7 below the first. Neither is wrapped into the list:
    // each slot goes back to its own number.
    save_.SetInt(keys::Mission(1), 99);
    save_.SetInt(keys::Mission(2), -7);
    Build();
    EXPECT_EQ(Slot(1), 1);
    EXPECT_EQ(Slot(2), 2);
}

TEST_F(MissionsTest, WithoutAWindowProgressStillCounts) {
    // Neither a HUD nor a wallet is built here. Points still reach the save through the hub, so
    // the three taps count for mission 1 in slot 1.
    MissionsCanvas& m = scenes::AddMissionsCounter(SceneNow());
    m.missions = TwelveMissions();
    m.UpdateChallenges();
    hub::AddMissionPoint(MissionType::Tap, 3.0f);
    EXPECT_FLOAT_EQ(Value(1), 3.0f);
    m.ShowCanvas();  // no window to show: nothing breaks
    EXPECT_FALSE(m.IsShown());
}

}  // namespace
}  // namespace quill
