/** @file bonus_widgets_builder.cpp Building the HUD's golden train window and timed boosts. */
#include "scenes/bonus_widgets_builder.h"

#include <string>

#include "city/game_canvas.h"
#include "core/dev_mode.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scenes/menu_widgets.h"
#include "scenes/window_widgets.h"

namespace quill::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Builds the HUD widgets for bonuses and boosts as object trees and gives the GameCanvas pointers
// to the parts that change during play. BuildBonusWidgets finds the GameCanvas on the HUD's canvas
// object and passes it down to the builders; without one, nothing is built. Presses travel back to
// that GameCanvas through listeners. The golden train window, offers, badges, income boost and
// glow all end up inactive, so whoever holds the stored pointers must show them. A bonus kind is
// one index shared by the colour and name tables, BonusButs and BonusTimers.
constexpr Color kBonusColors[GameCanvas::kBonusKinds] = {palette::BonusTapAll, palette::BonusSpeed,
                                                         palette::BonusFrenzy};
// Must stay in the order of kBonusColors: kind 1 is captioned "SPEED x4" and drawn in
// palette::BonusSpeed. Raising kBonusKinds without adding an entry here would still compile and
// leave a null caption at the end.
constexpr const char* kBonusNames[GameCanvas::kBonusKinds] = {"TAP ALL", "SPEED x4", "FRENZY x10"};

/** An icon centred `position` from its parent's centre. */
ui::Image& AddIcon(GameObject& parent, const std::string& art, Vec2 position, float size, Color color) {
    // The qualified name reaches the shared seven-argument AddIcon. Unqualified, the lookup would
    // stop at this five-argument helper and the call would not compile.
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

/** A boost's button at the left edge: a video icon `iconX` from its centre and the caption beside it. */
template <class F>
ui::Button& AddVideoButton(GameObject& parent, const std::string& name, const std::string& caption,
                           Vec2 position, Vec2 size, float iconX, float iconSize, Vec2 captionAt,
                           Vec2 captionSize, float fontSize, GameCanvas& hud, F call) {
    // The anchor is fixed at the middle of the parent's left edge, so `position` counts from there
    // and not from the parent's centre.
    ui::Button& button =
        AddButton(parent, name, caption, {0.0f, 0.5f}, position, size, palette::BoostOrange, hud, call);
    AddIcon(button.gameObject(), "icon_video", {iconX, 0.0f}, iconSize, palette::White);
    // PlaceCaption can return null, and the font size is then left alone.
    if (ui::Text* text = PlaceCaption(button, captionAt, captionSize)) text->fontSize = fontSize;
    return button;
}

// The window hangs under a root canvas of its own in the scene instead of under the HUD's canvas,
// which lets it have its own sorting order. Both reward texts start empty and are reached later
// through the pointers stored in `hud`.
void BuildGoldenTrainWindow(engine::Scene& scene, GameCanvas& hud) {
    GameObject& root = scene.CreateObject("GoldenTrainCanvas");
    root.AddComponent<ui::Canvas>().sortingOrder = 40;  // over the HUD, under the line window
    GameObject& window = root.CreateChild("GoldenMetroWindow");
    // The child is stored, not the root: opening and closing toggles the window while its canvas
    // object stays active.
    hud.GoldenMetroWindow = &window;

    // The dimmed city takes every press, so none reaches the map while the window is open.
    AddWindowDim(window, palette::WindowDim);
    GameObject& panel =
        AddWindowPanel(window, {0.0f, 20.0f}, {440.0f, 430.0f}, palette::PanelBackground, 30.0f, 8.0f)
            .gameObject();
    AddLabel(panel, "Title", "GOLDEN TRAIN", {0.5f, 1.0f}, {0.0f, -48.0f}, {300.0f, 44.0f}, 32.0f,
             palette::BonusInk, true);
    AddIcon(panel, "train_gold", {0.0f, 100.0f}, 96.0f, palette::GoldenTrain);
    hud.GoldenMetroRewardText = &AddLabel(panel, "GoldenMetroRewardText", "", {0.5f, 0.5f}, {0.0f, 30.0f},
                                          {360.0f, 50.0f}, 40.0f, palette::GoldenReward, true);

    // Collect and Video mirror each other around the panel's middle. At 180 wide and 104 off
    // centre they span -194 to -14 and 14 to 194, which leaves a gap of 28 between them and 26 to
    // each side of the 440 wide panel.
    AddButton(panel, "Collect", "COLLECT", {0.5f, 0.0f}, {-104.0f, 78.0f}, {180.0f, 84.0f},
              palette::ConfirmGreen, hud, [](GameCanvas& c) { c.GetGoldenTrainReward(); });
    // The caption is empty because the icon and the reward text below take its place as children
    // of the button.
    ui::Button& video =
        AddButton(panel, "Video", "", {0.5f, 0.0f}, {104.0f, 78.0f}, {180.0f, 84.0f}, palette::BoostOrange,
                  hud, [](GameCanvas& c) { c.GetGoldenTrainRvReward(); });
    AddIcon(video.gameObject(), "icon_video", {-62.0f, 0.0f}, 34.0f, palette::White);
    hud.GoldenMetroRewardRvText = &AddLabel(video.gameObject(), "GoldenMetroRewardRvText", "", {0.5f, 0.5f},
                                            {18.0f, 0.0f}, {120.0f, 44.0f}, 28.0f, palette::White, true);
    AddLabel(panel, "VideoHint", "x5 after a sponsor break", {0.5f, 0.0f}, {104.0f, 140.0f}, {190.0f, 26.0f},
             15.0f, palette::FinePrint);

    AddCloseButton(panel, "Close", {-40.0f, -40.0f}, 56.0f, palette::CloseDisc, 26.0f, palette::CloseCross)
        .AddListener(&hud, [](GameCanvas& c) { c.CloseGoldenTrainWindow(); });
    // Hiding the window also hides the dim, so presses reach the city until the window is opened.
    window.SetActive(false);
}

// Offers of all kinds share one spot at the right edge, and badges of all kinds share one at the
// top left. Two active offers, or two active badges, would therefore cover each other.
void BuildBonusOffers(GameObject& canvas, GameCanvas& hud) {
    for (int k = 0; k < GameCanvas::kBonusKinds; ++k) {
        // The offer: a round button whose disc runs down over its three seconds.
        GameObject& offer = canvas.CreateChild("BonusBut " + std::to_string(k));
        auto& disc = offer.AddComponent<ui::Image>();
        disc.Place({1.0f, 0.5f}, {-24.0f, 170.0f}, {112.0f, 112.0f});
        disc.color = kBonusColors[k];
        // Half of the 112 side, which turns the square into a circle. The ring below does the same
        // with 44 for its side of 88.
        disc.cornerRadius = 56.0f;
        disc.fillMethod = ui::Image::FillMethod::Radial360;
        ui::Button& take = offer.AddComponent<ui::Button>();
        // The listener does not say which kind was pressed: each offer makes the same call, so the
        // GameCanvas has to know the current kind itself.
        take.AddListener(&hud, [](GameCanvas& c) { c.ShowBonusWindow(); });
        // The disc's image is stored, not its object, because the countdown is shown through the
        // image's fill.
        hud.BonusButs[static_cast<size_t>(k)] = &disc;
        // The white ring covers the middle of the disc and leaves a coloured rim of (112 - 88) / 2
        // = 12 units, where the radial fill can be seen running down.
        AddPill(offer, "Ring", {0.5f, 0.5f}, {0.0f, 0.0f}, {88.0f, 88.0f}, palette::White, 44.0f);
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
        // The badge only displays, so presses on it pass through to what lies beneath.
        pill.raycastTarget = false;
        AddLabel(badge, "Caption", kBonusNames[k], {0.0f, 0.5f}, {62.0f, 0.0f}, {112.0f, 30.0f}, 17.0f,
                 palette::White, true);
        // Only the text is stored here, unlike BonusButs, which holds the image of the offer
        // itself.
        hud.BonusTimers[static_cast<size_t>(k)] =
            &AddLabel(badge, "BonusTimer", "", {1.0f, 0.5f}, {-38.0f, 0.0f}, {70.0f, 30.0f}, 20.0f,
                      palette::White, true);
        badge.SetActive(false);
    }
}

// Three widgets serve two states. The start button spans 135 to 205 in height and overlaps both
// the timer (166 to 206) and the extend button (108 to 156), so it must not be shown together with
// either of them.
void BuildIncomeBoost(GameObject& canvas, GameCanvas& hud) {
    ui::Button& start = AddVideoButton(canvas, "Add5MinsMultiplaier", "x2 INCOME", {89.0f, 170.0f},
                                       {150.0f, 70.0f}, -46.0f, 34.0f, {20.0f, 0.0f}, {90.0f, 50.0f}, 17.0f,
                                       hud, [](GameCanvas& c) { c.Add5MinsToRvMultiplaier(); });
    // The object is kept instead of the button, since showing and hiding work on the object.
    hud.Add5MinsMultiplaierGO = &start.gameObject();

    GameObject& timer = AddPill(canvas, "RvMultiplierTimer", {0.0f, 0.5f}, {14.0f, 186.0f}, {150.0f, 40.0f},
                                palette::BoostOrange, 20.0f)
                            .gameObject();
    AddLabel(timer, "Caption", "x2", {0.0f, 0.5f}, {30.0f, 0.0f}, {44.0f, 30.0f}, 20.0f, palette::White,
             true);
    hud.RvMultiplierTimerText = &AddLabel(timer, "RvMultiplierTimerText", "", {1.0f, 0.5f}, {-50.0f, 0.0f},
                                          {84.0f, 30.0f}, 22.0f, palette::White, true);
    hud.RvMultiplierTimerGO = &timer;

    ui::Button& extend = AddVideoButton(canvas, "Add15Multiplaier", "+15 MIN", {89.0f, 132.0f},
                                        {150.0f, 48.0f}, -50.0f, 28.0f, {18.0f, 0.0f}, {96.0f, 36.0f}, 18.0f,
                                        hud, [](GameCanvas& c) { c.Add15MinsToRvMultiplaier(); });
    hud.Add15MultiplaierGO = &extend.gameObject();
    // All hidden: the HUD's first frame shows what the boost's state asks for.
    start.gameObject().SetActive(false);
    timer.SetActive(false);
    extend.gameObject().SetActive(false);
}

// Text and pill are stored separately: one is rewritten as time runs, the other is switched on and
// off.
void BuildShopMultiplierGlow(GameObject& canvas, GameCanvas& hud) {
    // Beside the overall profit badge: a gold pill with the time left.
    auto& glow = AddPill(canvas, "MultiplierGlow", {0.5f, 1.0f}, {52.0f, -111.0f}, {112.0f, 26.0f},
                         palette::MultiplierGlow, 13.0f);
    hud.MultiplierTimer = &AddLabel(glow.gameObject(), "MultiplierTimer", "", {0.5f, 0.5f}, {0.0f, 0.0f},
                                    {104.0f, 24.0f}, 17.0f, palette::BonusInk, true);
    hud.MultiplierGlow = &glow.gameObject();
    // Hands over a palette colour along with the widgets; nothing built here is drawn with it.
    hud.MultiplierColor = palette::MultiplierText;
    glow.gameObject().SetActive(false);
}

// Takes the Hud instead of the GameCanvas, because the row is added to the canvas object itself.
void AddDeveloperButtons(const Hud& hud) {
    if (!dev::Enabled() || !hud.canvas) return;
    // A row of their own above the bottom bar: the HUD's row is full.
    GameObject& row = hud.canvas->CreateChild("BonusDevRow");
    PlaceAcross(row.AddComponent<ui::Widget>(), 0.0f, 250.0f, 0.0f, 60.0f);
    ui::Button& offer = AddHudButton(row, 0, "Offer", "");
    offer.gameObject().name = "DevOfferBonusButton";
    // The button is its own listener target, and the GameCanvas is looked up at the moment of the
    // press. If there is none by then, the press does nothing.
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
    // Null both when the HUD has no canvas and when that canvas carries no GameCanvas, so the HUD
    // must be built before this is called.
    GameCanvas* canvas = hud.canvas ? hud.canvas->GetComponent<GameCanvas>() : nullptr;
    if (!canvas) return;
    BuildBonusOffers(*hud.canvas, *canvas);
    BuildIncomeBoost(*hud.canvas, *canvas);
    BuildShopMultiplierGlow(*hud.canvas, *canvas);
    BuildGoldenTrainWindow(scene, *canvas);
    AddDeveloperButtons(hud);
}

}  // namespace quill::scenes
