/** @file bonus_widgets_builder.h Builds the HUD's golden train window, bonus offers and badges, video boost
 * and gem-shop glow. */
#pragma once

#include "platform/engine/scene.h"
#include "scenes/hud_builder.h"

namespace quill::scenes {

/**
 * Adds the widgets of the golden train window (on a canvas of its own above the HUD), the three
 * bonus offers and their countdown badges, the video income boost and the gem-shop multiplier's
 * glow to the HUD, and binds them to its GameCanvas. With --dev, developer buttons on the HUD's
 * row offer a bonus at once and start a gem-shop multiplier.
 */
void BuildBonusWidgets(engine::Scene& scene, const Hud& hud);

}  // namespace quill::scenes
