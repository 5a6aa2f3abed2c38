/** @file hud_text.cpp Writing HUD texts. */
#include "scenes/hud_text.h"

#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

namespace quill::scenes {

void SetHudText(ui::Text* widget, const std::string& text) {
    if (widget) widget->text = text;
}

// A widget with no parent is ignored like a null one. Whatever else sits under the parent is shown
// or hidden along with the text.
void SetHudShown(ui::Text* widget, bool shown) {
    if (widget && widget->gameObject().parent()) widget->gameObject().parent()->SetActive(shown);
}

}  // namespace quill::scenes
