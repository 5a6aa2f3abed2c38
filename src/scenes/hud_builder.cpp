/** @file hud_builder.cpp Building the city HUD. */
#include "scenes/hud_builder.h"

#include "city/game_canvas.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scenes/menu_widgets.h"
#include "scenes/palette.h"

namespace quill::scenes {

ui::Button& AddHudButton(engine::GameObject& row, int index, const std::string& caption,
                         const std::string& icon) {
    auto& o = row.CreateChild("Button " + caption);
    auto& image = o.AddComponent<ui::Image>();
    // Five fit across the 540-unit row.
    image.Place({0.0f, 0.5f}, {12.0f + 104.0f * static_cast<float>(index), 0.0f}, {96.0f, 56.0f});
    image.color = palette::White;
    image.cornerRadius = 16.0f;
    image.shadowOffset = 3.0f;
    auto& button = o.AddComponent<ui::Button>();
    if (!icon.empty()) AddLeadingIcon(o, icon, 8.0f, 36.0f, palette::SoftInk);
    auto& label = AddLabel(o, "Caption", caption, {1.0f, 0.5f}, {-6.0f, 0.0f},
                           {icon.empty() ? 84.0f : 52.0f, 40.0f}, 17.0f, palette::ButtonInk, true);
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
    PlaceAcross(barImage, 1.0f, 0.0f, 0.0f, 96.0f);
    barImage.color = palette::TopBar;
    barImage.raycastTarget = true;

    ui::Image& cash =
        AddPill(bar, "Cash", {0.5f, 0.5f}, {-60.0f, -4.0f}, {290.0f, 60.0f}, palette::TopBarPill, 30.0f);
    AddLeadingIcon(cash.gameObject(), "icon_cash", 10.0f, 44.0f, palette::CashIcon).cornerRadius = 22.0f;
    gameCanvas.MoneyText = &AddLabel(cash.gameObject(), "MoneyText", "", {0.5f, 0.5f}, {22.0f, 0.0f},
                                     {180.0f, 50.0f}, 34.0f, palette::White, true);

    ui::Image& gems =
        AddPill(bar, "Gems", {1.0f, 0.5f}, {-16.0f, -4.0f}, {150.0f, 60.0f}, palette::TopBarPill, 30.0f);
    AddLeadingIcon(gems.gameObject(), "icon_gem", 10.0f, 40.0f, palette::GemIcon);
    gameCanvas.GemsText = &AddLabel(gems.gameObject(), "GemsText", "", {0.5f, 0.5f}, {22.0f, 0.0f},
                                    {90.0f, 44.0f}, 28.0f, palette::White, true);

    // The overall profit badge, under the cash counter, shown while a profit factor applies.
    ui::Image& badge = AddPill(canvasObject, "OverallProfitBadge", {0.5f, 1.0f}, {-60.0f, -98.0f},
                               {96.0f, 26.0f}, palette::Amber, 14.0f);
    gameCanvas.OverallProfitText = &AddLabel(badge.gameObject(), "OverallProfitText", "", {0.5f, 0.5f},
                                             {0.0f, 0.0f}, {88.0f, 26.0f}, 18.0f, palette::White, true);

    auto& row = canvasObject.CreateChild("ButtonRow");
    auto& rowWidget = row.AddComponent<ui::Widget>();
    PlaceAcross(rowWidget, 1.0f, -128.0f, 0.0f, 60.0f);
    hud.buttonRow = &row;
    return hud;
}

}  // namespace quill::scenes
