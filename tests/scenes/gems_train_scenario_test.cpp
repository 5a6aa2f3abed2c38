/** @file gems_train_scenario_test.cpp A London player unlocks the gem train, closes the game while it travels
 * and collects its gems tripled. */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/save_keys.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/device/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "scenes/map_scene.h"
#include "scenes/scene_table.h"
#include "support/game_scenario.h"
#include "support/process_state.h"
#include "world/gems_train.h"

namespace quill {
namespace {

using namespace std::chrono_literals;
using engine::Engine;

class GemsTrainScenarioTest : public test::GameScenarioTest {
  protected:
    /** Presses a button during a frame's input phase, as a player's tap does. */
    void Press(const char* name) {
        engine::GameObject* o = Named(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NE(o->GetComponent<ui::Button>(), nullptr) << name;
        ASSERT_TRUE(PressInFrame(o)) << name;
    }
    /** Starts the game again on the map, as a player reopening it does. */
    void Relaunch() {
        Engine::Get().Reset();
        test::ResetProcessWideValues();
        scenes::RegisterGameScenes();
        Engine::Get().LoadScene(scenes::kMapSceneIndex);
        Frames(3);  // the map stands and the video service loads a video
    }
};

TEST_F(GemsTrainScenarioTest, UnlockLeaveForTwentyMinutesAndCollectTripled) {
    // A prepared store: London open, New York's first line prestiged twice, a few gems.
    save_.SetInt(keys::Level, 24);
    save_.SetInt(keys::PrevScene, 3);
    save_.SetInt(keys::City(0, keys::CityField::Opened), 1);
    save_.SetInt(keys::City(1, keys::CityField::Opened), 1);
    save_.SetInt(keys::Line(0, 0, keys::LineField::Prestige), 2);
    save_.SetInt(keys::Gems, 7);
    Relaunch();

    Press("UnlockButton");
    EXPECT_EQ(save_.GetInt(keys::TrainUnlocked, 0), 1);
    EXPECT_EQ(save_.GetInt(keys::GemTrainCity, -1), 0);
    EXPECT_NEAR(save_.GetFloat(keys::GemTrainTime, 0.0f), 15.0f * 60.0f, 0.1f);
    EXPECT_EQ(save_.GetInt(keys::Gems, 0), 7) << "the unlock is free";

    // Back to London, then the game is closed for twenty minutes.
    Press("BackButton");
    ASSERT_EQ(Engine::Get().ActiveSceneIndex(), 3);
    ASSERT_TRUE(device::ParseTimeStamp(save_.GetString(keys::TrainLastTime, "")));
    Engine::Get().Reset();
    clock_.Advance(20min);

    Relaunch();
    auto* train = Engine::Get().activeScene()->FindComponent<GemsTrain>();
    ASSERT_NE(train, nullptr);
    ASSERT_TRUE(GemsTrain::Arrived());
    EXPECT_EQ(train->GemsReward->text, "12");  // 10 for stop 0, and New York's two prestiges
    ASSERT_TRUE(train->CollectBut->interactable);

    Press("CollectBut");
    ASSERT_TRUE(train->RewardBannerShown());
    EXPECT_EQ(train->BannerGemsRvReward->text, "36");
    Press("CollectRvButton");  // a sponsor break watched to the end
    Frames(5);
    EXPECT_FALSE(train->RewardBannerShown());
    EXPECT_EQ(save_.GetInt(keys::Gems, 0), 7 + 36);
    EXPECT_EQ(save_.GetInt(keys::GemTrainCity, -1), 0) << "with London alone every leg goes there";
    EXPECT_NEAR(save_.GetFloat(keys::GemTrainTime, 0.0f), 15.0f * 60.0f, 0.2f);
    EXPECT_FALSE(train->CollectBut->interactable);
    EXPECT_EQ(train->GemsReward->text, "0");

    // The counter on the map's bar shows the new balance at once.
    engine::GameObject* gems = Engine::Get().activeScene()->Find("Gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->Find("Text")->GetComponent<ui::Text>()->text, "43");
}

}  // namespace
}  // namespace quill
