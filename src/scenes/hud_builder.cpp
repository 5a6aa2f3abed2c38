/** @file hud_builder.cpp Building the city HUD. */
#include "scenes/hud_builder.h"

#include "city/game_canvas.h"

namespace quill::scenes {

void BuildHud(engine::Scene& scene, const CityData& /*city*/) {
    auto& hud = scene.CreateObject("GameCanvas");
    hud.AddComponent<GameCanvas>();
}

}  // namespace quill::scenes
