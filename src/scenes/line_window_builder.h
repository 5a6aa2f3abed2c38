/** @file line_window_builder.h Builds the line window of a city and its developer buttons. */
#pragma once

#include <array>
#include <vector>

#include "lines/line_info_canvas.h"
#include "lines/line_tap_opener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "scenes/hud_builder.h"

namespace quill::scenes {

/** What the line window's builder made, for the scene and for tests. */
struct LineWindow {
    LineInfoCanvas* canvas = nullptr;
    LineTapOpener* opener = nullptr;
};

/**
 * The window on its own canvas above the HUD: a dimmed city that closes it when tapped, and a
 * rounded panel over the bottom half with one page per line. `lines` are the city's line objects
 * in line order (each with its Trail). With a HUD, its developer button is added too.
 */
LineWindow BuildLineWindow(engine::Scene& scene, const std::vector<engine::GameObject*>& lines,
                           Hud* hud = nullptr);

/**
 * The developer button on the HUD's button row, for trying the window by hand: "+Cash" pays ten
 * times the price of line 0's next train. The city scene adds it only with --dev.
 */
void AddLineDeveloperButtons(Hud& hud);

}  // namespace quill::scenes
