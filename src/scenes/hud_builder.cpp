/** @file hud_builder.cpp Building the city HUD, its level-up window and its rate prompt. */
#include "scenes/hud_builder.h"

#include "city/game_canvas.h"
#include "core/dev_mode.h"
#include "economy/button_setup.h"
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

// The layout, top down: the top bar, the button row, the level strip, the band of running
// boosts under it (the city's lines start below it), the hints.
constexpr float kTopBarHeight = 96.0f;
// Offsets count down from the top edge. The row is 60 tall, so it runs from -98 to -158 and leaves
// 6 units before the level strip at -164. A change to one of these heights means moving the
// constants below it too.
constexpr float kButtonRowTop = -98.0f;
constexpr float kLevelStripTop = -164.0f;
constexpr float kLevelStripHeight = 40.0f;
// The strip ends at -164 - 40 = -204, so a hint top of -254 keeps 50 units free between them for
// the boosts.
constexpr float kHintTop = -254.0f;
// The developer buttons: a stack at the right edge, above the bottom bar, clear of the lines.
constexpr Vec2 kDevButtonSize{86.0f, 40.0f};
// A bottom bar 200 tall and 10 units off the bottom edge reaches up to 210, so the stack starts 6
// units above it.
constexpr float kDevStackBottom = 216.0f;
// The bottom bar: three cards side by side, 12 units apart.
constexpr float kBottomHeight = 200.0f;
// Three cards and four gaps fill the 540-unit bar exactly: 3 * 164 + 4 * 12 = 540. Widening a card
// takes the same amount from the gaps or the bar.
constexpr float kCardWidth = 164.0f;
// Cards are centred in the 200-unit bar, which leaves 6 units above and below.
constexpr float kCardHeight = 188.0f;
constexpr float kCardGap = 12.0f;

/** A HUD window: the dim over the city and a rounded white panel centred on the screen. */
GameObject& AddWindow(GameObject& window, Vec2 size) {
    // The dim is added before the panel so that the panel is drawn over it.
    AddWindowDim(window, palette::HudWindowDim);
    ui::Image& panel = AddWindowPanel(window, {0.0f, 0.0f}, size, palette::PanelBackground, 30.0f, 8.0f);
    panel.shadowColor = palette::PanelShadow;
    // Callers hang the contents on the returned panel but switch the outer window on and off, so
    // that the dim appears and goes with the panel.
    return panel.gameObject();
}

// Makes a button whose corner radius is half its height, so the ends are half circles. `position`
// is the button's centre, because the pivot is set to the middle; a caller that lines it up by an
// edge has to change the pivot afterwards. Caption and listener are left to the caller.
ui::Button& AddPillButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                          Color color) {
    auto& o = parent.CreateChild(name);
    auto& image = o.AddComponent<ui::Image>();
    image.Place(anchor, position, size);
    image.pivot = {0.5f, 0.5f};
    image.color = color;
    image.cornerRadius = size.y * 0.5f;
    image.shadowOffset = 4.0f;
    image.shadowColor = palette::ButtonShadow;
    return o.AddComponent<ui::Button>();
}

/** The top bar's background, across the window (made before the column, so drawn under it). */
void BuildTopBarBackground(GameObject& canvasObject) {
    auto& barImage = canvasObject.CreateChild("TopBarBackground").AddComponent<ui::Image>();
    PlaceAcross(barImage, 1.0f, 0.0f, 0.0f, kTopBarHeight);
    barImage.color = palette::TopBar;
    // Takes the taps that land on the bar, so they do not go through to the map behind it.
    barImage.raycastTarget = true;
}

// Builds the two counters and hands their labels to the HUD, which writes the amounts. The bar is
// a bare widget without an image, since its background is a separate object on the canvas.
void BuildTopBar(GameObject& column, GameCanvas& hud) {
    auto& bar = column.CreateChild("TopBar");
    PlaceAcross(bar.AddComponent<ui::Widget>(), 1.0f, 0.0f, 0.0f, kTopBarHeight);

    // The counters: a pill each, its icon at the left end and the amount in the rest, 8 units
    // clear of the icon, on one line that shrinks when the amount grows long.
    constexpr float kIconInset = 10.0f;
    // Returns the label rather than the pill, because the HUD needs just the text to change. `bar`
    // is captured by reference, which is fine as the lambda is used up within this function.
    auto counter = [&bar](const char* name, Vec2 anchor, Vec2 position, float width, const char* icon,
                          float iconSize, Color iconColor, const char* text, float fontSize) -> ui::Text& {
        GameObject& o =
            AddPill(bar, name, anchor, position, {width, 60.0f}, palette::TopBarPill, 30.0f).gameObject();
        AddLeadingIcon(o, icon, kIconInset, iconSize, iconColor);
        // The label fills what the icon leaves. For the cash pill, left = 10 + 44 + 8 = 62 and the
        // width is 282 - 62 - 16 = 204; its centre is (62 + 282 - 16) / 2 = 164, so it spans 62 to
        // 266.
        const float left = kIconInset + iconSize + 8.0f, right = 16.0f;
        ui::Text& label = AddLabel(o, text, "",
                                   {.anchor = {0.0f, 0.5f},
                                    .position = {(left + width - right) * 0.5f, 0.0f},
                                    .size = {width - left - right, 48.0f},
                                    .fontSize = fontSize,
                                    .color = palette::White,
                                    .bold = true});
        label.wrap = false;
        return label;
    };
    // Between the settings button (14 to 70 from the left) and the gems, 10 units from each.
    hud.MoneyText = &counter("Cash", {0.0f, 0.5f}, {80.0f, -4.0f}, 282.0f, "icon_cash", 44.0f,
                             palette::CashIcon, "MoneyText", 34.0f);
    // Placed from the right edge: in a 540-unit column it starts at 540 - 14 - 154 = 372, and the
    // cash pill ends at 80 + 282 = 362.
    hud.GemsText = &counter("Gems", {1.0f, 0.5f}, {-14.0f, -4.0f}, 154.0f, "icon_gem", 40.0f,
                            palette::GemIcon, "GemsText", 28.0f);
}

/** The level caption, the experience bar (or the level-up button in its place) and the profit badge. */
void BuildLevelStrip(GameObject& canvasObject, GameCanvas& hud) {
    auto& strip = canvasObject.CreateChild("LevelStrip");
    PlaceAcross(strip.AddComponent<ui::Widget>(), 1.0f, kLevelStripTop, 0.0f, kLevelStripHeight);

    // The strip is shared out from both ends with 8 units between the parts: the caption takes 12
    // to 168, the bar 176 to 424 and, in a 540-unit column, the badge 432 to 528.
    auto& captionPill = AddPill(strip, "Level", {0.0f, 0.5f}, {12.0f, 0.0f}, {156.0f, kLevelStripHeight},
                                palette::TopBar, kLevelStripHeight * 0.5f);
    auto& caption =
        AddLabel(captionPill.gameObject(), "xpText", "",
                 {.size = {142.0f, 34.0f}, .fontSize = 20.0f, .color = palette::White, .bold = true});
    hud.levelUp.xpText = &caption;

    // The bar group: a dark track and the fill over it.
    constexpr Vec2 kBarAt{176.0f, 0.0f};
    constexpr Vec2 kBarSize{248.0f, kLevelStripHeight};
    auto& barGroup =
        AddPill(strip, "xpSliderGO", {0.0f, 0.5f}, kBarAt, kBarSize, palette::TopBar, kBarSize.y * 0.5f);
    // Ten units smaller than the track both ways, 238 by 30, so a 5-unit rim of the track shows
    // all round. The radius follows the smaller height: 15 instead of 20.
    auto& fill =
        AddPill(barGroup.gameObject(), "xpSlider", {0.5f, 0.5f}, {0.0f, 0.0f},
                {kBarSize.x - 10.0f, kBarSize.y - 10.0f}, palette::XpFill, (kBarSize.y - 10.0f) * 0.5f);
    // Starts empty; the HUD moves the bar through this fraction and not by resizing the image.
    fill.fillAmount = 0.0f;
    // The HUD gets the track's object as well as the fill: switching the track off hides the fill,
    // its child, in one step. The level-up button is a sibling, so it can be shown while the track
    // is hidden.
    hud.levelUp.xpSliderGO = &barGroup.gameObject();
    hud.levelUp.xpSlider = &fill;

    // The level-up button takes the bar's place while a level-up waits.
    ui::Button& levelUp =
        AddPillButton(strip, "xpLevelUpgBut", {0.0f, 0.5f}, kBarAt, kBarSize, palette::Amber);
    // kBarAt is the left end of the bar. With the centre pivot from AddPillButton the button would
    // cover 52 to 300 instead of 176 to 424.
    levelUp.gameObject().GetComponent<ui::Image>()->pivot = {0.0f, 0.5f};
    AddTermLabel(
        levelUp.gameObject(), "Caption", "HudLevelUp",
        {.size = {kBarSize.x - 20.0f, 32.0f}, .fontSize = 22.0f, .color = palette::White, .bold = true});
    levelUp.AddListener(&hud, [](GameCanvas& h) { h.ShowLevelUpWindow(); });
    // Bar and button share one place, so the button starts hidden while the bar stays active.
    levelUp.gameObject().SetActive(false);
    hud.levelUp.xpLevelUpgBut = &levelUp.gameObject();

    // The overall profit badge, shown while a profit factor applies.
    auto& badge = AddPill(strip, "OverallProfitBadge", {1.0f, 0.5f}, {-12.0f, 0.0f},
                          {96.0f, kLevelStripHeight}, palette::Amber, kLevelStripHeight * 0.5f);
    auto& profit =
        AddLabel(badge.gameObject(), "OverallProfitText", "",
                 {.size = {84.0f, 32.0f}, .fontSize = 22.0f, .color = palette::White, .bold = true});
    hud.OverallProfitText = &profit;
    hud.shopMultiplier.ProfitTextColor =
        profit.color;  // what the badge returns to when a gem-shop multiplier ends
}

/** A hint bubble under the level strip, its arrow above `x` (from the left edge). */
GameObject& AddHint(GameObject& canvasObject, const std::string& name, float x, const std::string& text) {
    // `x` is measured from the column's left edge, not from the bubble, so callers can pass the
    // position of the thing they point at.
    auto& hint = canvasObject.CreateChild(name);
    auto& bubble = hint.AddComponent<ui::Image>();
    // Anchor and pivot are both the top left corner, so the position is that corner: 12 units in,
    // and 516 wide leaves 12 on the right of a 540-unit column.
    bubble.anchorMin = bubble.anchorMax = {0.0f, 1.0f};
    bubble.pivot = {0.0f, 1.0f};
    bubble.anchoredPosition = {12.0f, kHintTop};
    bubble.sizeDelta = {516.0f, 52.0f};
    bubble.color = palette::TutorialHint;
    bubble.cornerRadius = 16.0f;
    bubble.shadowOffset = 3.0f;
    // The bubble lets taps through, so it does not block what lies under it.
    bubble.raycastTarget = false;
    // The arrow is a child of the bubble, which itself starts at 12, hence the subtraction: x =
    // 300 becomes 288 inside the bubble. Its centre sits 4 units above the bubble's top edge, and
    // it has the bubble's colour so that the two read as one shape.
    AddLabel(hint, "Arrow", "\u25B2",
             {.anchor = {0.0f, 1.0f},
              .position = {x - 12.0f, 4.0f},
              .size = {30.0f, 22.0f},
              .fontSize = 20.0f,
              .color = palette::TutorialHint,
              .bold = true});
    AddTermLabel(hint, "Text", text,
                 {.size = {496.0f, 44.0f}, .fontSize = 20.0f, .color = palette::White, .bold = true});
    hint.SetActive(false);
    return hint;
}

/** One card of the bottom bar: icon and title, what the upgrade gives now, and its price button. */
UpgradeBut BuildUpgradeCard(GameObject& bar, int slot, const std::string& name, const std::string& title,
                            const std::string& icon, const std::string& caption) {
    // The centre of the card, one step being 164 + 12 = 176: slot 0 gives 94, slot 1 gives 270
    // (the middle of the bar) and slot 2 gives 446, which ends at 528.
    const float x = kCardGap + (kCardWidth + kCardGap) * static_cast<float>(slot) + kCardWidth * 0.5f;
    auto& card = AddPill(bar, name, {0.0f, 0.0f}, {x, kBottomHeight * 0.5f}, {kCardWidth, kCardHeight},
                         palette::White, 22.0f);
    // Needed because the position above is the card's centre, while its anchor is the bar's bottom
    // left corner.
    card.pivot = {0.5f, 0.5f};
    card.shadowOffset = 4.0f;
    card.shadowColor = palette::CardShadow;
    card.raycastTarget = true;  // a tap between the buttons does not reach the map
    GameObject& o = card.gameObject();
    AddIcon(o, "Icon", icon, {0.0f, 1.0f}, {26.0f, -24.0f}, 28.0f, palette::MutedInk);
    // Two lines where a language needs them ("Precio del billete").
    AddTermLabel(o, "Title", title,
                 {.anchor = {0.0f, 1.0f},
                  .position = {100.0f, -27.0f},
                  .size = {110.0f, 38.0f},
                  .fontSize = 17.0f,
                  .color = palette::MutedInk,
                  .bold = true,
                  .align = ui::TextAlign::MiddleLeft});
    // Holds pointers to parts of the card, not the parts themselves, so it can be returned by
    // value; the pointers are good as long as the card exists.
    UpgradeBut but;
    but.value = &AddLabel(o, "Value", "",
                          {.anchor = {0.5f, 1.0f},
                           .position = {0.0f, -66.0f},
                           .size = {kCardWidth - 20.0f, 40.0f},
                           .fontSize = 32.0f,
                           .color = palette::Ink,
                           .bold = true});
    // Behind the button: what shows once the last level is bought and the button is gone.
    AddTermLabel(o, "Max", "UpgradeMax",
                 {.anchor = {0.5f, 0.0f},
                  .position = {0.0f, 48.0f},
                  .size = {kCardWidth - 20.0f, 40.0f},
                  .fontSize = 26.0f,
                  .color = palette::Amber,
                  .bold = true});

    constexpr Vec2 kButtonSize{kCardWidth - 16.0f, 80.0f};
    // Made after the Max label, so it is drawn over it. Both are centred 48 units above the card's
    // bottom; the button's 148 by 80 covers the label's 144 by 40 completely.
    ui::Button& button =
        AddPillButton(o, "Buy", {0.5f, 0.0f}, {0.0f, 48.0f}, kButtonSize, palette::CashGreen);
    button.disabledColor = palette::DisabledTint;
    GameObject& b = button.gameObject();
    // Replaces the radius of 40 that AddPillButton derives from the 80-unit height.
    b.GetComponent<ui::Image>()->cornerRadius = 24.0f;
    ui::Text& captionText = AddLabel(b, "Caption", "",
                                     {.anchor = {0.5f, 1.0f},
                                      .position = {0.0f, -17.0f},
                                      .size = {kButtonSize.x - 20.0f, 20.0f},
                                      .fontSize = 15.0f,
                                      .color = palette::White,
                                      .bold = true});
    Localize(captionText, caption);
    AddIcon(b, "Icon", "icon_cash", {0.0f, 0.0f}, {24.0f, 27.0f}, 26.0f, palette::White);
    // 148 - 52 = 96 units wide and centred 14 right of the middle, so it spans 40 to 136 and
    // leaves the left end to the icon.
    ui::Text& price = AddLabel(b, "Price", "",
                               {.anchor = {0.5f, 0.0f},
                                .position = {14.0f, 27.0f},
                                .size = {kButtonSize.x - 52.0f, 32.0f},
                                .fontSize = 24.0f,
                                .color = palette::White,
                                .bold = true});
    // Gives the component the button, both texts and the colours for its enabled and disabled
    // looks. StartButColor repeats the colour the button was made with, so the two have to change
    // together.
    auto& setup = b.AddComponent<ButtonSetup>();
    setup.Button = &button;
    setup.ButtonNameText = &captionText;
    setup.PriceText = &price;
    setup.ActiveTextColor = palette::White;
    setup.DisabledTextColor = palette::DisabledText;
    setup.StartButColor = palette::CashGreen;
    but.upgradeBut = &setup;
    // The same label as setup.PriceText, so a text written through either pointer shows in one
    // place.
    but.price = &price;
    return but;
}

// Builds the three upgrade cards and connects them to the HUD. The cards sit on an inner object
// rather than on the bar itself, so they can be hidden apart from it.
void BuildBottomBar(GameObject& canvasObject, GameCanvas& hud) {
    auto& container = canvasObject.CreateChild("BottomContainer");
    auto& rect = container.AddComponent<ui::Widget>();
    // Anchored at the bottom edge by its top: the bar ends 10 units above the bottom.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.0f};
    // With the top edge as pivot, the bar's y is the height of its top above the screen's bottom:
    // 210 leaves the 10 units, while 0 puts the whole bar just below the screen. No position is
    // set here; the HUD gets the rect.
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {540.0f, kBottomHeight};
    hud.BottomContainerRT = &rect;

    auto& buttons = container.CreateChild("ButtonsWithoutBanner");
    // Stretched over the whole bar, so that card positions count from the bar's own corner.
    buttons.AddComponent<ui::Widget>().Stretch();
    hud.ButtonsWithoutBanner = &buttons;
    hud.priceUpgBut =
        BuildUpgradeCard(buttons, 0, "PriceUpgrade", "UpgradeFarePrice", "icon_price", "UpgradeButton");
    hud.speedUpgBut =
        BuildUpgradeCard(buttons, 1, "SpeedUpgrade", "UpgradeSpeed", "icon_speed", "UpgradeButton");
    hud.tracksUpgBut =
        BuildUpgradeCard(buttons, 2, "TracksUpgrade", "UpgradeTracks", "icon_tracks", "UpgradeBuild");
    // The click goes through the ButtonSetup, as UpgradeBut has no button pointer of its own.
    // These lines therefore have to follow the three assignments above.
    hud.priceUpgBut.upgradeBut->Button->AddListener(&hud, [](GameCanvas& h) { h.PriceUpgButFunc(); });
    hud.speedUpgBut.upgradeBut->Button->AddListener(&hud, [](GameCanvas& h) { h.SpeedUpgButFunc(); });
    hud.tracksUpgBut.upgradeBut->Button->AddListener(&hud, [](GameCanvas& h) { h.TracksUpgButFunc(); });
}

void BuildLevelUpWindow(GameObject& windows, GameCanvas& hud) {
    auto& window = windows.CreateChild("LevelUpWindow");
    // Stretched over its canvas, so the dim has the whole window to cover and the panel is centred
    // in it.
    window.AddComponent<ui::Widget>().Stretch();
    GameObject& panel = AddWindow(window, {460.0f, 400.0f});
    AddTermLabel(panel, "Title", "LevelUpTitle",
                 {.anchor = {0.5f, 1.0f},
                  .position = {0.0f, -56.0f},
                  .size = {400.0f, 56.0f},
                  .fontSize = 40.0f,
                  .color = palette::Amber,
                  .bold = true});
    AddTermLabel(panel, "Subtitle", "LevelUpSubtitle",
                 {.anchor = {0.5f, 1.0f},
                  .position = {0.0f, -112.0f},
                  .size = {400.0f, 32.0f},
                  .fontSize = 22.0f,
                  .color = palette::MutedInk});
    auto& bonusRow =
        AddPill(panel, "Bonus", {0.5f, 1.0f}, {0.0f, -168.0f}, {240.0f, 60.0f}, palette::Card, 30.0f);
    // Makes -168 the middle of the row instead of its top: it spans -138 to -198, 10 units below
    // the subtitle, which ends at -128.
    bonusRow.pivot = {0.5f, 0.5f};
    AddIcon(bonusRow.gameObject(), "Icon", "icon_cash", {0.0f, 0.5f}, {36.0f, 0.0f}, 36.0f,
            palette::CashGreen);
    // Left empty here; the HUD fills in the amount through this pointer.
    hud.levelUp.LevelUpBonusText = &AddLabel(bonusRow.gameObject(), "LevelUpBonusText", "",
                                             {.position = {20.0f, 0.0f},
                                              .size = {160.0f, 48.0f},
                                              .fontSize = 32.0f,
                                              .color = palette::Ink,
                                              .bold = true});

    ui::Button& claim =
        AddPillButton(panel, "Claim", {0.5f, 0.0f}, {0.0f, 96.0f}, {320.0f, 104.0f}, palette::CashGreen);
    GameObject& c = claim.gameObject();
    c.GetComponent<ui::Image>()->cornerRadius = 30.0f;
    AddTermLabel(c, "Caption", "LevelUpClaimTriple",
                 {.anchor = {0.5f, 1.0f},
                  .position = {0.0f, -24.0f},
                  .size = {280.0f, 28.0f},
                  .fontSize = 22.0f,
                  .color = palette::White,
                  .bold = true});
    AddIcon(c, "Icon", "icon_cash", {0.0f, 0.0f}, {58.0f, 36.0f}, 34.0f, palette::White);
    hud.levelUp.GetXpBonusSub = &AddLabel(c, "GetXpBonusSub", "",
                                          {.anchor = {0.5f, 0.0f},
                                           .position = {18.0f, 36.0f},
                                           .size = {200.0f, 44.0f},
                                           .fontSize = 34.0f,
                                           .color = palette::White,
                                           .bold = true});
    // The 3 belongs with the "LevelUpClaimTriple" caption; change both or the button promises
    // something else than it passes on. It is the one button made for this window.
    claim.AddListener(&hud, [](GameCanvas& h) { h.LevelUpButFunc(3); });
    // Hidden only after its contents are built; the HUD shows it through the pointer stored next.
    window.SetActive(false);
    hud.levelUp.LevelUpWindow = &window;
}

void BuildRateWindow(GameObject& windows, GameCanvas& hud) {
    auto& window = windows.CreateChild("RateWindow");
    window.AddComponent<ui::Widget>().Stretch();
    GameObject& panel = AddWindow(window, {460.0f, 330.0f});
    AddTermLabel(panel, "Title", "RateTitle",
                 {.anchor = {0.5f, 1.0f},
                  .position = {0.0f, -56.0f},
                  .size = {400.0f, 52.0f},
                  .fontSize = 32.0f,
                  .color = palette::Ink,
                  .bold = true});
    AddTermLabel(panel, "Text", "RateText",
                 {.anchor = {0.5f, 1.0f},
                  .position = {0.0f, -124.0f},
                  .size = {380.0f, 60.0f},
                  .fontSize = 21.0f,
                  .color = palette::MutedInk});
    // The two answers mirror each other at 96 units either side of the middle. Each is 180 wide,
    // so they leave 12 units between them and 44 to the panel's edges.
    ui::Button& rate =
        AddPillButton(panel, "Rate", {0.5f, 0.0f}, {96.0f, 70.0f}, {180.0f, 76.0f}, palette::CashGreen);
    AddTermLabel(rate.gameObject(), "Caption", "RateButton",
                 {.size = {150.0f, 40.0f}, .fontSize = 26.0f, .color = palette::White, .bold = true});
    rate.AddListener(&hud, [](GameCanvas& h) { h.RateBut(); });
    ui::Button& later =
        AddPillButton(panel, "Later", {0.5f, 0.0f}, {-96.0f, 70.0f}, {180.0f, 76.0f}, palette::QuietButton);
    AddTermLabel(later.gameObject(), "Caption", "RateLater",
                 {.size = {150.0f, 40.0f}, .fontSize = 26.0f, .color = palette::MutedInk, .bold = true});
    later.AddListener(&hud, [](GameCanvas& h) { h.CloseRateWindow(); });
    window.SetActive(false);
    hud.ratePrompt.RateWindow = &window;
}

}  // namespace

// Adds a button to the row at slot `index`, counted from 0. Left edges are at 12 + 104 * index and
// buttons are 96 wide, so slot 4 covers 428 to 524 and a slot 5 would run past the row. The index
// is not checked, and two buttons with the same one overlap. The caller adds the listener.
ui::Button& AddHudButton(engine::GameObject& row, int index, const std::string& caption,
                         const std::string& icon) {
    auto& o = row.CreateChild("Button " + caption);
    auto& image = o.AddComponent<ui::Image>();
    // Five fit across the 540-unit row.
    image.Place({0.0f, 0.5f}, {12.0f + 104.0f * static_cast<float>(index), 0.0f}, {96.0f, 56.0f});
    image.pivot = {0.0f, 0.5f};
    image.color = palette::White;
    image.cornerRadius = 16.0f;
    image.shadowOffset = 3.0f;
    auto& button = o.AddComponent<ui::Button>();
    // An empty icon name means a caption-only button: no icon object is made, and the caption
    // below gets 84 units instead of 52.
    if (!icon.empty()) {
        auto& iconObject = o.CreateChild("Icon");
        auto& iconImage = iconObject.AddComponent<ui::Image>();
        iconImage.Place({0.0f, 0.5f}, {8.0f, 0.0f}, {36.0f, 36.0f});
        iconImage.pivot = {0.0f, 0.5f};
        iconImage.art = icon;
        iconImage.color = palette::SoftInk;
        // Leaves the tap to the button's own image underneath.
        iconImage.raycastTarget = false;
    }
    // 28 units tall, so a badge on the button's top corner stays clear of it.
    auto& label = AddLabel(o, "Caption", caption,
                           {.anchor = {1.0f, 0.5f},
                            .position = {-6.0f, 0.0f},
                            .size = {icon.empty() ? 84.0f : 52.0f, 28.0f},
                            .fontSize = 17.0f,
                            .color = palette::ButtonInk,
                            .bold = true});
    label.wrap = false;
    // The position is the caption's right edge, 6 units inside the button, so a wider caption
    // grows to the left.
    label.pivot = {1.0f, 0.5f};
    label.shrinkToFit = true;
    return button;
}

// Adds a button on top of the developer stack. Call it only when hud.devButtons is set, which
// BuildHud does just while dev::Enabled() holds; the pointer is used without a check.
ui::Button& AddDeveloperButton(const Hud& hud, const std::string& name, const std::string& caption) {
    GameObject& stack = *hud.devButtons;
    // Counted before the new child is created, so the first button gets 0. Steps are 40 + 6 = 46
    // units: the buttons go to 216, 262, 308 and so on. Taking a button out of the stack would
    // make the next one land on a place already in use.
    const auto index = static_cast<float>(stack.ChildCount());
    auto& o = stack.CreateChild(name);
    auto& image = o.AddComponent<ui::Image>();
    image.Place({1.0f, 0.0f}, {-6.0f, kDevStackBottom + (kDevButtonSize.y + 6.0f) * index}, kDevButtonSize);
    image.color = palette::White;
    image.cornerRadius = 12.0f;
    image.shadowOffset = 3.0f;
    auto& label = AddLabel(o, "Caption", caption,
                           {.size = {kDevButtonSize.x - 10.0f, kDevButtonSize.y - 8.0f},
                            .fontSize = 16.0f,
                            .color = palette::ButtonInk,
                            .bold = true});
    label.wrap = false;
    return o.AddComponent<ui::Button>();
}

// Creates the HUD canvas and the windows canvas in the scene and returns pointers to the parts
// that later builders need. Objects made later are drawn over earlier siblings, so the order of
// the calls is also the drawing order. The returned pointers are good as long as the scene keeps
// these objects.
Hud BuildHud(engine::Scene& scene, const CityData& /*city*/) {
    Hud hud;
    auto& canvasObject = scene.CreateObject("GameCanvas");
    canvasObject.AddComponent<ui::Canvas>();
    auto& gameCanvas = canvasObject.AddComponent<GameCanvas>();
    hud.canvas = &canvasObject;
    hud.gameCanvas = &gameCanvas;

    BuildTopBarBackground(canvasObject);
    GameObject& column = AddPortraitColumn(canvasObject, "HudColumn");
    hud.column = &column;
    BuildTopBar(column, gameCanvas);
    BuildLevelStrip(column, gameCanvas);

    // Left empty here; AddHudButton fills it through hud.buttonRow.
    auto& row = column.CreateChild("ButtonRow");
    PlaceAcross(row.AddComponent<ui::Widget>(), 1.0f, kButtonRowTop, 0.0f, 60.0f);
    hud.buttonRow = &row;

    // The hints point up: at the level-up button, and toward the map button (the row's first).
    gameCanvas.levelUp.LevelUpTutorial = &AddHint(column, "LevelUpTutorial", 176.0f + 124.0f, "HintLevelUp");
    // 12 + 48 is the middle of the first button, which starts at 12 and is 96 wide. The 176 + 124
    // above is likewise the middle of the 248-unit level-up button. Both repeat numbers from other
    // functions and have to follow them.
    gameCanvas.levelUp.WorldMapTutorial = &AddHint(column, "WorldMapTutorial", 12.0f + 48.0f, "HintWorldMap");

    BuildBottomBar(column, gameCanvas);

    if (dev::Enabled()) {
        auto& stack = column.CreateChild("DeveloperButtons");
        // Stretched over the column, so the buttons can be placed from its bottom right corner.
        stack.AddComponent<ui::Widget>().Stretch();
        hud.devButtons = &stack;
    }

    // The windows above everything else of the city, the line window included.
    auto& windows = scene.CreateObject("LevelUpCanvas");
    // A canvas of its own, outside the portrait column, lets the dims cover the full width, and
    // the sorting order puts it above canvases with a lower one.
    windows.AddComponent<ui::Canvas>().sortingOrder = 60;
    BuildLevelUpWindow(windows, gameCanvas);
    BuildRateWindow(windows, gameCanvas);
    return hud;
}

}  // namespace quill::scenes
