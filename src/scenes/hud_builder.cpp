/** @file hud_builder.cpp Building the city HUD. */
#include "scenes/hud_builder.h"

#include "city/game_canvas.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scenes/menu_widgets.h"

namespace quill::scenes {

ui::Button& AddHudButton(engine::GameObject& row, int index, const std::string& caption,
                         const std::string& icon) {
    auto& o = row.CreateChild("Button " + caption);
    auto& image = o.AddComponent<ui::Image>();
    // Five fit across the 540-unit row.
    image.Place({0.0f, 0.5f}, {12.0f + 104.0f * static_cast<float>(index), 0.0f}, {96.0f, 56.0f});
    image.pivot = {0.0f, 0.5f};
    image.color = {255, 255, 255, 255};
    image.cornerRadius = 16.0f;
    image.shadowOffset = 3.0f;
    auto& button = o.AddComponent<ui::Button>();
    if (!icon.empty()) {
        auto& iconObject = o.CreateChild("Icon");
        auto& iconImage = iconObject.AddComponent<ui::Image>();
        iconImage.Place({0.0f, 0.5f}, {8.0f, 0.0f}, {36.0f, 36.0f});
        iconImage.pivot = {0.0f, 0.5f};
        iconImage.art = icon;
        iconImage.color = {60, 66, 80, 255};
        iconImage.raycastTarget = false;
    }
    auto& label = AddLabel(o, "Caption", caption, {1.0f, 0.5f}, {-6.0f, 0.0f},
                           {icon.empty() ? 84.0f : 52.0f, 40.0f}, 17.0f, {50, 56, 70, 255}, true);
    label.pivot = {1.0f, 0.5f};
    label.shrinkToFit = true;
    return button;
}

Hud BuildHud(engine::Scene& scene, const CityData& /*city*/) {
    Hud hud;
    auto& canvasObject = scene.CreateObject("GameCanvas");
    canvasObject.AddComponent<ui::Canvas>();
    auto& gameCanvas = canvasObject.AddComponent<GameCanvas>();
    hud.canvas = &canvasObject;

    // The top bar: the cash counter in a rounded pill.
    auto& bar = canvasObject.CreateChild("TopBar");
    auto& barImage = bar.AddComponent<ui::Image>();
    barImage.anchorMin = {0.0f, 1.0f};
    barImage.anchorMax = {1.0f, 1.0f};
    barImage.pivot = {0.5f, 1.0f};
    barImage.anchoredPosition = {0.0f, 0.0f};
    barImage.sizeDelta = {0.0f, 96.0f};
    barImage.color = {33, 41, 58, 255};
    barImage.raycastTarget = true;

    auto& cash = bar.CreateChild("Cash");
    auto& pill = cash.AddComponent<ui::Image>();
    pill.Place({0.5f, 0.5f}, {-60.0f, -4.0f}, {290.0f, 60.0f});
    pill.color = {59, 66, 82, 255};  // opaque: a lighter shade of the bar
    pill.cornerRadius = 30.0f;
    pill.raycastTarget = false;
    auto& icon = cash.CreateChild("Icon");
    auto& iconImage = icon.AddComponent<ui::Image>();
    iconImage.Place({0.0f, 0.5f}, {10.0f, 0.0f}, {44.0f, 44.0f});
    iconImage.pivot = {0.0f, 0.5f};
    iconImage.art = "icon_cash";
    iconImage.color = {120, 210, 120, 255};
    iconImage.cornerRadius = 22.0f;
    iconImage.raycastTarget = false;
    auto& money = AddLabel(cash, "MoneyText", "", {0.5f, 0.5f}, {22.0f, 0.0f}, {180.0f, 50.0f}, 34.0f,
                           {255, 255, 255, 255}, true);
    money.shrinkToFit = true;
    gameCanvas.MoneyText = &money;

    auto& gems = bar.CreateChild("Gems");
    auto& gemPill = gems.AddComponent<ui::Image>();
    gemPill.Place({1.0f, 0.5f}, {-16.0f, -4.0f}, {150.0f, 60.0f});
    gemPill.pivot = {1.0f, 0.5f};
    gemPill.color = {59, 66, 82, 255};
    gemPill.cornerRadius = 30.0f;
    gemPill.raycastTarget = false;
    auto& gemIcon = gems.CreateChild("Icon").AddComponent<ui::Image>();
    gemIcon.Place({0.0f, 0.5f}, {10.0f, 0.0f}, {40.0f, 40.0f});
    gemIcon.pivot = {0.0f, 0.5f};
    gemIcon.art = "icon_gem";
    gemIcon.color = {150, 130, 255, 255};
    gemIcon.raycastTarget = false;
    auto& gemCount = AddLabel(gems, "GemsText", "", {0.5f, 0.5f}, {22.0f, 0.0f}, {90.0f, 44.0f}, 28.0f,
                              {255, 255, 255, 255}, true);
    gemCount.shrinkToFit = true;
    gameCanvas.GemsText = &gemCount;

    // The overall profit badge, under the cash counter, shown while a profit factor applies.
    auto& badge = canvasObject.CreateChild("OverallProfitBadge");
    auto& badgeImage = badge.AddComponent<ui::Image>();
    badgeImage.Place({0.5f, 1.0f}, {-60.0f, -98.0f}, {96.0f, 26.0f});
    badgeImage.color = {244, 164, 34, 255};
    badgeImage.cornerRadius = 14.0f;
    badgeImage.raycastTarget = false;
    auto& profit = AddLabel(badge, "OverallProfitText", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {88.0f, 26.0f}, 18.0f,
                            {255, 255, 255, 255}, true);
    profit.shrinkToFit = true;
    gameCanvas.OverallProfitText = &profit;

    auto& row = canvasObject.CreateChild("ButtonRow");
    auto& rowWidget = row.AddComponent<ui::Widget>();
    rowWidget.anchorMin = {0.0f, 1.0f};
    rowWidget.anchorMax = {1.0f, 1.0f};
    rowWidget.pivot = {0.5f, 1.0f};
    rowWidget.anchoredPosition = {0.0f, -128.0f};
    rowWidget.sizeDelta = {0.0f, 60.0f};
    hud.buttonRow = &row;
    return hud;
}

}  // namespace quill::scenes
