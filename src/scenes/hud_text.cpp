/** @file hud_text.cpp Writing HUD texts. */
#include "scenes/hud_text.h"

namespace quill::scenes {

// The widget library joins in a moment; until then only the component's own copy is kept.
void SetHudText(ui::Text* /*widget*/, const std::string& /*text*/) {}

}  // namespace quill::scenes
