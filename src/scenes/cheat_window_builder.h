/** @file cheat_window_builder.h Builds the developer window of a city, reached from the settings window
 * (--dev only). */
#pragma once

#include "economy/cheat_window.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace quill::scenes {

/**
 * With --dev: the CheatWindow (its panel is drawn by the developer overlay of the window) and a
 * "Developer" button on `panel` at `top` (canvas units from the panel's top) that opens it.
 * Without --dev nothing is built, so there is no way to open it. Returns the window, or null.
 */
CheatWindow* AddCheatWindow(engine::Scene& scene, engine::GameObject& panel, float top);

}  // namespace quill::scenes
