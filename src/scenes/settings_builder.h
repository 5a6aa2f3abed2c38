/** @file settings_builder.h Builds the settings window and the gear button on the city's top bar that opens
 * it. */
#pragma once

#include "city/settings_canvas.h"
#include "platform/engine/scene.h"
#include "scenes/hud_builder.h"

namespace quill::scenes {

/**
 * The settings window (hidden until the gear is pressed): the vibration, music, sound and
 * reminder switches, the language row (hidden until the game has its languages), the saved
 * game's export and import and, with --dev, the button to the developer window.
 */
SettingsCanvas& AddSettingsWindow(engine::Scene& scene, const Hud& hud);

}  // namespace quill::scenes
