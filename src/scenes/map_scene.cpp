/** @file map_scene.cpp Building the world map scene. */
#include "scenes/map_scene.h"

#include <string>

#include "city/sounds_manager.h"
#include "core/game_rules.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/store/save_store.h"
#include "scenes/city_scene.h"
#include "scenes/dev_shortcuts.h"
#include "scenes/menu_widgets.h"
#include "scenes/palette.h"

namespace quill::scenes {

int LastCityPlayed() { return UiManager::PrevSceneIndex() - CitySceneIndex(0); }

void BuildMapScene(engine::Scene& scene) {
    const MenuScreen screen = BuildMenuScreen(scene, "MapCanvas", palette::MapBackground, "World Map");
    UiManager& wallet = *screen.wallet;

    // One button per opened city, two columns.
    auto& cities = screen.canvas->CreateChild("Cities");
    auto& save = store::Active();
    int shown = 0;
    for (int w = 0; w < rules::kCities; ++w) {
        // The first city is always open (the wallet marks it so only once the scene stands).
        if (w != 0 && save.GetInt(keys::CityRef(w, keys::CityField::Opened), 0) != 1) continue;
        const float x = shown % 2 == 0 ? -120.0f : 120.0f;
        const float y = 240.0f - 76.0f * static_cast<float>(shown / 2);
        auto& button =
            AddMenuButton(cities, "City " + std::to_string(w), UiManager::cities[static_cast<size_t>(w)],
                          {0.5f, 0.5f}, {x, y}, {220.0f, 60.0f}, palette::ActionBlue);
        button.AddListener(&wallet, [w](UiManager& m) { m.LoadWorld(CitySceneIndex(w)); });
        ++shown;
    }

    AddMapTestCities(*screen.canvas, wallet);
}

}  // namespace quill::scenes
