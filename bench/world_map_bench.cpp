/** @file world_map_bench.cpp Speed of the world map with all twelve cities open and 300 buildings to drop:
 * building the scene with its first frame, and each later frame of the drops. */
#include <benchmark/benchmark.h>

#include <string>

#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/store/save_store.h"
#include "scenes/map_scene.h"

namespace {

using namespace quill;

constexpr int kBuildingsPerCity = 25;  // 12 × 25 = 300

void PrepareSave(store::MemoryStore& save) {
    save.DeleteAll();
    save.SetInt(keys::Level, 240);
    save.SetInt(keys::PrevScene, 5);
    for (int w = 0; w < keys::kCities; ++w) {
        save.SetInt(keys::City(w, keys::CityField::Opened), 1);
        save.SetInt(keys::City(w, keys::CityField::Tracks), 5);
        save.SetInt(keys::City(w, keys::CityField::BuildinsPoint), 7 * kBuildingsPerCity);
        for (int t = 0; t < 5; ++t) save.SetInt(keys::Line(w, t, keys::LineField::Prestige), 1 + t);
        for (int j = 0; j < kBuildingsPerCity; ++j) save.SetInt(keys::Building(w, j), 1);
    }
}

void Register() {
    scenes::WorldMapLayout layout;
    layout.buildings.fill(kBuildingsPerCity);
    engine::Engine::Get().RegisterScene(scenes::kMapSceneIndex, "Map",
                                        [layout](engine::Scene& s) { scenes::BuildMapSceneWith(s, layout); });
}

/** Loading the map and its first frame (cards, lines, 300 buildings raised, the first drop step). */
void BM_WorldMapFirstFrame(benchmark::State& state) {
    store::MemoryStore save;
    store::SetActive(&save);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Get().Reset();
        PrepareSave(save);
        Register();
        state.ResumeTiming();
        engine::Engine::Get().LoadScene(scenes::kMapSceneIndex);
        engine::Engine::Get().Step(1.0f / 60.0f);
    }
    engine::Engine::Get().Reset();
    store::SetActive(nullptr);
}
BENCHMARK(BM_WorldMapFirstFrame)->Unit(benchmark::kMillisecond);

/** One frame while the buildings drop one after another. */
void BM_WorldMapDropFrame(benchmark::State& state) {
    store::MemoryStore save;
    store::SetActive(&save);
    engine::Engine::Get().Reset();
    PrepareSave(save);
    Register();
    engine::Engine::Get().LoadScene(scenes::kMapSceneIndex);
    engine::Engine::Get().Step(1.0f / 60.0f);
    for (auto _ : state) engine::Engine::Get().Step(1.0f / 60.0f);
    engine::Engine::Get().Reset();
    store::SetActive(nullptr);
}
BENCHMARK(BM_WorldMapDropFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
