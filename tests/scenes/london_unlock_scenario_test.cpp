/** @file london_unlock_scenario_test.cpp A player unlocks London, plays there a minute, leaves ten minutes
 * and collects. */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/save_keys.h"
#include "economy/offline_reward.h"
#include "economy/ui_manager.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/device/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "scenes/map_scene.h"
#include "scenes/scene_table.h"
#include "support/game_scenario.h"
#include "support/process_state.h"
#include "world/city_card.h"

namespace quill {
namespace {

using namespace std::chrono_literals;
using engine::Engine;

class LondonScenarioTest : public test::GameScenarioTest {
  protected:
    /** Clicks during a frame's input phase, as a press does, so a scene it loads waits for the frame's end.
     */
    void Click(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(PressInFrame(o));
    }
    engine::GameObject* Find(const char* card, const char* button) {
        engine::GameObject* c = Engine::Get().activeScene()->Find(card);
        return c ? c->Find(button) : nullptr;
    }
    BigInt Money() { return save_.ReadNumber(keys::Money, "0"); }
};

TEST_F(LondonScenarioTest, UnlockPlayLeaveAndCollect) {
    // A New York player at level 20 with a well-built line and a little more than London's price.
    save_.SetInt(keys::Level, 20);
    save_.SetInt(keys::PrevScene, 2);
    save_.SetInt(keys::Line(0, 0, keys::LineField::TrainsCount), 5);
    save_.SetInt(keys::Line(0, 0, keys::LineField::StationsCount), 5);
    save_.SetString(keys::Money, "900000");  // London costs 830K
    Engine::Get().LoadScene(scenes::kMapSceneIndex);
    Frames(2);

    auto* london = Engine::Get().activeScene()->Find("City 1")->GetComponent<City>();
    ASSERT_EQ(london->state(), City::State::Buy);
    ASSERT_TRUE(london->buyButton->Button->interactable);
    Click(Find("City 1", "BuyButton"));
    EXPECT_EQ(save_.GetInt(keys::City(1, keys::CityField::Opened)), 1);
    EXPECT_EQ(Money().ToString(), "70000");
    EXPECT_EQ(save_.GetInt(keys::PrevScene), 3);
    EXPECT_EQ(london->state(), City::State::Opened);

    Click(Find("City 1", "EnterButton"));
    ASSERT_EQ(Engine::Get().ActiveSceneIndex(), UiManager::CitySceneIndex(1));
    EXPECT_FALSE(Engine::Get().activeScene()->FindComponent<OfflineReward>()->IsOpen()) << "no stamp yet";
    Frames(60 * 60);  // a minute in London; New York pays its income every second
    EXPECT_GT(Money(), BigInt(70000));
    EXPECT_GT(save_.GetFloat(keys::MissionValue(0), 0.0f), 59.0f) << "the first mission counts play time";

    // Off to the map: London closes and stamps the exit; ten minutes pass.
    UiManager::instance->GoToWorldMap();
    Frames(2);
    ASSERT_TRUE(device::ParseTimeStamp(save_.GetString(keys::ExitTime, "")));
    clock_.Advance(10min);
    // Half of London's 2K a second for each of the 600 seconds; New York's 1 a second is dropped.
    const MoneyValue earned{600, 1};

    Click(Find("City 1", "EnterButton"));
    auto* offline = Engine::Get().activeScene()->FindComponent<OfflineReward>();
    ASSERT_TRUE(offline->IsOpen());
    // One press collects; no sponsor break comes between, so one closed early costs nothing.
    ads_.outcome = ads::ScriptedAds::Outcome::HiddenWithoutReward;
    const BigInt before = Money();
    Click(offline->SubRewardBut.Get());
    EXPECT_FALSE(offline->IsOpen());
    EXPECT_EQ(ads_.lastShownUnit(), "");
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    const MoneyValue paid = UiManager::GetMultipliedMoney(earned, 2);
    BigInt expected = before;
    expected.AddScaled(paid.value, paid.rank);
    EXPECT_GE(Money(), expected);

    // The game closes: what was collected stays in the save.
    const BigInt collected = Money();
    Engine::Get().Reset();
    EXPECT_EQ(Money(), collected);
}

}  // namespace
}  // namespace quill
