/** @file offline_window_builder.cpp The offline earnings window: a panel with the amount and a doubled
 * collect. */
#include "scenes/offline_window_builder.h"

#include "economy/offline_reward.h"
#include "economy/scripts_initializator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scenes/localized_label.h"
#include "scenes/menu_widgets.h"

namespace quill::scenes {

OfflineReward& BuildOfflineWindow(engine::Scene& scene) {
    auto& root = scene.CreateObject("OfflineReward");
    root.SetActive(false);  // wakes once every widget is in place
    auto& canvas = root.AddComponent<ui::Canvas>();
    canvas.sortingOrder = 45;
    canvas.SetEnabled(false);
    auto& reward = root.AddComponent<OfflineReward>();
    reward.window = &canvas;

    auto& dim = root.CreateChild("Dim").AddComponent<ui::Image>();
    dim.Stretch();
    dim.color = {10, 14, 24, 160};
    dim.raycastTarget = true;
    auto& panelObject = root.CreateChild("Panel");
    auto& panel = panelObject.AddComponent<ui::Image>();
    panel.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 360.0f});
    panel.color = {246, 247, 250, 255};
    panel.cornerRadius = 28.0f;
    panel.shadowOffset = 6.0f;
    AddTermLabel(panelObject, "Title", "OfflineTitle", {0.5f, 1.0f}, {0.0f, -48.0f}, {400.0f, 50.0f}, 32.0f,
                 {33, 41, 58, 255}, true);
    AddTermLabel(panelObject, "Text", "OfflineText", {0.5f, 1.0f}, {0.0f, -104.0f}, {400.0f, 50.0f}, 20.0f,
                 {90, 100, 120, 255});
    auto& amount = AddLabel(panelObject, "Amount", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 60.0f}, 44.0f,
                            {46, 125, 60, 255}, true);
    reward.SubRewardText = &amount;

    auto& collect = AddTermButton(panelObject, "CollectButton", "OfflineCollect", {0.5f, 0.0f}, {0.0f, 70.0f},
                                  {260.0f, 70.0f}, {59, 170, 92, 255});
    if (ui::Text* caption = CaptionOf(collect)) caption->Place({0.5f, 0.5f}, {18.0f, 0.0f}, {190.0f, 56.0f});
    auto& icon = collect.gameObject().CreateChild("VideoIcon").AddComponent<ui::Image>();
    icon.Place({0.0f, 0.5f}, {36.0f, 0.0f}, {34.0f, 34.0f});
    icon.art = "icon_video";
    icon.color = {255, 255, 255, 255};
    icon.raycastTarget = false;
    collect.AddListener(&reward, [](OfflineReward& r) { r.Collect(); });
    reward.SubRewardBut = &collect.gameObject();

    root.AddComponent<ScriptsInitializator>().offlineReward = &reward;
    root.SetActive(true);
    return reward;
}

}  // namespace quill::scenes
