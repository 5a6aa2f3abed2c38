/** @file bonus_scenario_test.cpp A city session with taps, a golden train caught, each bonus taken and the
 * video boost; and a long run at top speed where every pass pays exactly once. */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "city/game_canvas.h"
#include "city/missions_canvas.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "core/scene_flow.h"
#include "economy/ui_manager.h"
#include "lines/line_info_canvas.h"
#include "lines/station.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/bigint/big_int.h"
#include "platform/device/random.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/engine/trigger_area.h"
#include "platform/store/save_store.h"
#include "platform/ui/interface_input.h"
#include "scenes/scene_table.h"
#include "support/fresh_game.h"
#include "support/mission_point_recorder.h"

namespace quill {
namespace {

using engine::Engine;

constexpr float kBonusFrame = 1.0f / 60.0f;

class BonusScenarioTest : public test::FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        UseAds(ads_);
        device::Random::Seed(7);
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        ui::InstallInterfaceInput();
        scenes::RegisterGameScenes();
    }
    void OpenCity() {
        Engine::Get().LoadScene(scene_flow::CitySceneIndex(0));
        Step(4);
        // Counts what every feature reports, in place of the city's missions window.
        recorder_ = &Engine::Get().CreateObject("Mission points").AddComponent<test::MissionPointRecorder>();
    }
    static void Step(int frames = 1, float dt = kBonusFrame) {
        for (int i = 0; i < frames; ++i) Engine::Get().Step(dt);
    }
    static void TapWorld(engine::Vec3 world) {
        const engine::Vec2 at = engine::Camera::main->WorldToScreenPoint(world);
        engine::Input::pointerEvents = {{engine::PointerEvent::Kind::Down, at},
                                        {engine::PointerEvent::Kind::Up, at}};
        Step();
        engine::Input::EndFrame();
    }
    static GameCanvas& Hud() { return *GameCanvas::instance.Get(); }
    static TrailsManager& Lines() { return *TrailsManager::instance.Get(); }
    float Points(MissionType type) const {
        return recorder_ ? recorder_->reported[static_cast<size_t>(type)] : 0.0f;
    }
    test::MissionPointRecorder* recorder_ = nullptr;
    BigInt Balance() const { return BigInt::ParseOrZero(save_.GetString(keys::Money, "0")); }
    void FillCity(int tracks, int speedLevel) {
        save_.SetInt(keys::City(0, keys::CityField::Tracks), tracks);
        save_.SetInt(keys::City(0, keys::CityField::Speed), speedLevel);
        for (int t = 0; t < 5; ++t) {
            save_.SetInt(keys::Line(0, t, keys::LineField::TrainsCount), 5);
            save_.SetInt(keys::Line(0, t, keys::LineField::StationsCount), 5);
        }
    }

    ads::ScriptedAds ads_;
};

TEST_F(BonusScenarioTest, TapsAGoldenTrainEachBonusAndTheVideoBoost) {
    OpenCity();
    LineInfoCanvas* lineWindow = Engine::Get().activeScene()->FindComponent<LineInfoCanvas>();
    ASSERT_NE(lineWindow, nullptr);
    Trail& line = *Lines().trailsCs[0];

    // A tap on a train triples its line's speed and opens no page.
    TapWorld(line.TrainsTr[0]->position());
    EXPECT_GT(line.tapSpeed, 2.9f);
    EXPECT_FALSE(lineWindow->IsShown());
    EXPECT_EQ(Points(MissionType::Tap), 1.0f);
    Step();
    const float boosted = line.curSpeed;
    Step(static_cast<int>(4.1f / kBonusFrame));
    EXPECT_NEAR(line.curSpeed * 3.0f, boosted, 0.02f) << "back to normal after four seconds";

    // The golden train comes; a tap on it opens its window, never the line's page.
    int frames = 0;
    while (!Lines().goldTrain->activeSelf() && frames++ < 60 * 20) Step();
    ASSERT_TRUE(Lines().goldTrain->activeSelf());
    Step(30);
    TapWorld(Lines().goldTrain->position());
    ASSERT_TRUE(Hud().goldenTrain.GoldenMetroWindow->activeSelf());
    EXPECT_FALSE(lineWindow->IsShown());
    const BigInt before = Balance();
    Hud().GetGoldenTrainReward();
    EXPECT_FALSE(Lines().goldTrain->activeSelf()) << "gone for the rest of its lap";
    EXPECT_FALSE(Hud().goldenTrain.GoldenMetroWindow->activeSelf());
    EXPECT_GT(Balance(), before);
    EXPECT_EQ(Points(MissionType::CatchGoldenTrain), 1.0f);

    // Each bonus kind in turn.
    for (int kind : {1, 2, 0}) {
        SCOPED_TRACE(kind);
        while (run.BonusTimer > 0.0f || line.tapSpeed > 1.0f) Step();
        device::Random::ScriptInts({kind});
        Hud().bonuses.OfferBonusNow();
        ASSERT_EQ(Hud().bonuses.OfferShown(), kind);
        Hud().ShowBonusWindow();
        Step();
        if (kind == 0) {
            // Every press boosts every shown line, even on empty map.
            const float taps = Points(MissionType::Tap);
            // Near the left edge half way down: no line, indicator or widget there.
            TapWorld(engine::Camera::main->ViewportToWorldPoint({0.03f, 0.5f}));
            EXPECT_EQ(Points(MissionType::Tap), taps + 1.0f) << "one line built";
            EXPECT_GT(line.tapSpeed, 2.9f);
        } else {
            const float factor = kind == 1 ? 4.0f : 10.0f;
            EXPECT_NEAR(line.curSpeed,
                        factor * run.SpeedMultiplaier * line.RemoteSpeedMult *
                            std::clamp(line.tapSpeed, 1.0f, 100.0f),
                        1e-3f);
        }
    }
    EXPECT_EQ(Points(MissionType::Boost), 3.0f);

    // The video boost doubles the station income and survives leaving the city.
    const MoneyValue plain = line.GetStationIncome();
    Hud().Add5MinsToRvMultiplaier();
    Step(3);
    EXPECT_EQ(line.GetStationIncome().value, plain.value * 2);
    Step(60 * 10);
    const float left = Hud().videoBoost.IncomeBonusRvTime;
    Engine::Get().LoadScene("Map");
    Step(60);
    Engine::Get().LoadScene(scene_flow::CitySceneIndex(0));
    Step();
    EXPECT_NEAR(Hud().videoBoost.IncomeBonusRvTime, left, 0.1f);
    EXPECT_FLOAT_EQ(run.IncomeBonusRvMultiplaier, 2.0f);
}

/**
 * Five full lines at the top speed level with frenzy and a tap boost kept up by taps (each one
 * decaying as it does in play), frames of every length up to a full second: each station's
 * payments equal the passes its trains made, by the distance each train travelled, and the wallet
 * holds exactly passes × income more than it did, so nothing is lost between a station and the
 * balance.
 */
TEST_F(BonusScenarioTest, EveryPassPaysExactlyOnceOverALongRunAtAnySpeedAndFrameTime) {
    FillCity(5, 23);
    OpenCity();
    struct Start {
        double lead;
        std::array<int64_t, 5> paid;
    };
    std::array<Start, 5> start{};
    std::array<MoneyValue, 5> income{};
    const BigInt balanceBefore = Balance();
    auto stationOf = [](Trail& t, int j) {
        return t.Stations[static_cast<size_t>(j)]->GetComponent<Station>();
    };
    for (int t = 0; t < 5; ++t) {
        Trail& line = *Lines().trailsCs[t];
        ASSERT_TRUE(line.gameObject().activeSelf());
        start[t].lead = line.CurPosition;
        for (int j = 0; j < 5; ++j) start[t].paid[j] = stationOf(line, j)->payments;
        income[static_cast<size_t>(t)] = line.GetStationIncome();
    }
    run.SpeedBonus = 10.0f;
    run.BonusTimer = 1e9f;  // frenzy for the whole run
    const float frames[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.25f, 1.0f, 0.003f, 0.5f, 1.0f / 144.0f};
    double seconds = 0.0;
    float topSpeed = 0.0f;
    for (int f = 0; seconds < 600.0; ++f) {
        const float dt = frames[f % std::size(frames)];
        if (f % 40 == 0) Lines().BoostAllTrains();  // the player keeps tapping
        Step(1, dt);
        seconds += dt;
        for (Trail* line : Lines().trailsCs) topSpeed = std::max(topSpeed, line->curSpeed);
    }
    EXPECT_NEAR(topSpeed, 360.0f * Lines().trailsCs[0]->RemoteSpeedMult, 1.0f) << "12 × 10 × 3";

    int64_t total = 0;
    BigInt expectedBalance = balanceBefore;
    for (int t = 0; t < 5; ++t) {
        Trail& line = *Lines().trailsCs[t];
        const MoneyValue paid = income[static_cast<size_t>(t)];
        ASSERT_EQ(line.GetStationIncome(), paid) << "speed and taps change no income";
        const double length = line.Path.Length();
        for (int j = 0; j < 5; ++j) {
            Station& station = *stationOf(line, j);
            const auto* area = station.gameObject().GetComponent<engine::TriggerArea>();
            const double exitAt = area->pathDistance() + area->radius +
                                  line.TrainsTr[0]->GetComponent<engine::TriggerArea>()->radius;
            int64_t passes = 0;
            for (int i = 0; i < 5; ++i) {
                const double offset = static_cast<double>(line.PathDist * -0.2f * static_cast<float>(i));
                const double from = start[t].lead + offset, to = line.CurPosition + offset;
                passes += static_cast<int64_t>(std::floor((to - exitAt) / length) -
                                               std::floor((from - exitAt) / length));
            }
            EXPECT_EQ(station.payments - start[t].paid[j], passes) << "line " << t << " station " << j;
            total += passes;
            expectedBalance.AddScaledWide(passes * paid.value, paid.rank);
        }
    }
    EXPECT_GT(total, 100000);
    EXPECT_EQ(Balance().ToString(), expectedBalance.ToString()) << "every pass reached the wallet";
}

}  // namespace
}  // namespace quill
