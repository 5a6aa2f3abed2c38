/** @file shop_scene.cpp Building the gem shop scene: balances, cash packs, multipliers and their windows. */
#include "scenes/shop_scene.h"

#include <string>

#include "city/sounds_manager.h"
#include "economy/button_setup.h"
#include "economy/ui_manager.h"
#include "platform/ui/pop_animation.h"
#include "scenes/dev_shortcuts.h"
#include "scenes/localized_label.h"
#include "scenes/map_scene.h"
#include "scenes/menu_widgets.h"
#include "scenes/missions_builder.h"
#include "scenes/palette.h"
#include "world/shop.h"

namespace quill::scenes {
namespace {

using engine::GameObject;
using engine::Vec2;

// Anchors are fractions of the parent counted from its bottom left corner, so offsets from kTop
// run downwards as negative y, while those from a bottom anchor such as {0.5, 0} run upwards.
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr float kShopCardWidth = 156.0f;
constexpr float kShopCardHeight = 228.0f;
// Distance between the centres of neighbouring cards: 156 of card leaves a gap of 12, and three
// cards span 2 * 168 + 156 = 492, inside the 520 of their row.
constexpr float kCardStep = 168.0f;
// The same violet as palette::MultiplierText; it fills the discs on the offer cards and the big
// icons of the multiplier window.
constexpr engine::Color kMultiplierDisc{92, 40, 160, 255};

// Indexed by offer, in step with Shop::kPackCosts and Shop::kPackDays, so the order here must
// follow theirs. The lists need kOffers entries each: a shorter one would compile, with null
// pointers at its end that the builders would then pass on as terms.
const char* const kPackTerms[Shop::kOffers] = {"ShopPack12Hours", "ShopPack1Day", "ShopPack3Days"};
const char* const kPackDescriptionTerms[Shop::kOffers] = {
    "ShopCashDescription12Hours", "ShopCashDescription1Day", "ShopCashDescription3Days"};
// Only the writing on the cards and icons. The factor that is really bought comes from
// Shop::kMultipliers at the same index, so the two have to be changed together.
const char* const kFactorTexts[Shop::kOffers] = {"x1.5", "x2", "x3"};

// Centre of card k measured from the middle of its row: -168, 0 and 168 for k = 0, 1 and 2. The
// 1.0 is the middle index of three, so another number of offers would sit off centre.
float CardX(size_t k) { return (static_cast<float>(k) - 1.0f) * kCardStep; }

/** A gem price button: its price label and gem icon, usable only while the gems cover `cost`. */
ui::Button& AddGemPriceButton(GameObject& parent, const std::string& name, int32_t cost, Vec2 position) {
    // The menu button's own caption stays empty because the price is a separate label, set right
    // of the centre to leave room for the gem on its left.
    ui::Button& button = AddMenuButton(parent, name, "", {0.5f, 0.0f}, position,
                                       {kShopCardWidth - 20.0f, 52.0f}, palette::GemViolet);
    GameObject& o = button.gameObject();
    AddIcon(o, "Gem", "icon_gem", {0.5f, 0.5f}, {-36.0f, 0.0f}, 30.0f);
    ui::Text& price = AddLabel(o, "Price", "",
                               {.position = {16.0f, 0.0f},
                                .size = {80.0f, 40.0f},
                                .fontSize = 24.0f,
                                .color = palette::White,
                                .bold = true});
    // A press on the digits has to reach the button under them.
    price.raycastTarget = false;
    // The label is created empty and the cost is given to ButtonSetup as a number, together with
    // the button, the label and the colours for its usable and disabled looks. A new price
    // therefore goes in through `cost`, not as text on the label.
    auto& setup = o.AddComponent<ButtonSetup>();
    setup.Button = &button;
    setup.PriceText = &price;
    setup.isGemsNeeded = true;
    setup.startPrice = cost;
    setup.StartButColor = palette::GemViolet;
    setup.DisabledTextColor = palette::DisabledText;
    return button;
}

// The shared white card of both rows. Its x comes from CardX and its y is the middle of the
// parent, so the parent must be a row whose centre is where the cards belong.
ui::Image& AddOfferCard(GameObject& parent, const std::string& name, size_t k) {
    ui::Image& card = AddImage(parent, name, kMiddle, {CardX(k), 0.0f}, {kShopCardWidth, kShopCardHeight},
                               palette::PanelBackground, 22.0f);
    card.shadowOffset = 4.0f;
    return card;
}

void AddBalances(GameObject& canvas, Shop& shop) {
    // Builds one balance pill, with `x` as its centre, and returns the empty label so that the
    // caller can hand it to the shop.
    auto pill = [&](const char* name, float x, float width, const char* icon) -> ui::Text& {
        ui::Image& image = AddPill(canvas, name, kTop, {x, -196.0f}, {width, 60.0f}, palette::TopBar, 30.0f);
        // Makes x and -196 name the middle of the pill, whatever its width. The two pills then run
        // from -208 to 52 and from 65 to 215, which leaves 13 between them.
        image.pivot = {0.5f, 0.5f};
        AddLeadingIcon(image.gameObject(), icon, 10.0f, 42.0f, palette::White);
        // The offset follows from the width so that the text keeps clear of the icon: for the 260
        // wide pill the label is 190 wide and centred 110 in from the right edge, so it covers 55
        // to 245 from the left. On the 150 wide pill it covers 55 to 135, with the same margins.
        ui::Text& text = AddLabel(image.gameObject(), "Text", "",
                                  {.anchor = {1.0f, 0.5f},
                                   .position = {-(width - 60.0f) / 2.0f - 10.0f, 0.0f},
                                   .size = {width - 70.0f, 44.0f},
                                   .fontSize = 30.0f,
                                   .color = palette::White,
                                   .bold = true});
        return text;
    };
    shop.TopCash = &pill("Cash", -78.0f, 260.0f, "icon_cash");
    shop.TopGems = &pill("Gems", 140.0f, 150.0f, "icon_gem");
}

void AddCashPacks(GameObject& canvas, Shop& shop) {
    AddTermLabel(canvas, "CashPacksTitle", "ShopCashPacks",
                 {.anchor = kTop,
                  .position = {0.0f, -266.0f},
                  .size = {440.0f, 40.0f},
                  .fontSize = 28.0f,
                  .color = palette::Ink,
                  .bold = true});
    GameObject& row = canvas.CreateChild("CashPacks");
    // The row is exactly as tall as a card and centred on -404, so the cards reach from -290 to
    // -518, just under the title, which ends at -286.
    PlaceCentred(row.AddComponent<ui::Widget>(), kTop, {0.0f, -404.0f}, {520.0f, kShopCardHeight});
    for (size_t k = 0; k < Shop::kOffers; ++k) {
        GameObject& card = AddOfferCard(row, "Pack " + std::to_string(k), k).gameObject();
        AddTermLabel(card, "Duration", kPackTerms[k],
                     {.anchor = kTop,
                      .position = {0.0f, -26.0f},
                      .size = {140.0f, 32.0f},
                      .fontSize = 22.0f,
                      .color = palette::MutedInk,
                      .bold = true});
        AddIcon(card, "Cash", "icon_cash", kTop, {0.0f, -80.0f}, 56.0f);
        shop.CashRewards[k] = &AddLabel(card, "Amount", "",
                                        {.anchor = kTop,
                                         .position = {0.0f, -134.0f},
                                         .size = {140.0f, 40.0f},
                                         .fontSize = 30.0f,
                                         .color = palette::Ink,
                                         .bold = true});
        ui::Button& buy = AddGemPriceButton(card, "Buy", Shop::kPackCosts[k], {0.0f, 40.0f});
        const float days = Shop::kPackDays[k];
        // The listener runs long after the loop has ended, so it keeps its own copy of the days.
        // The shop is told the length of the pack, not its index.
        buy.AddListener(&shop, [days](Shop& s) { s.BuyCash(days); });
    }
}

// Builds the second row like the cash packs, then the lock that covers it. The lock has the row's
// centre, so moving one means moving the other.
void AddMultipliers(GameObject& canvas, Shop& shop) {
    AddTermLabel(canvas, "MultipliersTitle", "ShopMultipliers",
                 {.anchor = kTop,
                  .position = {0.0f, -564.0f},
                  .size = {440.0f, 40.0f},
                  .fontSize = 28.0f,
                  .color = palette::Ink,
                  .bold = true});
    GameObject& row = canvas.CreateChild("Multipliers");
    PlaceCentred(row.AddComponent<ui::Widget>(), kTop, {0.0f, -704.0f}, {520.0f, kShopCardHeight});
    for (size_t k = 0; k < Shop::kOffers; ++k) {
        GameObject& card = AddOfferCard(row, "Multiplier " + std::to_string(k), k).gameObject();
        // The corner radius is half the side, which turns the square image into a disc.
        ui::Image& disc =
            AddImage(card, "Factor", kTop, {0.0f, -70.0f}, {92.0f, 92.0f}, kMultiplierDisc, 46.0f);
        AddLabel(disc.gameObject(), "Text", kFactorTexts[k],
                 {.anchor = kMiddle,
                  .size = {84.0f, 48.0f},
                  .fontSize = 30.0f,
                  .color = palette::White,
                  .bold = true});
        // One term serves all the cards, whereas the cash packs have a term each.
        AddTermLabel(card, "Duration", "ShopMultiplierDuration",
                     {.anchor = kTop,
                      .position = {0.0f, -136.0f},
                      .size = {140.0f, 28.0f},
                      .fontSize = 20.0f,
                      .color = palette::MutedInk,
                      .bold = true});
        ui::Button& buy = AddGemPriceButton(card, "Buy", Shop::kMultiplierCosts[k], {0.0f, 40.0f});
        const float factor = Shop::kMultipliers[k];
        // Passes the factor itself, copied for the same reason as the days of a cash pack.
        buy.AddListener(&shop, [factor](Shop& s) { s.BuyMultiplier(factor); });
    }
    // The lock lies over the offers and takes their presses while a multiplier runs.
    ui::Image& lock = AddImage(canvas, "MultiplierLock", kTop, {0.0f, -704.0f},
                               {530.0f, kShopCardHeight + 12.0f}, {33, 41, 58, 242}, 26.0f);
    // Without this, presses could go through to the Buy buttons beneath. At 240 tall the lock
    // reaches 6 past the cards above and below, and its colour is the ink at an alpha of 242, so
    // the offers show only faintly.
    lock.raycastTarget = true;
    AddIcon(lock.gameObject(), "Lock", "icon_lock", kMiddle, {0.0f, 54.0f}, 64.0f);
    AddTermLabel(lock.gameObject(), "Caption", "ShopMultiplierRunning",
                 {.anchor = kMiddle,
                  .position = {0.0f, -6.0f},
                  .size = {460.0f, 36.0f},
                  .fontSize = 26.0f,
                  .color = palette::White,
                  .bold = true});
    shop.MultiplierTextTimer = &AddLabel(lock.gameObject(), "Timer", "",
                                         {.anchor = kMiddle,
                                          .position = {0.0f, -56.0f},
                                          .size = {300.0f, 52.0f},
                                          .fontSize = 44.0f,
                                          .color = palette::Amber,
                                          .bold = true});
    // Built hidden; the shop gets the object to show and hide, and the timer label inside it to
    // write to.
    lock.gameObject().SetActive(false);
    shop.MultiplierLockGO = &lock.gameObject();
}

/** A reward window: the dimmed screen that takes every press, and its panel. */
GameObject& AddRewardWindow(GameObject& canvas, const std::string& name, const std::string& titleTerm,
                            Shop& shop, GameObject*& window) {
    // `window` is a reference to one of the shop's own pointers, which is filled in here. The
    // returned object is the panel, not the window, so that callers add their contents to the
    // panel.
    auto& dim = canvas.CreateChild(name).AddComponent<ui::Image>();
    dim.Stretch();
    dim.color = palette::WindowDim;
    window = &dim.gameObject();
    ui::Image& panel =
        AddImage(*window, "Panel", kMiddle, {0.0f, 0.0f}, {440.0f, 420.0f}, palette::PanelBackground, 28.0f);
    panel.shadowOffset = 6.0f;
    GameObject& p = panel.gameObject();
    AddTermLabel(p, "Title", titleTerm,
                 {.anchor = kTop,
                  .position = {0.0f, -46.0f},
                  .size = {400.0f, 44.0f},
                  .fontSize = 32.0f,
                  .color = palette::Ink,
                  .bold = true});
    ui::Button& ok = AddTermButton(p, "OK", "ShopCollect", {0.5f, 0.0f}, {0.0f, 56.0f}, {220.0f, 64.0f},
                                   palette::CashGreen);
    // The listener takes the pointer by value, so "OK" passes this very window to SkipBut and one
    // handler serves both reward windows.
    GameObject* self = window;
    ok.AddListener(&shop, [self](Shop& s) { s.SkipBut(self); });
    // Hidden from the start, so the callers add the rest of the contents to a window that is
    // already inactive.
    window->SetActive(false);
    return p;
}

void AddCashRewardWindow(GameObject& canvas, Shop& shop) {
    GameObject& panel =
        AddRewardWindow(canvas, "CashRewardWindow", "ShopCashRewardTitle", shop, shop.CashRewardGO);
    // The descriptions lie on top of each other at one spot and all start hidden. Only one may be
    // active at a time, or their texts would overlap; the shop gets them by pack index to choose
    // from.
    for (size_t k = 0; k < Shop::kOffers; ++k) {
        l10n::LocalizedText& line =
            AddTermLabel(panel, "Description " + std::to_string(k), kPackDescriptionTerms[k],
                         {.anchor = kTop,
                          .position = {0.0f, -110.0f},
                          .size = {400.0f, 56.0f},
                          .fontSize = 22.0f,
                          .color = palette::SoftInk});
        line.gameObject().SetActive(false);
        shop.CashDescriptions[k] = &line.gameObject();
    }
    AddIcon(panel, "Cash", "icon_cash", kMiddle, {0.0f, 6.0f}, 76.0f);
    shop.CashRewardText = &AddLabel(panel, "Amount", "",
                                    {.anchor = kMiddle,
                                     .position = {0.0f, -66.0f},
                                     .size = {380.0f, 56.0f},
                                     .fontSize = 46.0f,
                                     .color = palette::CashGreen,
                                     .bold = true});
    // The window opens with a burst of cash rising out of the icon.
    ui::Image& burst = AddIcon(panel, "CashBurst", "icon_cash", kMiddle, {0.0f, 6.0f}, 76.0f);
    // The burst starts at the size and place of the still icon, so it seems to come out of it,
    // then grows from 76 to about 137 units while it rises by 16.
    auto& pop = burst.gameObject().AddComponent<ui::PopAnimation>();
    pop.duration = 0.6f;
    pop.startScale = 1.0f;
    pop.endScale = 1.8f;
    pop.rise = 16.0f;
    // Hidden until it is wanted, or a second icon would lie over the still one; the shop keeps the
    // animation, not the image.
    burst.gameObject().SetActive(false);
    shop.CashRewardAnim = &pop;
}

void AddMultiplierWindow(GameObject& canvas, Shop& shop) {
    GameObject& panel =
        AddRewardWindow(canvas, "MultiplierWindow", "ShopMultiplierRewardTitle", shop, shop.MultiplierGO);
    // Each factor has a big disc in the middle and a small pill beside the description, both
    // hidden and stacked like the cash descriptions. The two arrays share the offer's index, so a
    // purchase needs the same k in both.
    for (size_t k = 0; k < Shop::kOffers; ++k) {
        ui::Image& big = AddImage(panel, "BigIcon " + std::to_string(k), kMiddle, {0.0f, 48.0f},
                                  {136.0f, 136.0f}, kMultiplierDisc, 68.0f);
        AddLabel(big.gameObject(), "Text", kFactorTexts[k],
                 {.anchor = kMiddle,
                  .size = {120.0f, 70.0f},
                  .fontSize = 54.0f,
                  .color = palette::White,
                  .bold = true});
        big.gameObject().SetActive(false);
        shop.MultiplierBigIcons[k] = &big.gameObject();
        ui::Image& small = AddImage(panel, "SmallIcon " + std::to_string(k), kMiddle, {-150.0f, -64.0f},
                                    {64.0f, 40.0f}, palette::Amber, 20.0f);
        AddLabel(small.gameObject(), "Text", kFactorTexts[k],
                 {.anchor = kMiddle,
                  .size = {58.0f, 32.0f},
                  .fontSize = 22.0f,
                  .color = palette::White,
                  .bold = true});
        small.gameObject().SetActive(false);
        shop.MultiplierSmallIcons[k] = &small.gameObject();
    }
    // Aligned left so that the sentence begins beside the small pill: the pill ends at -118 and
    // the text box starts at -114.
    AddTermLabel(panel, "Description", "ShopMultiplierRewardText",
                 {.anchor = kMiddle,
                  .position = {36.0f, -64.0f},
                  .size = {300.0f, 56.0f},
                  .fontSize = 22.0f,
                  .color = palette::SoftInk,
                  .align = ui::TextAlign::MiddleLeft});
}

}  // namespace

// Creates the wallet first, since the back button and the test buttons are tied to it, then the
// shop, which is passed through the Add functions so that each can fill in its pointers and attach
// its listeners.
void BuildShopScene(engine::Scene& scene) {
    // The wallet keeps the last city as the current one, so the packs are priced in the money of
    // the city the player came from.
    auto& wallet = scene.CreateObject("UiManager").AddComponent<UiManager>();
    wallet.sceneWorldInd = LastCityPlayed();
    scene.CreateObject("SoundsManager").AddComponent<SoundsManager>();
    AddMissionsCounter(scene);  // gems spent here count for the SpendGems missions

    GameObject& canvas = AddScreenCanvas(scene, "ShopCanvas", palette::ShopBackground);
    // Sits on the canvas rather than on the column, because it also drives the reward windows,
    // which are children of the canvas.
    Shop& shop = canvas.AddComponent<Shop>();
    // The offers keep their portrait layout in the middle of a wide window; the reward windows dim it all.
    GameObject& column = AddPortraitColumn(canvas, "Column");
    AddTermLabel(column, "Title", "ShopTitle",
                 {.anchor = kTop,
                  .position = {0.0f, -120.0f},
                  .size = {440.0f, 64.0f},
                  .fontSize = 44.0f,
                  .color = palette::Ink,
                  .bold = true});
    ui::Button& back = AddTermButton(column, "BackButton", "ShopBack", {0.0f, 1.0f}, {68.0f, -48.0f},
                                     {112.0f, 52.0f}, palette::Slate);
    back.AddListener(&wallet, [](UiManager& m) { m.GoToPrevScene(); });

    AddBalances(column, shop);
    AddCashPacks(column, shop);
    AddMultipliers(column, shop);
    AddShopTestButtons(column, wallet);
    // Added to the canvas because the dim stretches over its parent: under the column it would
    // cover only the portrait strip.
    AddCashRewardWindow(canvas, shop);
    AddMultiplierWindow(canvas, shop);
}

}  // namespace quill::scenes
