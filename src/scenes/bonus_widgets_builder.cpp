/** @file bonus_widgets_builder.cpp Building the HUD's golden train window and timed boosts. */
#include "scenes/bonus_widgets_builder.h"

#include <string>

#include "city/game_canvas.h"
#include "core/dev_mode.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scenes/menu_widgets.h"

namespace quill::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kInk{44, 50, 66, 255};
constexpr Color kGold{236, 184, 40, 255};
constexpr Color kBonusColors[GameCanvas::kBonusKinds] = {
    {46, 125, 215, 255}, {59, 170, 92, 255}, {232, 69, 60, 255}};
constexpr const char* kBonusNames[GameCanvas::kBonusKinds] = {"TAP ALL", "SPEED x4", "FRENZY x10"};

ui::Image& AddPanel(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                    Color color, float corner) {
    auto& image = parent.CreateChild(name).AddComponent<ui::Image>();
    image.Place(anchor, position, size);
    image.color = color;
    image.cornerRadius = corner;
    return image;
}

ui::Image& AddIcon(GameObject& parent, const std::string& art, Vec2 position, float size, Color color) {
    auto& icon = AddPanel(parent, "Icon", {0.5f, 0.5f}, position, {size, size}, color, 0.0f);
    icon.art = art;
    icon.raycastTarget = false;
    return icon;
}

template <class F>
ui::Button& AddButton(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                      Vec2 position, Vec2 size, Color color, GameCanvas& hud, F call) {
    ui::Button& button = AddMenuButton(parent, name, caption, anchor, position, size, color);
    button.AddListener(&hud, call);
    return button;
}

void BuildGoldenTrainWindow(engine::Scene& scene, GameCanvas& hud) {
    GameObject& root = scene.CreateObject("GoldenTrainCanvas");
    root.AddComponent<ui::Canvas>().sortingOrder = 40;  // over the HUD, under the line window
    GameObject& window = root.CreateChild("GoldenMetroWindow");
    hud.GoldenMetroWindow = &window;

    // The dimmed city takes every press, so none reaches the map while the window is open.
    auto& dim = window.CreateChild("Dim").AddComponent<ui::Image>();
    dim.Stretch();
    dim.color = {12, 16, 28, 150};

    GameObject& panel =
        AddPanel(window, "Panel", {0.5f, 0.5f}, {0.0f, 20.0f}, {440.0f, 430.0f}, kWhite, 30.0f).gameObject();
    panel.GetComponent<ui::Image>()->shadowOffset = 8.0f;
    AddLabel(panel, "Title", "GOLDEN TRAIN", {0.5f, 1.0f}, {0.0f, -48.0f}, {300.0f, 44.0f}, 32.0f, kInk,
             true);
    AddIcon(panel, "train_gold", {0.0f, 100.0f}, 96.0f, kGold);
    hud.GoldenMetroRewardText = &AddLabel(panel, "GoldenMetroRewardText", "", {0.5f, 0.5f}, {0.0f, 30.0f},
                                          {360.0f, 50.0f}, 40.0f, {46, 150, 74, 255}, true);

    AddButton(panel, "Collect", "COLLECT", {0.5f, 0.0f}, {-104.0f, 78.0f}, {180.0f, 84.0f},
              {59, 170, 92, 255}, hud, [](GameCanvas& c) { c.GetGoldenTrainReward(); });
    ui::Button& video =
        AddButton(panel, "Video", "", {0.5f, 0.0f}, {104.0f, 78.0f}, {180.0f, 84.0f}, {226, 150, 30, 255},
                  hud, [](GameCanvas& c) { c.GetGoldenTrainRvReward(); });
    AddIcon(video.gameObject(), "icon_video", {-62.0f, 0.0f}, 34.0f, kWhite);
    hud.GoldenMetroRewardRvText = &AddLabel(video.gameObject(), "GoldenMetroRewardRvText", "", {0.5f, 0.5f},
                                            {18.0f, 0.0f}, {120.0f, 44.0f}, 28.0f, kWhite, true);
    AddLabel(panel, "VideoHint", "x5 after a sponsor break", {0.5f, 0.0f}, {104.0f, 140.0f}, {190.0f, 26.0f},
             15.0f, {120, 126, 140, 255});

    ui::Button& close =
        AddButton(panel, "Close", "", {1.0f, 1.0f}, {-40.0f, -40.0f}, {56.0f, 56.0f}, {234, 237, 243, 255},
                  hud, [](GameCanvas& c) { c.CloseGoldenTrainWindow(); });
    close.gameObject().GetComponent<ui::Image>()->cornerRadius = 28.0f;
    close.gameObject().GetComponent<ui::Image>()->shadowOffset = 0.0f;
    AddIcon(close.gameObject(), "icon_close", {0.0f, 0.0f}, 26.0f, {96, 104, 120, 255});
    window.SetActive(false);
}

void BuildBonusOffers(GameObject& canvas, GameCanvas& hud) {
    for (int k = 0; k < GameCanvas::kBonusKinds; ++k) {
        // The offer: a round button whose disc runs down over its three seconds.
        GameObject& offer = canvas.CreateChild("BonusBut " + std::to_string(k));
        auto& disc = offer.AddComponent<ui::Image>();
        disc.Place({1.0f, 0.5f}, {-24.0f, 170.0f}, {112.0f, 112.0f});
        disc.color = kBonusColors[k];
        disc.cornerRadius = 56.0f;
        disc.fillMethod = ui::Image::FillMethod::Radial360;
        ui::Button& take = offer.AddComponent<ui::Button>();
        take.AddListener(&hud, [](GameCanvas& c) { c.ShowBonusWindow(); });
        hud.BonusButs[static_cast<size_t>(k)] = &disc;
        auto& ring = AddPanel(offer, "Ring", {0.5f, 0.5f}, {0.0f, 0.0f}, {88.0f, 88.0f}, kWhite, 44.0f);
        ring.raycastTarget = false;
        AddLabel(offer, "Caption", kBonusNames[k], {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 40.0f}, 16.0f,
                 kBonusColors[k], true);
        offer.SetActive(false);
    }
    for (int k = 0; k < GameCanvas::kBonusKinds; ++k) {
        // The countdown badge of a running bonus, under the button row.
        GameObject& badge = canvas.CreateChild("BonusBadge " + std::to_string(k));
        auto& pill = badge.AddComponent<ui::Image>();
        pill.Place({0.0f, 1.0f}, {14.0f, -202.0f}, {196.0f, 40.0f});
        pill.color = kBonusColors[k];
        pill.cornerRadius = 20.0f;
        pill.raycastTarget = false;
        AddLabel(badge, "Caption", kBonusNames[k], {0.0f, 0.5f}, {62.0f, 0.0f}, {112.0f, 30.0f}, 17.0f,
                 kWhite, true);
        hud.BonusTimers[static_cast<size_t>(k)] = &AddLabel(
            badge, "BonusTimer", "", {1.0f, 0.5f}, {-38.0f, 0.0f}, {70.0f, 30.0f}, 20.0f, kWhite, true);
        badge.SetActive(false);
    }
}

void BuildIncomeBoost(GameObject& canvas, GameCanvas& hud) {
    constexpr Color kBoost{226, 150, 30, 255};
    ui::Button& start =
        AddButton(canvas, "Add5MinsMultiplaier", "", {0.0f, 0.5f}, {89.0f, 170.0f}, {150.0f, 70.0f}, kBoost,
                  hud, [](GameCanvas& c) { c.Add5MinsToRvMultiplaier(); });
    AddIcon(start.gameObject(), "icon_video", {-46.0f, 0.0f}, 34.0f, kWhite);
    if (ui::Text* caption = CaptionOf(start)) {
        caption->text = "x2 INCOME";
        caption->fontSize = 17.0f;
        caption->anchoredPosition = {20.0f, 0.0f};
        caption->sizeDelta = {90.0f, 50.0f};
    }
    hud.Add5MinsMultiplaierGO = &start.gameObject();

    GameObject& timer =
        AddPanel(canvas, "RvMultiplierTimer", {0.0f, 0.5f}, {14.0f, 186.0f}, {150.0f, 40.0f}, kBoost, 20.0f)
            .gameObject();
    timer.GetComponent<ui::Image>()->raycastTarget = false;
    AddLabel(timer, "Caption", "x2", {0.0f, 0.5f}, {30.0f, 0.0f}, {44.0f, 30.0f}, 20.0f, kWhite, true);
    hud.RvMultiplierTimerText = &AddLabel(timer, "RvMultiplierTimerText", "", {1.0f, 0.5f}, {-50.0f, 0.0f},
                                          {84.0f, 30.0f}, 22.0f, kWhite, true);
    hud.RvMultiplierTimerGO = &timer;

    ui::Button& extend =
        AddButton(canvas, "Add15Multiplaier", "", {0.0f, 0.5f}, {89.0f, 132.0f}, {150.0f, 48.0f}, kBoost, hud,
                  [](GameCanvas& c) { c.Add15MinsToRvMultiplaier(); });
    AddIcon(extend.gameObject(), "icon_video", {-50.0f, 0.0f}, 28.0f, kWhite);
    if (ui::Text* caption = CaptionOf(extend)) {
        caption->text = "+15 MIN";
        caption->fontSize = 18.0f;
        caption->anchoredPosition = {18.0f, 0.0f};
        caption->sizeDelta = {96.0f, 36.0f};
    }
    hud.Add15MultiplaierGO = &extend.gameObject();
    // All hidden: the HUD's first frame shows what the boost's state asks for.
    start.gameObject().SetActive(false);
    timer.SetActive(false);
    extend.gameObject().SetActive(false);
}

void BuildShopMultiplierGlow(GameObject& canvas, GameCanvas& hud) {
    // Beside the overall profit badge: a gold pill with the time left.
    auto& glow = AddPanel(canvas, "MultiplierGlow", {0.5f, 1.0f}, {52.0f, -111.0f}, {112.0f, 26.0f},
                          {255, 214, 90, 255}, 13.0f);
    glow.raycastTarget = false;
    hud.MultiplierTimer = &AddLabel(glow.gameObject(), "MultiplierTimer", "", {0.5f, 0.5f}, {0.0f, 0.0f},
                                    {104.0f, 24.0f}, 17.0f, kInk, true);
    hud.MultiplierGlow = &glow.gameObject();
    glow.gameObject().SetActive(false);
}

void AddDeveloperButtons(const Hud& hud) {
    if (!dev::Enabled() || !hud.canvas) return;
    // A row of their own above the bottom bar: the HUD's row is full.
    GameObject& row = hud.canvas->CreateChild("BonusDevRow");
    auto& rowWidget = row.AddComponent<ui::Widget>();
    rowWidget.anchorMin = {0.0f, 0.0f};
    rowWidget.anchorMax = {1.0f, 0.0f};
    rowWidget.pivot = {0.5f, 0.0f};
    rowWidget.anchoredPosition = {0.0f, 250.0f};
    rowWidget.sizeDelta = {0.0f, 60.0f};
    ui::Button& offer = AddHudButton(row, 0, "Offer", "");
    offer.gameObject().name = "DevOfferBonusButton";
    offer.AddListener(&offer, [](ui::Button&) {
        if (GameCanvas* c = GameCanvas::instance.Get()) c->OfferBonusNow();
    });
    ui::Button& shop = AddHudButton(row, 1, "x2 Shop", "");
    shop.gameObject().name = "DevShopMultiplierButton";
    shop.AddListener(&shop, [](ui::Button&) {
        if (GameCanvas* c = GameCanvas::instance.Get()) c->StartShopMultiplier(2.0f);
    });
}

}  // namespace

void BuildBonusWidgets(engine::Scene& scene, const Hud& hud) {
    GameCanvas* canvas = hud.canvas ? hud.canvas->GetComponent<GameCanvas>() : nullptr;
    if (!canvas) return;
    BuildBonusOffers(*hud.canvas, *canvas);
    BuildIncomeBoost(*hud.canvas, *canvas);
    BuildShopMultiplierGlow(*hud.canvas, *canvas);
    BuildGoldenTrainWindow(scene, *canvas);
    AddDeveloperButtons(hud);
}

}  // namespace quill::scenes
