/** @file dev_shortcuts.h The buttons for trying the game by hand: extra cash, any city at once. */
#pragma once

#include "platform/engine/game_object.h"
#include "scenes/hud_builder.h"

namespace quill {
class UiManager;
}

namespace quill::scenes {

/** On the HUD's button row: "+Cash" pays ten times the price of line 0's next train. */
void AddLineDeveloperButtons(Hud& hud);

/** On the map: a row of buttons "1" to "12" that enter any city, opened or not. */
void AddMapTestCities(engine::GameObject& canvas, UiManager& wallet);

/**
 * In the shop, for trying the scene flow: opens the first city by its build index (the last city
 * played is left as it was, unlike a city chosen on the map).
 */
void AddShopTestButtons(engine::GameObject& canvas, UiManager& wallet);

}  // namespace quill::scenes
