/** @file line_scenario_test.cpp A first session with a line: earn, fill it, prestige it for free. */
#include <gtest/gtest.h>

#include <string>

#include "city/game_canvas.h"
#include "core/dev_mode.h"
#include "core/save_keys.h"
#include "economy/button_setup.h"
#include "economy/ui_manager.h"
#include "lines/buildings.h"
#include "lines/line_info_canvas.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/analytics/memory_analytics_sink.h"
#include "platform/bigint/big_int.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/interface_input.h"
#include "platform/ui/text.h"
#include "scenes/city_scene.h"
#include "scenes/line_window_builder.h"
#include "scenes/scene_table.h"
#include "services/ads_manager.h"
#include "support/fresh_game.h"

namespace quill {
namespace {

using engine::Engine;
using engine::GameObject;

constexpr float kScenarioFrame = 1.0f / 60.0f;

class LineScenarioTest : public test::FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        UseAds(ads_);
        dev::SetEnabled(true);  // the scenario fills the line with the developer cash button
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        ui::InstallInterfaceInput();
        scenes::RegisterGameScenes();
        Engine::Get().LoadScene(scenes::CitySceneIndex(0));
        Step();
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Get().Step(kScenarioFrame);
    }

    /** Lets the trains run until the balance covers the amount; the seconds it took (or the limit). */
    float EarnUntil(MoneyValue amount, float limitSeconds = 300.0f) {
        float seconds = 0.0f;
        while (UiManager::IsMoreThenMoney(amount) && seconds < limitSeconds) {
            Step();
            seconds += kScenarioFrame;
        }
        return seconds;
    }

    /** A quick tap (press and release in one frame) at a world point, through the real input path. */
    static void TapWorld(engine::Vec3 world) {
        const engine::Vec2 at = engine::Camera::main->WorldToScreenPoint(world);
        engine::Input::pointerEvents = {{engine::PointerEvent::Kind::Down, at},
                                        {engine::PointerEvent::Kind::Up, at}};
        Step();
        engine::Input::EndFrame();
    }

    static int ShownIndicator(const Trail& line) {
        for (int k = 0; k < Trail::kSlots; ++k)
            if (line.Notifications[static_cast<size_t>(k)]->activeSelf()) return k;
        return -1;
    }

    int Line0(keys::LineField field, int def) const { return save_.GetInt(keys::Line(0, 0, field), def); }

    ads::ScriptedAds ads_;
    analytics::MemoryAnalyticsSink sink_;
    analytics::ScopedActiveSink activeSink_{sink_};
};

TEST_F(LineScenarioTest, EarnFillAndPrestigeTheFirstLine) {
    engine::Scene& scene = *Engine::Get().activeScene();
    LineInfoCanvas* window = scene.FindComponent<LineInfoCanvas>();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(TrailsManager::instance.Get(), nullptr);
    Trail& line = *TrailsManager::instance->trailsCs[0];
    LineUpgradeWindow& page = window->lineUpgradeWindow[0];
    EXPECT_FALSE(window->IsShown());

    // The trains earn the first train's price by themselves.
    const MoneyValue firstTrain{1, 0};
    EXPECT_LT(EarnUntil(firstTrain), 300.0f);
    const MoneyValue incomeBefore = line.GetStationIncome();
    EXPECT_EQ(incomeBefore, (MoneyValue{2, 0})) << "fare 1, overall profit bonus 2, first line";

    // The line's indicator says a purchase is affordable; tapping it opens the line's page.
    Step();
    const int indicator = ShownIndicator(line);
    EXPECT_GE(indicator, 1);
    TapWorld(line.Notifications[static_cast<size_t>(indicator)]->position());
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(window->CurWindow, 0);
    EXPECT_EQ(page.MetrosCount->text, "1/5");

    ASSERT_TRUE(page.MetrosUpgradeBut->Button->Click());
    EXPECT_EQ(Line0(keys::LineField::TrainsCount, 1), 2);
    EXPECT_EQ(page.MetrosCount->text, "2/5");
    EXPECT_TRUE(line.TrainsTr[1]->activeSelf());

    EXPECT_LT(EarnUntil(MoneyValue{2, 0}), 300.0f);  // the second station
    ASSERT_TRUE(page.StationsUpgradeBut->Button->Click());
    EXPECT_EQ(Line0(keys::LineField::StationsCount, 1), 2);
    EXPECT_EQ(page.StationsCount->text, "2/5");
    EXPECT_TRUE(line.Stations[1]->activeSelf());

    // Fill the line with the developer cash button, pressing whatever the page allows.
    GameObject* cashButton = scene.Find("DevAddCashButton");
    ASSERT_NE(cashButton, nullptr);
    for (int press = 0; press < 200 && window->IsShown(); ++press) {
        ui::Button& train = *page.MetrosUpgradeBut->Button.Get();
        ui::Button& station = *page.StationsUpgradeBut->Button.Get();
        if (!train.Click() && !station.Click()) {
            ASSERT_TRUE(cashButton->GetComponent<ui::Button>()->Click());
            Step();  // the coin event re-prices the open page
        }
        ASSERT_GE(save_.ReadNumber(keys::Money, "0").Sign(), 0);
    }
    EXPECT_EQ(Line0(keys::LineField::TrainsCount, 1), 5);
    EXPECT_EQ(Line0(keys::LineField::StationsCount, 1), 5);
    EXPECT_FALSE(window->IsShown()) << "a full line closes the window";
    Step();
    EXPECT_EQ(ShownIndicator(line), 3) << "the next medal: a prestige is waiting";

    // The first prestige of the game costs no gems.
    window->ShowWindow(0);
    Step();
    EXPECT_TRUE(page.PrestigeUpgContainer->activeSelf());
    EXPECT_EQ(page.PrestigeUpgBut->PriceText->text, "0");  // the price text, with its gem icon
    ASSERT_TRUE(page.PrestigeUpgBut->Button->Click());
    Step();

    EXPECT_EQ(Line0(keys::LineField::Prestige, 0), 1);
    EXPECT_EQ(Line0(keys::LineField::TrainsCount, 1), 1);
    EXPECT_EQ(Line0(keys::LineField::StationsCount, 1), 1);
    EXPECT_EQ(save_.GetInt(keys::FirstPrestige, 0), 1);
    EXPECT_EQ(save_.GetInt(keys::Gems, 0), 0);
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::OverallProfit, 1.0f), 1.02f);
    // Eight purchases and a prestige: nine building points, one building raised.
    EXPECT_EQ(save_.GetInt(keys::City(0, keys::CityField::BuildinsPoint), 0), 9);
    EXPECT_EQ(save_.GetInt(keys::Building(0, 0), 0), 1);
    EXPECT_FALSE(window->IsShown());
    for (int i = 1; i < Trail::kSlots; ++i) {
        EXPECT_FALSE(line.TrainsTr[static_cast<size_t>(i)]->activeSelf()) << i;
        EXPECT_FALSE(line.Stations[static_cast<size_t>(i)]->activeSelf()) << i;
    }
    const int after = ShownIndicator(line);
    // After the prestige a second train and a second station cost 4 each (1.944 raised by the
    // profit of 1.02, rounded up, doubled once).
    const int affordable = save_.ReadNumber(keys::Money, "0") >= BigInt(4) ? 2 : 0;
    EXPECT_EQ(after, affordable) << "back to counting affordable purchases";

    // Twice the line factor, and the overall profit bonus 2.04 steps the whole-number factor to 3.
    EXPECT_EQ(line.PrestigeMultiplaier, 2);
    EXPECT_FLOAT_EQ(run.OveralProfitBonus, 2.04f);
    EXPECT_EQ(line.GetStationIncome(), (MoneyValue{6, 0}));
    bool sawEvent = false;
    for (const auto& e : sink_.Events()) sawEvent |= e.name == "prestige_unlocked_1";
    EXPECT_TRUE(sawEvent);

    // The line keeps earning at the new rate.
    BigInt before = save_.ReadNumber(keys::Money, "0");
    Step(600);
    BigInt earned = save_.ReadNumber(keys::Money, "0");
    earned -= before;
    EXPECT_GT(earned.Sign(), 0);
}

}  // namespace
}  // namespace quill
