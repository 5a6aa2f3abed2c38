/** @file hud_widgets.cpp Showing the HUD's widgets and reading its countdowns. */
#include "city/hud_widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

namespace quill::hud_widgets {

void SetShown(engine::GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

void SetBadgeShown(ui::Text* timer, bool shown) {
    if (timer) SetShown(timer->gameObject().parent(), shown);
}

int32_t WholeSeconds(float seconds) {
    if (!std::isfinite(seconds)) return 0;
    return static_cast<int32_t>(std::clamp(seconds, -2.0e9f, 2.0e9f));
}

}  // namespace quill::hud_widgets
