/** @file missions_builder.h Builds the missions window, its HUD button and badge. */
#pragma once

#include "platform/engine/scene.h"
#include "scenes/hud_builder.h"

namespace quill {
class MissionsCanvas;
}

namespace quill::scenes {

/** The missions window of a city, and the HUD's missions button with its badge. */
MissionsCanvas& BuildMissions(engine::Scene& scene, const Hud& hud);

/** The missions component alone, without a window: progress reported in this scene still counts. */
MissionsCanvas& AddMissionsCounter(engine::Scene& scene);

}  // namespace quill::scenes
