/** @file hud_builder.h Builds the city HUD: counters and level bar on top, the city upgrades at the bottom,
 * the level-up window and the rate prompt. */
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/city_data.h"

namespace quill {
class GameCanvas;
}

namespace quill::scenes {

/** The HUD's parts that other builders add to. */
struct Hud {
    engine::GameObject* canvas = nullptr;
    /** A row under the top bar where buttons (map, shop, video, shortcuts) go, left to right. */
    engine::GameObject* buttonRow = nullptr;
    GameCanvas* gameCanvas = nullptr;
    /** The canvas's portrait column, where every part of the HUD goes (see AddPortraitColumn). */
    engine::GameObject* column = nullptr;
    /** With --dev only: the stack of developer buttons at the right edge; null otherwise. */
    engine::GameObject* devButtons = nullptr;
};

/**
 * The HUD in canvas units of the 540 × 960 portrait layout: the top bar (cash, gems), the button
 * row under it, the level strip (caption, experience bar or level-up button, overall profit
 * badge), the hints, and the bottom bar with the fare price, speed and tracks upgrades. The level-up
 * window and the rate prompt sit on their own canvas above the line window.
 */
Hud BuildHud(engine::Scene& scene, const CityData& city);

/** A developer button on top of the stack of `hud.devButtons` (which must exist: --dev only). */
ui::Button& AddDeveloperButton(const Hud& hud, const std::string& name, const std::string& caption);

/** A rounded HUD button with an icon and/or a caption, appended to a row (`index` from the left). */
ui::Button& AddHudButton(engine::GameObject& row, int index, const std::string& caption,
                         const std::string& icon);

}  // namespace quill::scenes
