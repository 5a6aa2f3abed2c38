/** @file offline_window_builder.cpp The offline earnings window: a panel with the amount and a doubled
 * collect. */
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

// Builds the window on an inactive root, hands OfflineReward the widgets it works with, and
// activates the root as the last step. A new widget that the component needs must be wired before
// that activation.
OfflineReward& BuildOfflineWindow(engine::Scene& scene) {
    auto& root = scene.CreateObject("OfflineReward");
    root.SetActive(false);  // wakes once every widget is in place
    auto& canvas = root.AddComponent<ui::Canvas>();
    canvas.sortingOrder = 45;
    // The canvas is switched off separately from its object: the root becomes active below and its
    // components can wake, yet the window stays out of sight until the canvas is enabled.
    canvas.SetEnabled(false);
    auto& reward = root.AddComponent<OfflineReward>();
    reward.window = &canvas;

    AddWindowDim(root, palette::OfflineDim);
    GameObject& panelObject =
        AddWindowPanel(root, {0.0f, 0.0f}, {460.0f, 360.0f}, palette::WindowPanel, 28.0f, 6.0f).gameObject();
    AddTermLabel(panelObject, "Title", "OfflineTitle", {0.5f, 1.0f}, {0.0f, -48.0f}, {400.0f, 50.0f}, 32.0f,
                 palette::Ink, true);
    AddTermLabel(panelObject, "Text", "OfflineText", {0.5f, 1.0f}, {0.0f, -104.0f}, {400.0f, 50.0f}, 20.0f,
                 palette::Slate);
    // Empty at first; OfflineReward receives the text through SubRewardText.
    auto& amount = AddLabel(panelObject, "Amount", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 60.0f}, 44.0f,
                            palette::EarningsGreen, true);
    reward.SubRewardText = &amount;

    auto& collect = AddTermButton(panelObject, "CollectButton", "OfflineCollect", {0.5f, 0.0f}, {0.0f, 70.0f},
                                  {260.0f, 70.0f}, palette::ConfirmGreen);
    // The caption moves 18 units right of the centre to make room for the video icon.
    PlaceCaption(collect, {18.0f, 0.0f}, {190.0f, 56.0f});
    // With the pivot on its left edge the icon starts 36 units into the button and ends at 70.
    AddIcon(collect.gameObject(), "VideoIcon", "icon_video", {0.0f, 0.5f}, {36.0f, 0.0f}, 34.0f,
            palette::White)
        .pivot = {0.0f, 0.5f};
    collect.AddListener(&reward, [](OfflineReward& r) { r.Collect(); });
    reward.SubRewardBut = &collect.gameObject();

    // The initializer gets its pointer while the root is still inactive, so the link is in place
    // when it wakes.
    root.AddComponent<ScriptsInitializator>().offlineReward = &reward;
    root.SetActive(true);
    return reward;
}

}  // namespace quill::scenes
