/** @file city_frame_bench.cpp Speed of one headless frame of a full city: five lines of five trains and five
 * stations, paying into the wallet. */
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "city/game_canvas.h"
#include "economy/ui_manager.h"
#include "lines/station.h"
#include "lines/trail.h"
#include "lines/train.h"
#include "platform/engine/engine.h"
#include "platform/engine/trigger_area.h"
#include "platform/engine/visuals.h"
#include "platform/store/save_store.h"

namespace {

using namespace quill;

/** One line as a city scene holds it: hidden while assembled, then shown. */
Trail& BuildLine(int32_t trailInd, path::ClosedPath shape) {
    auto& engine = engine::Engine::Get();
    engine::GameObject& root = engine.CreateObject("Line " + std::to_string(trailInd));
    root.SetActive(false);
    Trail& trail = root.AddComponent<Trail>();
    trail.TrailInd = trailInd;
    trail.Path = std::move(shape);
    for (int i = 0; i < Trail::kSlots; ++i) {
        engine::GameObject& o = root.CreateChild("Train " + std::to_string(i));
        o.tag = Station::TrainTag(trailInd);
        o.AddComponent<engine::TriggerArea>().radius = 0.05f;
        Train& train = o.AddComponent<Train>();
        engine::GameObject& shadow = o.CreateChild("Shadow");
        for (int k = 0; k < 3; ++k) shadow.CreateChild("Layer");
        train.ShadowParent = &shadow;
        trail.TrainsTr[i] = &o;
    }
    const double length = trail.Path.Length();
    const double fractions[] = {0.07, 0.26, 0.49, 0.71, 0.93};
    for (int i = 0; i < Trail::kSlots; ++i) {
        const double at = fractions[i] * length;
        engine::GameObject& o = root.CreateChild("Station " + std::to_string(i));
        o.SetPosition(trail.Path.PointAtDistance(at));
        auto& area = o.AddComponent<engine::TriggerArea>();
        area.radius = 0.05f;
        area.reportsExits = true;
        area.BindToPath(&trail.Path, at);
        Station& station = o.AddComponent<Station>();
        station.trail = &trail;
        engine::GameObject& money = o.CreateChild("Money");
        station.TrailMoneyTr = &money;
        for (int k = 0; k < 2; ++k) {
            engine::GameObject& pop = money.CreateChild("PopUp");
            pop.SetActive(false);
            station.MoneyAnimations.push_back(&pop.AddComponent<engine::Animation>());
            station.MoneyTexts.push_back(&pop.AddComponent<engine::WorldText>());
        }
        trail.Stations[i] = &o;
    }
    root.SetActive(true);
    return trail;
}

path::ClosedPath Square(float x, float y, float side) {
    return path::ClosedPath({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

/** range(0): train speed in path units a second (1: a new city; 12: top speed level; 360: with bonus and tap). */
void BM_CityFrame(benchmark::State& state) {
    store::MemoryStore save;
    engine::Engine::Get().Reset();
    store::SetActive(&save);
    for (int t = 0; t < 5; ++t) {
        save.SetInt("World-0,Trail-" + std::to_string(t) + ",TrainsCount", 5);
        save.SetInt("World-0,Trail-" + std::to_string(t) + ",StationsCount", 5);
    }
    save.SetInt("World-2,Opened", 1);
    engine::Engine::Get().CreateObject("Wallet").AddComponent<UiManager>();
    UiManager::IncomeMultiplaier = 3.0f;
    UiManager::IncomeBonusRvMultiplaier = -1.0f;
    GameCanvas::OveralProfitBonus = 1.0f;
    std::vector<Trail*> lines;
    for (int t = 0; t < 5; ++t) lines.push_back(&BuildLine(t, Square(0.2f * t, 0.3f * t, 1.0f + 0.1f * t)));
    const int speed = static_cast<int>(state.range(0));
    UiManager::SpeedMultiplaier = speed >= 12 ? 12.0f : static_cast<float>(speed);
    GameCanvas::SpeedBonus = speed >= 120 ? 10.0f : 0.0f;
    for (Trail* line : lines) line->tapSpeed = speed >= 360 ? 3.0f : 0.0f;

    for (auto _ : state) engine::Engine::Get().Step(1.0f / 60.0f);

    int64_t payments = 0;
    for (Trail* line : lines)
        for (engine::GameObject* s : line->Stations) payments += s->GetComponent<Station>()->payments;
    state.counters["payments/frame"] =
        benchmark::Counter(static_cast<double>(payments) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
    engine::Engine::Get().Reset();
    store::SetActive(nullptr);
    UiManager::SpeedMultiplaier = 0.0f;
    UiManager::IncomeMultiplaier = 0.0f;
    GameCanvas::SpeedBonus = 0.0f;
}
BENCHMARK(BM_CityFrame)->Arg(1)->Arg(12)->Arg(360);

}  // namespace
