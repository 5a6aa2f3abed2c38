/** @file shop_scenario_test.cpp A London player goes to the gem shop, buys a cash pack and a multiplier,
 * and plays on with twice the income until the three hours are over. */
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>

#include "city/game_canvas.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/device/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/map_scene.h"
#include "scenes/scene_table.h"
#include "support/game_scenario.h"
#include "support/process_state.h"
#include "world/shop.h"

namespace quill {
namespace {

using namespace std::chrono_literals;
using engine::Engine;

class ShopScenarioTest : public test::GameScenarioTest {
  protected:
    void Click(const char* name) {
        engine::GameObject* o = Named(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NE(o->GetComponent<ui::Button>(), nullptr) << name;
        ASSERT_TRUE(PressInFrame(o)) << name;
    }
    /** London's first line pays this at each station now, as a big number. */
    static BigInt StationIncome() {
        const Trail* line = Engine::Get().activeScene()->FindComponent<TrailsManager>()->trailsCs[0];
        return ToBigInt(line->GetStationIncome());
    }
    /** Within a hundredth of `factor` times `base` (the income keeps only its leading digits). */
    static bool About(const BigInt& value, const BigInt& base, int factor) {
        const BigInt target = base * BigInt(factor);
        const BigInt gap = value > target ? value - target : target - value;
        return gap * BigInt(100) <= target;
    }
    /** Clicks a button found by its path of object names from the scene's root objects. */
    void ClickAt(std::initializer_list<const char*> path) {
        auto it = path.begin();
        engine::GameObject* o = Named(*it);
        for (++it; o && it != path.end(); ++it) o = o->Find(*it);
        ASSERT_NE(o, nullptr) << *(path.end() - 1);
        ASSERT_NE(o->GetComponent<ui::Button>(), nullptr);
        ASSERT_TRUE(PressInFrame(o)) << *(path.end() - 1);
    }
    BigInt Money() { return save_.ReadNumber(keys::Money, "0"); }
};

TEST_F(ShopScenarioTest, BuyAPackAndAMultiplierThenPlayOnUntilItRunsOut) {
    // A player in London with New York open, gems from missions and the tutorial done.
    save_.SetInt(keys::City(0, keys::CityField::Opened), 1);
    save_.SetInt(keys::City(1, keys::CityField::Opened), 1);
    save_.SetInt(keys::Level, 25);
    save_.SetInt(keys::Gems, 3000);
    save_.SetString(keys::Money, "5000000");
    save_.SetInt(keys::PrevScene, UiManager::CitySceneIndex(1));
    save_.SetInt(keys::Line(1, 0, keys::LineField::TrainsCount), 3);
    save_.SetInt(keys::Tutorial0, 1);
    save_.SetInt(keys::Tutorial1, 1);
    save_.SetInt(keys::Tutorial2, 2);

    Engine::Get().LoadScene(UiManager::CitySceneIndex(1));
    Frames(3);
    const BigInt plainIncome = StationIncome();
    ASSERT_GT(plainIncome, BigInt(0));
    EXPECT_FLOAT_EQ(run.OveralProfitBonus, 2.0f);

    Click("ShopButton");
    ASSERT_EQ(Engine::Get().ActiveSceneIndex(), scenes::kShopSceneIndex);
    Shop* shop = Engine::Get().activeScene()->FindComponent<Shop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(run.worldInd, 1) << "priced in London's money";
    const MoneyValue pack = shop->tempSum1;
    EXPECT_EQ(pack, (MoneyValue{216, 2})) << "12 hours of London's 5K a second";

    // The 12-hour pack: 750 gems for half a day of both cities' income, no experience.
    const BigInt before = Money();
    ClickAt({"CashPacks", "Pack 0", "Buy"});
    EXPECT_EQ(save_.GetInt(keys::Gems), 2250);
    BigInt expected = before;
    expected.AddScaled(pack.value, pack.rank);
    EXPECT_GE(Money(), expected);
    expected.AddScaled(2, 0);  // New York pays its 1 a second meanwhile
    EXPECT_LE(Money(), expected);
    EXPECT_EQ(save_.GetInt(keys::Xp(0)), 0);
    ClickAt({"CashRewardWindow", "Panel", "OK"});

    // The x2 multiplier: 700 gems, stored with its purchase time, the offers locked.
    ClickAt({"Multipliers", "Multiplier 1", "Buy"});
    EXPECT_EQ(save_.GetInt(keys::Gems), 1550);
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), 2.0f);
    const auto bought = device::ParseTimeStamp(save_.GetString(keys::MultiplierStartTime));
    ASSERT_TRUE(bought);
    EXPECT_TRUE(shop->MultiplierLockGO->activeSelf());
    EXPECT_EQ(shop->MultiplierTextTimer->text, "2:59:59");

    // Back in London the HUD applies it: every station pays twice as much.
    ClickAt({"MultiplierWindow", "Panel", "OK"});
    Click("BackButton");
    ASSERT_EQ(Engine::Get().ActiveSceneIndex(), UiManager::CitySceneIndex(1));
    Frames(2);
    EXPECT_FLOAT_EQ(run.OveralProfitBonus, 4.0f);
    EXPECT_TRUE(About(StationIncome(), plainIncome, 2))
        << StationIncome().ToString() << " after " << plainIncome.ToString();
    GameCanvas* hud = GameCanvas::instance.Get();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->shopMultiplier.MultiplierGlow->activeInHierarchy());

    // The game is closed for four hours: the next visit finds the multiplier over.
    clock_.Advance(4h);
    Engine::Get().LoadScene(UiManager::CitySceneIndex(1));
    Frames(2);
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), 0.0f);
    EXPECT_FLOAT_EQ(run.OveralProfitBonus, 2.0f);
    EXPECT_TRUE(About(StationIncome(), plainIncome, 1)) << StationIncome().ToString();
    EXPECT_EQ(save_.GetInt(keys::Gems), 1550) << "no gem came back or went twice";
}

}  // namespace
}  // namespace quill
