/** @file touch_builder.h Builds the map's touch input of a city: the touch handler, the tap marker, the
 * golden train's catch. */
#pragma once

#include "lines/touch_manager.h"
#include "lines/trails_manager.h"
#include "platform/engine/scene.h"

namespace quill {
class LineTapOpener;
}

namespace quill::scenes {

/**
 * The touch handler with its tap marker, ahead of the line opener for the presses both could
 * answer, and the golden train's touch action (it opens the HUD's golden train window).
 */
TouchManager& AddTouchInput(engine::Scene& scene, TrailsManager& lines, LineTapOpener* opener);

}  // namespace quill::scenes
