/** @file shop_scene.cpp Building the gem shop scene. */
#include "scenes/shop_scene.h"

#include "city/sounds_manager.h"
#include "core/dev_mode.h"
#include "economy/ui_manager.h"
#include "scenes/city_scene.h"
#include "scenes/map_scene.h"
#include "scenes/menu_widgets.h"

namespace quill::scenes {

void BuildShopScene(engine::Scene& scene) {
    // Cash packs are priced in the money of the city the player came from.
    auto& wallet = scene.CreateObject("UiManager").AddComponent<UiManager>();
    wallet.sceneWorldInd = LastCityPlayed();
    scene.CreateObject("SoundsManager").AddComponent<SoundsManager>();

    auto& canvas = AddScreenCanvas(scene, "ShopCanvas", {236, 228, 246, 255});
    AddLabel(canvas, "Title", "Gem Shop", {0.5f, 1.0f}, {0.0f, -130.0f}, {440.0f, 64.0f}, 44.0f,
             {33, 41, 58, 255}, true);
    auto& back = AddMenuButton(canvas, "BackButton", "Back", {0.0f, 1.0f}, {68.0f, -48.0f}, {112.0f, 52.0f},
                               {90, 100, 120, 255});
    back.AddListener(&wallet, [](UiManager& m) { m.GoToPrevScene(); });
    AddWalletCounters(canvas);

    // For testing the scene flow: opens the first city by its build index (the last city
    // played is left as it was, unlike a city chosen on the map).
    if (!dev::Enabled()) return;
    auto& city0 = AddMenuButton(canvas, "TestCity0", "Test: open New York City", {0.5f, 0.0f}, {0.0f, 80.0f},
                                {360.0f, 56.0f}, {155, 79, 200, 255});
    city0.AddListener(&wallet, [](UiManager& m) { m.ChangeScene(CitySceneIndex(0)); });
}

}  // namespace quill::scenes
