/** @file hud_builder.h Builds the city HUD: the cash counter on top. */
#pragma once

#include "platform/engine/scene.h"
#include "scenes/city_data.h"

namespace quill::scenes {

void BuildHud(engine::Scene& scene, const CityData& city);

}  // namespace quill::scenes
