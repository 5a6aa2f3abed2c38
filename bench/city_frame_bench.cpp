/** @file city_frame_bench.cpp Speed of one headless frame of a full city: five lines of five trains and five
 * stations, paying into the wallet. */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "city/game_canvas.h"
#include "core/run_state.h"
#include "core/scene_flow.h"
#include "economy/ui_manager.h"
#include "lines/station.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/engine/engine.h"
#include "platform/store/save_store.h"
#include "scenes/line_builder.h"
#include "scenes/scene_table.h"

namespace {

using namespace quill;

/** One line built as the city scenes build theirs, on a square loop. */
Trail& BuildLine(int32_t trailInd, float x, float y, float side) {
    scenes::LineData data;
    data.color = {200, 60, 60, 255};
    data.points = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    data.stations = {0.07f, 0.26f, 0.49f, 0.71f, 0.93f};
    engine::GameObject& root = engine::Engine::Get().CreateObject("Trails " + std::to_string(trailInd));
    root.SetActive(false);
    Trail& trail = scenes::BuildLine(root, trailInd, data);
    root.SetActive(true);
    return trail;
}

/** range(0): train speed in path units a second (1: a new city; 12: top speed level; 360: with bonus and
 * tap). With commit, the saved game commits at the end of every frame, as in the game. */
void RunCityFrame(benchmark::State& state, bool commit) {
    store::MemoryStore save;
    engine::Engine::Get().Reset();
    store::SetActive(&save);
    for (int t = 0; t < 5; ++t) {
        save.SetInt("World-0,Trail-" + std::to_string(t) + ",TrainsCount", 5);
        save.SetInt("World-0,Trail-" + std::to_string(t) + ",StationsCount", 5);
    }
    save.SetInt("World-2,Opened", 1);
    engine::Engine::Get().CreateObject("Wallet").AddComponent<UiManager>();
    run.IncomeMultiplaier = 3.0f;
    run.IncomeBonusRvMultiplaier = -1.0f;
    run.OveralProfitBonus = 1.0f;
    std::vector<Trail*> lines;
    for (int t = 0; t < 5; ++t) lines.push_back(&BuildLine(t, 0.2f * t, 0.3f * t, 1.0f + 0.1f * t));
    const int speed = static_cast<int>(state.range(0));
    run.SpeedMultiplaier = speed >= 12 ? 12.0f : static_cast<float>(speed);
    run.SpeedBonus = speed >= 120 ? 10.0f : 0.0f;
    for (Trail* line : lines) line->tapSpeed = speed >= 360 ? 3.0f : 0.0f;

    if (commit) engine::Engine::Get().AddEndOfFrame([&save] { save.Commit(); });

    for (auto _ : state) engine::Engine::Get().Step(1.0f / 60.0f);

    int64_t payments = 0;
    for (Trail* line : lines)
        for (engine::GameObject* s : line->Stations) payments += s->GetComponent<Station>()->payments;
    state.counters["payments/frame"] =
        benchmark::Counter(static_cast<double>(payments) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
    engine::Engine::Get().Reset();
    store::SetActive(nullptr);
    run.SpeedMultiplaier = 0.0f;
    run.IncomeMultiplaier = 0.0f;
    run.SpeedBonus = 0.0f;
}
void BM_CityFrame(benchmark::State& state) { RunCityFrame(state, false); }
BENCHMARK(BM_CityFrame)->Arg(1)->Arg(12)->Arg(360);
void BM_CityFrameWithCommit(benchmark::State& state) { RunCityFrame(state, true); }
BENCHMARK(BM_CityFrameWithCommit)->Arg(360);

}  // namespace

namespace {

/** The whole city scene (HUD with its bonus timers, touch handler, golden train) with five full lines
 * at the top speed level, frenzy running and every line tap-boosted. */
void BM_CitySceneFrenzyAndTaps(benchmark::State& state) {
    store::MemoryStore save;
    engine::Engine::Get().Reset();
    store::SetActive(&save);
    save.SetInt("World-0,Tracks", 5);
    save.SetInt("World-0,Speed", 23);
    for (int t = 0; t < 5; ++t) {
        save.SetInt("World-0,Trail-" + std::to_string(t) + ",TrainsCount", 5);
        save.SetInt("World-0,Trail-" + std::to_string(t) + ",StationsCount", 5);
    }
    scenes::RegisterGameScenes();
    engine::Engine::Get().LoadScene(scene_flow::CitySceneIndex(0));
    engine::Engine::Get().Step(1.0f / 60.0f);
    run.SpeedBonus = 10.0f;
    run.BonusTimer = 1e9f;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0)
            if (TrailsManager* lines = TrailsManager::instance.Get()) lines->BoostAllTrains();
        engine::Engine::Get().Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
    engine::Engine::Get().Reset();
    store::SetActive(nullptr);
    quill::run = RunState{};
}
BENCHMARK(BM_CitySceneFrenzyAndTaps);

}  // namespace
