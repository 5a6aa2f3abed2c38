/** @file city_navigation.cpp The city's buttons to the world map and the gem shop. */
#include "scenes/city_navigation.h"

#include <string>

#include "city/sounds_manager.h"
#include "economy/ui_manager.h"
#include "scenes/localized_label.h"
#include "scenes/menu_widgets.h"

namespace quill::scenes {

// Adds the map and shop buttons to the first two slots of the HUD's row and binds their presses to
// the scene's UiManager. Both the UiManager and the row must exist beforehand, or no buttons are
// added. The SoundsManager is ensured first, so the scene gets it either way.
void AddCityNavigation(engine::Scene& scene, const Hud& hud) {
    if (!scene.FindComponent<SoundsManager>())
        scene.CreateObject("SoundsManager").AddComponent<SoundsManager>();
    UiManager* wallet = scene.FindComponent<UiManager>();
    if (!wallet || !hud.buttonRow) return;
    auto& map = AddHudButton(*hud.buttonRow, 0, "", "");
    // The button starts with an empty caption, and Localize receives the term "HudMap" for it
    // instead of fixed text.
    if (ui::Text* caption = CaptionOf(map)) Localize(*caption, "HudMap");
    map.gameObject().name = "MapButton";
    map.AddListener(wallet, [](UiManager& m) { m.GoToWorldMap(); });
    auto& shop = AddHudButton(*hud.buttonRow, 1, "", "");
    if (ui::Text* caption = CaptionOf(shop)) Localize(*caption, "HudShop");
    shop.gameObject().name = "ShopButton";
    shop.AddListener(wallet, [](UiManager& m) { m.ChangeScene(UiManager::ShopSceneName); });
}

}  // namespace quill::scenes
