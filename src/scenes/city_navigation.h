/** @file city_navigation.h The city's buttons to the world map and the gem shop. */
#pragma once

#include "platform/engine/scene.h"
#include "scenes/hud_builder.h"

namespace quill::scenes {

/** Adds the map and shop buttons to the HUD's button row, and the scene's sounds if it has none. */
void AddCityNavigation(engine::Scene& scene, const Hud& hud);

}  // namespace quill::scenes
