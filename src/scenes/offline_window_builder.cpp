/** @file offline_window_builder.cpp The offline earnings window: a panel whose one button collects
 * twice the earnings. */
#include "scenes/offline_window_builder.h"

#include "economy/offline_reward.h"
#include "economy/scripts_initializator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scenes/localized_label.h"
#include "scenes/menu_widgets.h"
#include "scenes/window_widgets.h"

namespace quill::scenes {

using engine::GameObject;

// Wires the whole window while the root is inactive, so OfflineReward and ScriptsInitializator
// wake with their pointers set.
OfflineReward& BuildOfflineWindow(engine::Scene& scene) {
    auto& root = scene.CreateObject("OfflineReward");
    root.SetActive(false);  // wakes once every widget is in place
    auto& canvas = root.AddComponent<ui::Canvas>();
    // Above the missions window at 40, below a notice at 1000.
    canvas.sortingOrder = 45;
    // The object becomes active at the end, but its canvas stays disabled. The components can thus
    // run while the window is hidden, and `window` is the handle for showing it.
    canvas.SetEnabled(false);
    auto& reward = root.AddComponent<OfflineReward>();
    reward.window = &canvas;

    AddWindowDim(root, palette::OfflineDim);
    GameObject& panelObject =
        AddWindowPanel(root, {0.0f, 0.0f}, {460.0f, 320.0f}, palette::WindowPanel, 28.0f, 6.0f).gameObject();
    AddTermLabel(panelObject, "Title", "OfflineTitle",
                 {.anchor = {0.5f, 1.0f},
                  .position = {0.0f, -48.0f},
                  .size = {400.0f, 50.0f},
                  .fontSize = 32.0f,
                  .color = palette::Ink,
                  .bold = true});
    AddTermLabel(panelObject, "Text", "OfflineText",
                 {.anchor = {0.5f, 1.0f},
                  .position = {0.0f, -104.0f},
                  .size = {400.0f, 50.0f},
                  .fontSize = 20.0f,
                  .color = palette::Slate});

    // One press collects: the button's caption is the doubled amount it pays.
    auto& collect = AddMenuButton(panelObject, "CollectButton", "", {0.5f, 0.0f}, {0.0f, 96.0f},
                                  {300.0f, 96.0f}, palette::ConfirmGreen);
    // The caption covers -68 to 128 from the button's centre. The icon starts 34 units from the
    // left edge of the 300 wide button and is 48 wide, so it ends at -68, where the caption
    // begins.
    ui::Text* amount = PlaceCaption(collect, {30.0f, 0.0f}, {196.0f, 80.0f});
    // Raises the 38.4 that AddMenuButton derives from the height of 96.
    amount->fontSize = 44.0f;
    amount->wrap = false;
    amount->shrinkToFit = true;  // "999.99hh" fits as well as "600"
    AddIcon(collect.gameObject(), "CashIcon", "icon_cash", {0.0f, 0.5f}, {34.0f, 0.0f}, 48.0f, palette::White)
        .pivot = {0.0f, 0.5f};
    collect.AddListener(&reward, [](OfflineReward& r) { r.RewardRv(); });
    reward.SubRewardText = amount;
    reward.SubRewardBut = &collect.gameObject();

    // Has to come before the activation below, so that the initializer already knows the reward
    // when it wakes.
    root.AddComponent<ScriptsInitializator>().offlineReward = &reward;
    root.SetActive(true);
    return reward;
}

}  // namespace quill::scenes
