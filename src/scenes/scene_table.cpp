/** @file scene_table.cpp The scene table. */
#include "scenes/scene_table.h"

#include <string>

#include "core/game_rules.h"
#include "economy/ui_manager.h"
#include "platform/engine/engine.h"
#include "scenes/boot_scene.h"
#include "scenes/city_scene.h"
#include "scenes/map_scene.h"
#include "scenes/shop_scene.h"

namespace quill::scenes {

std::string CitySceneName(int w) { return UiManager::cities.at(static_cast<size_t>(w)); }

void RegisterGameScenes() {
    auto& engine = engine::Engine::Get();
    engine.RegisterScene(kBootSceneIndex, kBootSceneName, BuildBootScene);
    for (int w = 0; w < rules::kCities; ++w)
        engine.RegisterScene(CitySceneIndex(w), CitySceneName(w),
                             [w](engine::Scene& s) { BuildCityScene(s, w); });
    // The map and the shop are opened by name; 14 and 15 are simply the first free indices
    // after the cities (index 1 stays unused).
    engine.RegisterScene(kMapSceneIndex, std::string(UiManager::MapSceneName), BuildMapScene);
    engine.RegisterScene(kShopSceneIndex, std::string(UiManager::ShopSceneName), BuildShopScene);
}

}  // namespace quill::scenes
