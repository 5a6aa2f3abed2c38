/** @file hud_bench.cpp Speed of the city HUD: its coin-event refresh with a huge balance, and a full city's
 * frame with the HUD. */
#include <benchmark/benchmark.h>

#include <string>

#include "city/game_canvas.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/store/save_store.h"
#include "scenes/city_scene.h"
#include "scenes/scene_table.h"

namespace {

using namespace quill;

/** City 0 as the game opens it, with five full lines and the given speed level. */
void OpenFullCity(store::MemoryStore& save, int speedLevel) {
    engine::Engine::Get().Reset();
    store::SetActive(&save);
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    save.SetInt(keys::City(0, keys::CityField::Tracks), 5);
    save.SetInt(keys::City(0, keys::CityField::Speed), speedLevel);
    save.SetInt(keys::City(0, keys::CityField::IncomeMultiplier), 12);
    for (int t = 0; t < 5; ++t) {
        save.SetInt(keys::Line(0, t, keys::LineField::TrainsCount), 5);
        save.SetInt(keys::Line(0, t, keys::LineField::StationsCount), 5);
    }
    scenes::RegisterGameScenes();
    engine::Engine::Get().LoadScene(scenes::CitySceneIndex(0));
    engine::Engine::Get().Step(1.0f / 60.0f);
}

void Close() {
    engine::Engine::Get().Reset();
    store::SetActive(nullptr);
}

/** The coin-event listener of the HUD: counter, experience bar, three price buttons, gems. */
void BM_UpdateCoins150Digits(benchmark::State& state) {
    store::MemoryStore save;
    OpenFullCity(save, 1);
    save.SetString(keys::Money, "7" + std::string(149, '3'));
    GameCanvas& hud = *GameCanvas::instance.Get();
    for (auto _ : state) {
        hud.UpdateCoins();
        benchmark::DoNotOptimize(hud.MoneyText);
    }
    state.SetItemsProcessed(state.iterations());
    Close();
}
BENCHMARK(BM_UpdateCoins150Digits);

/** One frame of the city scene as built for play: five full lines, the HUD, speed level 23. */
void BM_CityFrameWithHud(benchmark::State& state) {
    store::MemoryStore save;
    OpenFullCity(save, 23);
    for (auto _ : state) engine::Engine::Get().Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
    Close();
}
BENCHMARK(BM_CityFrameWithHud);

}  // namespace
