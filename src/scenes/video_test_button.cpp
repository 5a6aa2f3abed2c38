/** @file video_test_button.cpp A HUD button that asks for a rewarded video worth a few gems. */
#include "scenes/video_test_button.h"

#include "core/dev_mode.h"
#include "core/feature_hub.h"
#include "economy/ui_manager.h"
#include "platform/engine/engine.h"
#include "scenes/localized_label.h"
#include "scenes/menu_widgets.h"
#include "services/ads_manager.h"

namespace quill::scenes {

void AddVideoTestButton(Hud& hud) {
    auto& engine = engine::Engine::Get();
    // Straight into the persistent scene: it outlives this city, and a later city finds it there.
    if (!AdsManager::instance && !engine.persistentScene().FindComponent<AdsManager>())
        engine.persistentScene().CreateObject("AdsManager").AddComponent<AdsManager>();

    // The button itself is a developer shortcut: the city's own video offers replace it.
    if (!hud.devButtons) return;
    ui::Button& button = AddDeveloperButton(hud, "DevVideoButton", "");
    if (ui::Text* caption = CaptionOf(button)) Localize(*caption, "HudVideo");
    button.AddListener(&button, [](ui::Button&) {
        UiManager* wallet = UiManager::instance.Get();
        if (!wallet) return;
        hub::ShowRewardedAd(BoundReward(wallet, [](UiManager& w) { w.AddGemsFunc(kVideoTestGems); }), "");
    });
}

}  // namespace quill::scenes
