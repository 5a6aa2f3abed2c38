/** @file hud_widgets.h What the city HUD's parts share: showing widgets a HUD may be built without, whole
 * seconds of a countdown. */
#pragma once

#include <cstdint>

namespace quill {
namespace engine {
class GameObject;
}
namespace ui {
class Text;
}

namespace hud_widgets {

/** Shows or hides `o` (nothing when it is null or already so). */
void SetShown(engine::GameObject* o, bool shown);
/** Shows or hides the badge a countdown text stands on (its parent object). */
void SetBadgeShown(ui::Text* timer, bool shown);
/** A countdown's seconds truncated toward zero, 0 for what is not a number. */
int32_t WholeSeconds(float seconds);

}  // namespace hud_widgets
}  // namespace quill
