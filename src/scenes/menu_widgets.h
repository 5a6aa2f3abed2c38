/** @file menu_widgets.h The plain widgets of the boot, map and shop screens: a canvas, titles, buttons. */
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quill::scenes {

/** A portrait canvas covering the window, with a full-screen background of one colour. */
engine::GameObject& AddScreenCanvas(engine::Scene& scene, const std::string& name, engine::Color background);

/** A text centred on a point of its parent (anchor in fractions, position in canvas units). */
ui::Text& AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                   engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize,
                   engine::Color color, bool bold = false, ui::TextAlign align = ui::TextAlign::MiddleCenter);

/** A rounded button with a caption, centred on a point of its parent. */
ui::Button& AddMenuButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color color);

/** Cash and gem counters in the top right corner, kept current by the scene's wallet. */
void AddWalletCounters(engine::GameObject& canvas);

/** The caption text of a button made by AddMenuButton. */
ui::Text* CaptionOf(const ui::Button& button);

}  // namespace quill::scenes
