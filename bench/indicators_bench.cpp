/** @file indicators_bench.cpp Speed of the per-frame indicator refresh of a city's five lines with a
 * 150-digit balance. */
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "core/run_state.h"
#include "economy/ui_manager.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/engine/engine.h"
#include "platform/store/save_store.h"
#include "scenes/city_data.h"
#include "scenes/city_scene.h"

namespace {

using namespace quill;

enum Lines : int { NotFull = 0, Full = 1 };

/**
 * range(0): NotFull (two trains, three stations: two prices and two balance comparisons a line) or
 * Full (five and five, prestige 4: the medal only). City 0 as the game builds it, all five tracks.
 */
void BM_UpdateNotifications(benchmark::State& state) {
    store::MemoryStore save;
    auto& engine = engine::Engine::Get();
    engine.Reset();
    store::SetActive(&save);
    const bool full = state.range(0) == Full;
    save.SetInt("World-0,Tracks", 5);
    for (int t = 0; t < 5; ++t) {
        const std::string line = "World-0,Trail-" + std::to_string(t) + ",";
        save.SetInt(line + "TrainsCount", full ? 5 : 2);
        save.SetInt(line + "StationsCount", full ? 5 : 3);
        save.SetInt(line + "Prestige", 4);
    }
    save.SetString("Money", "9" + std::string(149, '7'));

    std::string error;
    const std::optional<scenes::CityData> data = scenes::LoadCityData(0, error);
    const scenes::CityData city = data ? *data : scenes::FallbackCity(0);
    engine.RegisterScene(scenes::CitySceneIndex(0), "New York City",
                         [city](engine::Scene& s) { scenes::BuildCityScene(s, city); });
    engine.LoadScene(scenes::CitySceneIndex(0));
    engine.Step(1.0f / 60.0f);
    TrailsManager* manager = TrailsManager::instance.Get();
    if (!manager) {
        state.SkipWithError("the city has no lines manager");
        return;
    }

    for (auto _ : state) {
        manager->UpdateNotifications();
        benchmark::ClobberMemory();
    }

    int shown = 0;
    for (Trail* line : manager->trailsCs)
        for (engine::GameObject* n : line->Notifications) shown += n->activeSelf() ? 1 : 0;
    state.counters["indicators"] = shown;
    state.SetItemsProcessed(state.iterations() * 5);
    engine.Reset();
    store::SetActive(nullptr);
    run.SpeedMultiplaier = 0.0f;
    run.IncomeMultiplaier = 0.0f;
}
BENCHMARK(BM_UpdateNotifications)->Arg(NotFull)->Arg(Full);

}  // namespace
