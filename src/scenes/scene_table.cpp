/** @file scene_table.cpp The scene table. */
#include "scenes/scene_table.h"

#include "economy/ui_manager.h"
#include "platform/engine/engine.h"
#include "scenes/city_scene.h"

namespace quill::scenes {

std::string CitySceneName(int w) { return UiManager::cities.at(static_cast<size_t>(w)); }

void RegisterGameScenes() {
    auto& engine = engine::Engine::Get();
    for (int w = 0; w < 12; ++w)
        engine.RegisterScene(CitySceneIndex(w), CitySceneName(w), [w](engine::Scene& s) { BuildCityScene(s, w); });
}

}  // namespace quill::scenes
