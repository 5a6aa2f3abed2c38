/** @file hud_text.h Writes a HUD text widget from game code without the game code knowing the widget. */
#pragma once

#include <string>

namespace quill::ui {
class Text;
}

namespace quill::scenes {

/** Sets the widget's text; a null widget (headless scenes without a canvas) is left alone. */
void SetHudText(ui::Text* widget, const std::string& text);
/** Shows or hides the widget's parent object (a badge around the text). */
void SetHudShown(ui::Text* widget, bool shown);

}  // namespace quill::scenes
