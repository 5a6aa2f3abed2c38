/** @file line_window_builder.h Builds the line window of a city. */
#pragma once

#include <array>
#include <vector>

#include "lines/line_info_canvas.h"
#include "lines/line_tap_opener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace quill::scenes {

/** What the line window's builder made, for the scene and for tests. */
struct LineWindow {
    LineInfoCanvas* canvas = nullptr;
    LineTapOpener* opener = nullptr;
};

/**
 * The window on its own canvas above the HUD: a dimmed city that closes it when tapped, and a
 * rounded panel over the bottom half with one page per line. `lines` are the city's line objects
 * in line order (each with its Trail).
 */
LineWindow BuildLineWindow(engine::Scene& scene, const std::vector<engine::GameObject*>& lines);

}  // namespace quill::scenes
