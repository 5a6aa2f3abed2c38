/** @file hud_builder.h Builds the city HUD: the cash counter on top and the row of buttons below it. */
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/city_data.h"

namespace quill::scenes {

/** The HUD's parts that other builders add to. */
struct Hud {
    engine::GameObject* canvas = nullptr;
    /** A row under the top bar where buttons (map, shop, tests) go, left to right. */
    engine::GameObject* buttonRow = nullptr;
};

Hud BuildHud(engine::Scene& scene, const CityData& city);

/** A rounded HUD button with an icon and/or a caption, appended to a row (`index` from the left). */
ui::Button& AddHudButton(engine::GameObject& row, int index, const std::string& caption,
                         const std::string& icon);

}  // namespace quill::scenes
