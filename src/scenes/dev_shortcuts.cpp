/** @file dev_shortcuts.cpp The buttons for trying the game by hand. */
#include "scenes/dev_shortcuts.h"

#include <string>

#include "core/dev_mode.h"
#include "core/game_rules.h"
#include "core/save_keys.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/store/save_store.h"
#include "scenes/city_scene.h"
#include "scenes/menu_widgets.h"
#include "scenes/palette.h"

namespace quill::scenes {

void AddLineDeveloperButtons(Hud& hud) {
    if (!hud.devButtons) return;  // developer shortcuts only with --dev
    // Cash for trying purchases by hand (the tracks upgrade builds the lines now).
    ui::Button& addCash = AddDeveloperButton(hud, "DevAddCashButton", "+Cash");
    addCash.AddListener(&addCash, [](ui::Button&) {
        if (UiManager* wallet = UiManager::instance.Get())
            wallet->AddCoinFunc(UiManager::GetMultipliedMoney(CostsData::MetrosUpgPrice(0), 10), false);
    });
}

void AddMapTestCities(engine::GameObject& canvas, UiManager& wallet) {
    if (!dev::Enabled()) return;  // developer shortcuts only with --dev
    auto& test = canvas.CreateChild("TestCities");
    // Above the gem train's banner along the bottom.
    AddLabel(test, "Label", "Test: enter any city",
             {.anchor = {0.5f, 0.0f},
              .position = {0.0f, 290.0f},
              .size = {440.0f, 32.0f},
              .fontSize = 20.0f,
              .color = palette::Slate});
    // Two rows of six.
    for (int w = 0; w < rules::kCities; ++w) {
        const float x = -225.0f + 90.0f * static_cast<float>(w % 6);
        const float y = 230.0f - 66.0f * static_cast<float>(w / 6);
        auto& button = AddMenuButton(test, "Test " + std::to_string(w), std::to_string(w + 1), {0.5f, 0.0f},
                                     {x, y}, {76.0f, 54.0f}, palette::DeveloperViolet);
        button.AddListener(&wallet, [w](UiManager& m) { m.LoadWorld(CitySceneIndex(w)); });
    }
}

void AddShopTestButtons(engine::GameObject& canvas, UiManager& wallet) {
    if (!dev::Enabled()) return;  // developer shortcuts only with --dev
    auto& city0 = AddMenuButton(canvas, "TestCity0", "Test: open " + UiManager::cities[0], {0.5f, 0.0f},
                                {0.0f, 80.0f}, {360.0f, 56.0f}, palette::DeveloperViolet);
    city0.AddListener(&wallet, [](UiManager& m) { m.ChangeScene(CitySceneIndex(0)); });
}

}  // namespace quill::scenes
