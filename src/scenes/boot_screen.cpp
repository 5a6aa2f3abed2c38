/** @file boot_screen.cpp The boot's progress indicator. */
#include "scenes/boot_screen.h"

#include <algorithm>
#include <string>

#include "platform/engine/time.h"
#include "platform/l10n/localization.h"

namespace quill {

float BootScreen::Progress() const {
    const RemoteTuningManager* t = tuning.Get();
    if (!t) return 0.0f;
    if (t->BootWaitOver()) return 1.0f;
    const float byTime = t->BootWaitElapsed() / RemoteTuningManager::kBootWaitSeconds;
    const float byAnswers = (t->GaLoaded ? 0.5f : 0.0f) + (t->FbLoaded ? 0.5f : 0.0f);
    return std::clamp(std::max(byTime, byAnswers), 0.0f, 1.0f);
}

void BootScreen::Update() {
    if (ui::Image* fill = progressFill.Get()) fill->fillAmount = Progress();
    if (ui::Text* status = statusText.Get()) {
        // Three dots that come and go, so a slow start still looks alive.
        const int dots = static_cast<int>(engine::Time::unscaledTime * 3.0) % 4;
        status->text = l10n::Translate("BootLoading") + std::string(static_cast<size_t>(dots), '.');
    }
}

}  // namespace quill
