/** @file localized_label.h Labels whose text is a term of the localized-text table. */
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/l10n/localized_text.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/menu_widgets.h"

namespace quill::scenes {

/** Binds an existing text (a button caption) to a term. */
l10n::LocalizedText& Localize(ui::Text& text, const std::string& term, l10n::Params params = {});

/** A label (as AddLabel makes it) showing a term. */
l10n::LocalizedText& AddTermLabel(engine::GameObject& parent, const std::string& name,
                                  const std::string& term, const LabelOptions& options);

/** A menu button (as AddMenuButton makes it) whose caption is a term. */
ui::Button& AddTermButton(engine::GameObject& parent, const std::string& name, const std::string& term,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color color);

}  // namespace quill::scenes
