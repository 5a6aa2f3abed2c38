/** @file map_scene.cpp Building the world map scene. */
#include "scenes/map_scene.h"

#include <string>

#include "city/sounds_manager.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/store/save_store.h"
#include "scenes/city_scene.h"
#include "scenes/menu_widgets.h"

namespace quill::scenes {

int LastCityPlayed() { return UiManager::PrevSceneIndex() - CitySceneIndex(0); }

void BuildMapScene(engine::Scene& scene) {
    // The wallet keeps the last city as the current one, so prices and other-city income stay
    // those of the city the player came from.
    auto& wallet = scene.CreateObject("UiManager").AddComponent<UiManager>();
    wallet.sceneWorldInd = LastCityPlayed();
    scene.CreateObject("SoundsManager").AddComponent<SoundsManager>();

    auto& canvas = AddScreenCanvas(scene, "MapCanvas", {214, 226, 236, 255});
    AddLabel(canvas, "Title", "World Map", {0.5f, 1.0f}, {0.0f, -130.0f}, {440.0f, 64.0f}, 44.0f,
             {33, 41, 58, 255}, true);
    auto& back = AddMenuButton(canvas, "BackButton", "Back", {0.0f, 1.0f}, {68.0f, -48.0f}, {112.0f, 52.0f},
                               {90, 100, 120, 255});
    back.AddListener(&wallet, [](UiManager& m) { m.GoToPrevScene(); });
    AddWalletCounters(canvas);

    // One button per opened city, two columns.
    auto& cities = canvas.CreateChild("Cities");
    auto& save = store::Active();
    int shown = 0;
    for (int w = 0; w < keys::kCities; ++w) {
        // The first city is always open (the wallet marks it so only once the scene stands).
        if (w != 0 && save.GetInt(keys::CityRef(w, keys::CityField::Opened), 0) != 1) continue;
        const float x = shown % 2 == 0 ? -120.0f : 120.0f;
        const float y = 240.0f - 76.0f * static_cast<float>(shown / 2);
        auto& button =
            AddMenuButton(cities, "City " + std::to_string(w), UiManager::cities[static_cast<size_t>(w)],
                          {0.5f, 0.5f}, {x, y}, {220.0f, 60.0f}, {46, 125, 215, 255});
        button.AddListener(&wallet, [w](UiManager& m) { m.LoadWorld(CitySceneIndex(w)); });
        ++shown;
    }

    // For testing: enter any city, opened or not.
    auto& test = canvas.CreateChild("TestCities");
    AddLabel(test, "Label", "Test: enter any city", {0.5f, 0.0f}, {0.0f, 190.0f}, {440.0f, 32.0f}, 20.0f,
             {90, 100, 120, 255});
    for (int w = 0; w < keys::kCities; ++w) {
        const float x = -225.0f + 90.0f * static_cast<float>(w % 6);
        const float y = 130.0f - 66.0f * static_cast<float>(w / 6);
        auto& button = AddMenuButton(test, "Test " + std::to_string(w), std::to_string(w + 1), {0.5f, 0.0f},
                                     {x, y}, {76.0f, 54.0f}, {155, 79, 200, 255});
        button.AddListener(&wallet, [w](UiManager& m) { m.LoadWorld(CitySceneIndex(w)); });
    }
}

}  // namespace quill::scenes
