/** @file window_widgets.h The parts of a window over the city: the dim behind it, its panel, its close
 * button. */
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace quill::scenes {

/** A full-screen dim "Dim" that takes every tap, so nothing under the window can be pressed. */
ui::Image& AddWindowDim(engine::GameObject& window, engine::Color color);

/** The window's rounded panel "Panel", `centre` from the middle of the screen; taps on it stop there. */
ui::Image& AddWindowPanel(engine::GameObject& window, engine::Vec2 centre, engine::Vec2 size,
                          engine::Color color, float corner, float shadowOffset);

/** A round close button with a cross "Icon", its centre `centre` from the panel's top right corner. */
ui::Button& AddCloseButton(engine::GameObject& panel, const std::string& name, engine::Vec2 centre,
                           float diameter, engine::Color disc, float crossSize, engine::Color cross);

}  // namespace quill::scenes
