/** @file scene_table.cpp The scene table. */
#include "scenes/scene_table.h"

#include <string>

#include "city/localizer.h"
#include "core/game_rules.h"
#include "economy/ui_manager.h"
#include "platform/engine/engine.h"
#include "scenes/boot_scene.h"
#include "scenes/city_scene.h"
#include "scenes/map_scene.h"
#include "scenes/shop_scene.h"

namespace quill::scenes {

namespace {

/**
 * Every scene starts with its Localizer, so the language is set before the first label wakes.
 * The boot screen leaves the first run's choice to the first scene after it, when the remote
 * language switches of this run are in the save.
 */
engine::SceneBuilder WithLocalizer(engine::SceneBuilder build, bool chooseOnFirstRun = true) {
    return [build = std::move(build), chooseOnFirstRun](engine::Scene& scene) {
        scene.CreateObject("Localizer").AddComponent<Localizer>().chooseOnFirstRun = chooseOnFirstRun;
        build(scene);
    };
}

}  // namespace

std::string CitySceneName(int w) { return UiManager::cities.at(static_cast<size_t>(w)); }

void RegisterGameScenes() {
    auto& engine = engine::Engine::Get();
    engine.RegisterScene(kBootSceneIndex, kBootSceneName, WithLocalizer(BuildBootScene, false));
    for (int w = 0; w < rules::kCities; ++w)
        engine.RegisterScene(CitySceneIndex(w), CitySceneName(w),
                             WithLocalizer([w](engine::Scene& s) { BuildCityScene(s, w); }));
    // The map and the shop are opened by name; 14 and 15 are simply the first free indices
    // after the cities (index 1 stays unused).
    engine.RegisterScene(kMapSceneIndex, std::string(UiManager::MapSceneName), WithLocalizer(BuildMapScene));
    engine.RegisterScene(kShopSceneIndex, std::string(UiManager::ShopSceneName),
                         WithLocalizer(BuildShopScene));
}

}  // namespace quill::scenes
