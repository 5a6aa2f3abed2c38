/** @file bonus_widgets_builder.cpp Building the HUD's golden train window and timed boosts. */
#include "scenes/bonus_widgets_builder.h"

#include <string>

#include "city/game_canvas.h"
#include "core/dev_mode.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scenes/localized_label.h"
#include "scenes/menu_widgets.h"
#include "scenes/window_widgets.h"

namespace quill::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kBonusColors[BonusOffers::kBonusKinds] = {palette::BonusTapAll, palette::BonusSpeed,
                                                          palette::BonusFrenzy};
constexpr const char* kBonusNames[BonusOffers::kBonusKinds] = {"BonusTapAll", "BonusSpeed", "BonusFrenzy"};

// The band under the HUD's level strip where the running boosts count down (from the top).
constexpr float kBoostBandTop = 210.0f;
constexpr float kBoostBandHeight = 36.0f;

/** An icon centred `position` from its parent's centre. */
ui::Image& AddBonusIcon(GameObject& parent, const std::string& art, Vec2 position, float size, Color color) {
    return scenes::AddIcon(parent, "Icon", art, {0.5f, 0.5f}, position, size, color);
}

// The callable's type stays a template parameter, so each lambda goes to AddListener unchanged.
// The button is returned so that callers can hang icons and labels on it.
template <class F>
ui::Button& AddButton(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                      Vec2 position, Vec2 size, Color color, GameCanvas& hud, F call) {
    ui::Button& button = AddMenuButton(parent, name, caption, anchor, position, size, color);
    // The GameCanvas is registered as the listener's target and arrives as the lambda's argument,
    // which is why the lambdas below need no captures.
    button.AddListener(&hud, call);
    return button;
}

/**
 * A boost's button at the left edge: a video icon `iconX` from its centre and beside it the caption,
 * the term `captionTerm` of the localized texts.
 */
template <class F>
ui::Button& AddVideoButton(GameObject& parent, const std::string& name, const std::string& captionTerm,
                           Vec2 position, Vec2 size, float iconX, float iconSize, Vec2 captionAt,
                           Vec2 captionSize, float fontSize, GameCanvas& hud, F call) {
    ui::Button& button =
        AddButton(parent, name, "", {0.0f, 0.5f}, position, size, palette::BoostOrange, hud, call);
    AddBonusIcon(button.gameObject(), "icon_video", {iconX, 0.0f}, iconSize, palette::White);
    if (ui::Text* text = PlaceCaption(button, captionAt, captionSize)) {
        text->fontSize = fontSize;
        Localize(*text, captionTerm);
    }
    return button;
}

void BuildGoldenTrainWindow(engine::Scene& scene, GameCanvas& hud) {
    GameObject& root = scene.CreateObject("GoldenTrainCanvas");
    root.AddComponent<ui::Canvas>().sortingOrder = 40;  // over the HUD, under the line window
    GameObject& window = root.CreateChild("GoldenMetroWindow");
    hud.goldenTrain.GoldenMetroWindow = &window;

    // The dimmed city takes every press, so none reaches the map while the window is open.
    AddWindowDim(window, palette::WindowDim);
    GameObject& panel =
        AddWindowPanel(window, {0.0f, 20.0f}, {440.0f, 430.0f}, palette::PanelBackground, 30.0f, 8.0f)
            .gameObject();
    AddTermLabel(panel, "Title", "GoldenTrainTitle",
                 {.anchor = {0.5f, 1.0f},
                  .position = {0.0f, -48.0f},
                  .size = {300.0f, 44.0f},
                  .fontSize = 32.0f,
                  .color = palette::BonusInk,
                  .bold = true});
    AddBonusIcon(panel, "train_gold", {0.0f, 100.0f}, 96.0f, palette::GoldenTrain);
    hud.goldenTrain.GoldenMetroRewardText = &AddLabel(panel, "GoldenMetroRewardText", "",
                                                      {.position = {0.0f, 30.0f},
                                                       .size = {360.0f, 50.0f},
                                                       .fontSize = 40.0f,
                                                       .color = palette::GoldenReward,
                                                       .bold = true});

    ui::Button& collect =
        AddButton(panel, "Collect", "", {0.5f, 0.0f}, {-104.0f, 78.0f}, {180.0f, 84.0f},
                  palette::ConfirmGreen, hud, [](GameCanvas& c) { c.GetGoldenTrainReward(); });
    if (ui::Text* caption = PlaceCaption(collect, {0.0f, 0.0f}, {144.0f, 40.0f})) {
        caption->fontSize = 26.0f;  // a margin each side of the longest word
        Localize(*caption, "GoldenTrainCollect");
    }
    ui::Button& video =
        AddButton(panel, "Video", "", {0.5f, 0.0f}, {104.0f, 78.0f}, {180.0f, 84.0f}, palette::BoostOrange,
                  hud, [](GameCanvas& c) { c.GetGoldenTrainRvReward(); });
    AddBonusIcon(video.gameObject(), "icon_video", {-62.0f, 0.0f}, 34.0f, palette::White);
    hud.goldenTrain.GoldenMetroRewardRvText = &AddLabel(video.gameObject(), "GoldenMetroRewardRvText", "",
                                                        {.position = {18.0f, 0.0f},
                                                         .size = {120.0f, 44.0f},
                                                         .fontSize = 28.0f,
                                                         .color = palette::White,
                                                         .bold = true});
    AddTermLabel(panel, "VideoHint", "GoldenTrainVideoHint",
                 {.anchor = {0.5f, 0.0f},
                  .position = {104.0f, 140.0f},
                  .size = {190.0f, 26.0f},
                  .fontSize = 15.0f,
                  .color = palette::FinePrint});

    AddCloseButton(panel, "Close", {-40.0f, -40.0f}, 56.0f, palette::CloseDisc, 26.0f, palette::CloseCross)
        .AddListener(&hud, [](GameCanvas& c) { c.CloseGoldenTrainWindow(); });
    window.SetActive(false);
}

void BuildBonusOffers(GameObject& column, GameCanvas& hud) {
    for (int k = 0; k < BonusOffers::kBonusKinds; ++k) {
        // The offer: a round button at the right edge, beside the lines, whose disc runs down
        // over its three seconds.
        GameObject& offer = column.CreateChild("BonusBut " + std::to_string(k));
        auto& disc = offer.AddComponent<ui::Image>();
        // Below the hints' bubbles, which reach 306 units down.
        disc.Place({1.0f, 1.0f}, {-6.0f, -314.0f}, {92.0f, 92.0f});
        disc.color = kBonusColors[k];
        disc.cornerRadius = 46.0f;
        disc.fillMethod = ui::Image::FillMethod::Radial360;
        ui::Button& take = offer.AddComponent<ui::Button>();
        take.AddListener(&hud, [](GameCanvas& c) { c.ShowBonusWindow(); });
        hud.bonuses.BonusButs[static_cast<size_t>(k)] = &disc;
        AddPill(offer, "Ring", {0.5f, 0.5f}, {0.0f, 0.0f}, {76.0f, 76.0f}, palette::White, 38.0f);
        AddTermLabel(offer, "Caption", kBonusNames[k],
                     {.size = {66.0f, 44.0f}, .fontSize = 14.0f, .color = kBonusColors[k], .bold = true});
        offer.SetActive(false);
    }
    for (int k = 0; k < BonusOffers::kBonusKinds; ++k) {
        // The countdown badge of a running bonus, at the left of the band under the level strip.
        GameObject& badge = column.CreateChild("BonusBadge " + std::to_string(k));
        auto& pill = badge.AddComponent<ui::Image>();
        pill.Place({0.0f, 1.0f}, {12.0f, -kBoostBandTop}, {224.0f, kBoostBandHeight});
        pill.color = kBonusColors[k];
        pill.cornerRadius = kBoostBandHeight * 0.5f;
        pill.raycastTarget = false;
        AddTermLabel(badge, "Caption", kBonusNames[k],
                     {.anchor = {0.0f, 0.5f},
                      .position = {76.0f, 0.0f},
                      .size = {132.0f, 28.0f},
                      .fontSize = 17.0f,
                      .color = palette::White,
                      .bold = true});
        hud.bonuses.BonusTimers[static_cast<size_t>(k)] = &AddLabel(badge, "BonusTimer", "",
                                                                    {.anchor = {1.0f, 0.5f},
                                                                     .position = {-40.0f, 0.0f},
                                                                     .size = {64.0f, 28.0f},
                                                                     .fontSize = 19.0f,
                                                                     .color = palette::White,
                                                                     .bold = true});
        badge.SetActive(false);
    }
}

void BuildIncomeBoost(GameObject& row, GameCanvas& hud) {
    // In the button row, right of the three city buttons: the start button, or while the boost
    // runs its countdown and (in its last minutes) the button that extends it.
    // 328 units from the left: clear of the missions badge on the corner of the button before.
    constexpr float kLeft = 328.0f, kWidth = 200.0f, kHeight = 56.0f;
    ui::Button& start =
        AddVideoButton(row, "Add5MinsMultiplaier", "VideoBoostIncome", {kLeft + kWidth * 0.5f, 0.0f},
                       {kWidth, kHeight}, -kWidth * 0.5f + 28.0f, 34.0f, {22.0f, 0.0f}, {140.0f, 40.0f},
                       19.0f, hud, [](GameCanvas& c) { c.Add5MinsToRvMultiplaier(); });
    hud.videoBoost.Add5MinsMultiplaierGO = &start.gameObject();

    // The countdown: "x2" over the time left.
    constexpr float kTimerWidth = 92.0f;
    GameObject& timer = AddPill(row, "RvMultiplierTimer", {0.0f, 0.5f}, {kLeft, 0.0f}, {kTimerWidth, kHeight},
                                palette::BoostOrange, 16.0f)
                            .gameObject();
    AddLabel(timer, "Caption", "x2",
             {.position = {0.0f, 13.0f},
              .size = {kTimerWidth - 12.0f, 22.0f},
              .fontSize = 17.0f,
              .color = palette::White,
              .bold = true});
    hud.videoBoost.RvMultiplierTimerText = &AddLabel(timer, "RvMultiplierTimerText", "",
                                                     {.position = {0.0f, -10.0f},
                                                      .size = {kTimerWidth - 12.0f, 26.0f},
                                                      .fontSize = 20.0f,
                                                      .color = palette::White,
                                                      .bold = true});
    hud.videoBoost.RvMultiplierTimerGO = &timer;

    constexpr float kExtendWidth = kWidth - kTimerWidth - 8.0f;
    constexpr float kExtendLeft = kLeft + kTimerWidth + 8.0f;
    ui::Button& extend =
        AddVideoButton(row, "Add15Multiplaier", "VideoBoostExtend", {kExtendLeft + kExtendWidth * 0.5f, 0.0f},
                       {kExtendWidth, kHeight}, 0.0f, 22.0f, {0.0f, -12.0f}, {kExtendWidth - 10.0f, 24.0f},
                       15.0f, hud, [](GameCanvas& c) { c.Add15MinsToRvMultiplaier(); });
    if (GameObject* icon = extend.gameObject().Find("Icon"))
        icon->GetComponent<ui::Image>()->anchoredPosition = {0.0f, 12.0f};
    hud.videoBoost.Add15MultiplaierGO = &extend.gameObject();
    // All hidden: the HUD's first frame shows what the boost's state asks for.
    start.gameObject().SetActive(false);
    timer.SetActive(false);
    extend.gameObject().SetActive(false);
}

void BuildShopMultiplierGlow(GameObject& column, GameCanvas& hud) {
    // Under the overall profit badge, at the right of the band: a gold pill with the time left.
    auto& glow = AddPill(column, "MultiplierGlow", {1.0f, 1.0f}, {-12.0f, -kBoostBandTop}, {120.0f, 30.0f},
                         palette::MultiplierGlow, 15.0f);
    hud.shopMultiplier.MultiplierTimer =
        &AddLabel(glow.gameObject(), "MultiplierTimer", "",
                  {.size = {108.0f, 26.0f}, .fontSize = 18.0f, .color = palette::BonusInk, .bold = true});
    hud.shopMultiplier.MultiplierGlow = &glow.gameObject();
    hud.shopMultiplier.MultiplierColor = palette::MultiplierText;
    glow.gameObject().SetActive(false);
}

void AddDeveloperButtons(const Hud& hud) {
    if (!hud.devButtons) return;  // --dev only
    ui::Button& offer = AddDeveloperButton(hud, "DevOfferBonusButton", "Offer");
    offer.AddListener(&offer, [](ui::Button&) {
        if (GameCanvas* c = GameCanvas::instance.Get()) c->bonuses.OfferBonusNow();
    });
    ui::Button& shop = AddDeveloperButton(hud, "DevShopMultiplierButton", "x2 Shop");
    shop.AddListener(&shop, [](ui::Button&) {
        if (GameCanvas* c = GameCanvas::instance.Get()) c->shopMultiplier.StartShopMultiplier(2.0f);
    });
}

}  // namespace

void BuildBonusWidgets(engine::Scene& scene, const Hud& hud) {
    if (!hud.canvas) return;
    GameCanvas* canvas = hud.gameCanvas ? hud.gameCanvas : hud.canvas->GetComponent<GameCanvas>();
    if (!canvas) return;
    // A HUD without its column or row (a test's) takes the widgets on the canvas itself.
    GameObject& column = hud.column ? *hud.column : *hud.canvas;
    BuildBonusOffers(column, *canvas);
    BuildIncomeBoost(hud.buttonRow ? *hud.buttonRow : column, *canvas);
    BuildShopMultiplierGlow(column, *canvas);
    BuildGoldenTrainWindow(scene, *canvas);
    AddDeveloperButtons(hud);
}

}  // namespace quill::scenes
