/** @file line_window_builder.cpp Building the line window: pages, price buttons, the tap that opens it. */
#include "scenes/line_window_builder.h"

#include <fmt/format.h>

#include <string>

#include "core/game_rules.h"
#include "economy/button_setup.h"
#include "lines/trail.h"
#include "platform/engine/visuals.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/localized_label.h"
#include "scenes/menu_widgets.h"
#include "scenes/palette.h"
#include "scenes/window_widgets.h"

namespace quill::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Builds the line window as one object tree and hands its pieces to LineInfoCanvas as pointers.
// BuildLineWindow fills the canvas's trails and medal names first, then makes the dim, the panel
// and one page per line; the trails must come first because each page takes its colour from its
// line's trail. The header, standard and prestige builders write the widgets they make straight
// into that line's LineUpgradeWindow. Button listeners carry the line index and call back into the
// one shared canvas. Pages and window are left inactive, and the tap opener gets the same trails.
constexpr float kLinePanelHeight = 480.0f;
// Must stay larger than what BuildHeader uses: the 72-unit medal centred 58 below the top reaches
// down to 94, and the colour strip is placed at 104.
constexpr float kHeaderHeight = 124.0f;

/** A rounded button with a small caption at its top and an icon at the bottom left. */
struct PillButton {
    // All three stay null until AddPillButton fills them. They point at components on objects
    // under the caller's parent, so the struct can be dropped once they are copied.
    ui::Button* button = nullptr;
    ui::Text* caption = nullptr;
    ui::Image* icon = nullptr;
};

// Image and Button share one object, with the caption and icon as its children. The inner layout
// follows from the width: a pill 200 wide gets a caption 176 wide and an icon centred 62 left of
// its middle.
PillButton AddPillButton(GameObject& parent, const std::string& name, const std::string& caption,
                         const std::string& icon, float iconSize, Vec2 anchor, Vec2 position, Vec2 size,
                         Color color) {
    GameObject& o = parent.CreateChild(name);
    auto& image = o.AddComponent<ui::Image>();
    PlaceCentred(image, anchor, position, size);
    image.color = color;
    image.cornerRadius = 24.0f;
    image.shadowOffset = 4.0f;
    image.shadowColor = palette::ButtonShadow;
    PillButton built;
    built.button = &o.AddComponent<ui::Button>();
    built.caption = &AddLabel(o, "Caption", "",
                              {.anchor = {0.5f, 1.0f},
                               .position = {0.0f, -18.0f},
                               .size = {size.x - 24.0f, 22.0f},
                               .fontSize = 16.0f,
                               .color = palette::White,
                               .bold = true});
    // The label is made with empty text because its wording comes from the term bound here.
    Localize(*built.caption, caption);
    // Anchored at the bottom middle, then shifted left so that the centre is 38 units inside the
    // left edge whatever the width: a pill 212 wide gives -106 + 38 = -68.
    built.icon = &AddIcon(o, "Icon", icon, {0.5f, 0.0f}, {-size.x * 0.5f + 38.0f, 30.0f}, iconSize);
    return built;
}

/**
 * A pill that buys something: a caption over an icon and a price, and the price button that
 * keeps it usable only while it can be paid.
 */
ButtonSetup& AddPriceButton(GameObject& parent, const std::string& name, const std::string& caption,
                            const std::string& icon, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                            bool gems) {
    // The fixed icon size of 30 matters for the price: the icon ends 53 units from the pill's left
    // edge and the price box starts at 54, so a larger icon would run into the digits.
    const PillButton pill = AddPillButton(parent, name, caption, icon, 30.0f, anchor, position, size, color);
    pill.button->disabledColor = palette::DisabledTint;
    GameObject& o = pill.button->gameObject();
    // Left empty, since no price is known while building; ButtonSetup gets the pointer below.
    ui::Text& price = AddLabel(o, "Price", "",
                               {.anchor = {0.5f, 0.0f},
                                .position = {14.0f, 30.0f},
                                .size = {size.x - 80.0f, 36.0f},
                                .fontSize = 27.0f,
                                .color = palette::White,
                                .bold = true});

    auto& setup = o.AddComponent<ButtonSetup>();
    setup.Button = pill.button;
    setup.ButtonNameText = pill.caption;
    setup.PriceText = &price;
    setup.ActiveTextColor = palette::White;
    setup.DisabledTextColor = palette::DisabledText;
    // The same colour the pill's image was given, so the setup knows the enabled look as well as
    // the text colours.
    setup.StartButColor = color;
    // Picks the currency: the train and station rows pass false for cash, the prestige offer
    // passes true for gems.
    setup.isGemsNeeded = gems;
    return setup;
}

/** One row of the standard container: what the line has of it, and the button that adds one more. */
struct UpgradeRow {
    // Both are copied into the line's LineUpgradeWindow by BuildStandardContainer; the row itself
    // is not kept.
    ui::Text* count = nullptr;
    ButtonSetup* button = nullptr;
};

// Lays out one card: icon disc at the left, title above count in the middle, price button at the
// right. The title and count boxes share the span from 110 to 234 units from the card's left edge,
// so both start at the same x.
UpgradeRow AddUpgradeRow(GameObject& parent, const std::string& name, const std::string& title,
                         const std::string& icon, const std::string& caption, int limit, float fromTop,
                         Color lineColor) {
    ui::Image& card = AddCard(parent, name, fromTop, 112.0f);
    GameObject& o = card.gameObject();
    // A corner radius of half the size, 38 of 76, turns the square into a circle. It spans 18 to
    // 94 from the left edge, which keeps it clear of the text at 110.
    AddImage(o, "IconDisc", {0.0f, 0.5f}, {56.0f, 0.0f}, {76.0f, 76.0f}, lineColor, 38.0f);
    AddIcon(o, "Icon", icon, {0.0f, 0.5f}, {56.0f, 0.0f}, 46.0f);
    // From the icon to 12 units short of the button, so a right-to-left title stays clear of it.
    AddTermLabel(o, "Title", title,
                 {.anchor = {0.0f, 0.5f},
                  .position = {172.0f, 20.0f},
                  .size = {124.0f, 28.0f},
                  .fontSize = 20.0f,
                  .color = palette::MutedInk,
                  .align = ui::TextAlign::MiddleLeft});
    UpgradeRow row;
    // The owned number starts as 1 without asking the trail for its real count; the returned
    // pointer is what allows the text to be rewritten later.
    row.count = &AddLabel(o, "Count", fmt::format("1/{}", limit),
                          {.anchor = {0.0f, 0.5f},
                           .position = {172.0f, -14.0f},
                           .size = {124.0f, 44.0f},
                           .fontSize = 36.0f,
                           .color = palette::Ink,
                           .bold = true,
                           .align = ui::TextAlign::MiddleLeft});
    row.button = &AddPriceButton(o, "Upgrade", caption, "icon_cash", {1.0f, 0.5f}, {-118.0f, 0.0f},
                                 {200.0f, 84.0f}, palette::CashGreen, false);
    return row;
}

// Takes the line index counted from 0 but shows it counted from 1, on the badge and in the title
// alike, so page 0 reads 1 in both places. Only the medal goes into widgets, as the rest of the
// header is fixed once built.
void BuildHeader(GameObject& page, int t, Color lineColor, LineUpgradeWindow& widgets) {
    GameObject& header = page.CreateChild("Header");
    auto& disc =
        AddImage(header, "LineBadge", {0.0f, 1.0f}, {58.0f, -58.0f}, {64.0f, 64.0f}, lineColor, 32.0f);
    disc.shadowOffset = 3.0f;
    AddLabel(disc.gameObject(), "Number", std::to_string(t + 1),
             {.size = {56.0f, 50.0f}, .fontSize = 32.0f, .color = palette::White, .bold = true});
    // The number is passed as a parameter of the term rather than joined to the text, so each
    // translation can put it where its wording needs it.
    Localize(AddLabel(header, "Title", "",
                      {.anchor = {0.0f, 1.0f},
                       .position = {210.0f, -58.0f},
                       .size = {200.0f, 52.0f},
                       .fontSize = 34.0f,
                       .color = palette::Ink,
                       .bold = true,
                       .align = ui::TextAlign::MiddleLeft}),
             "LineTitle", {{"number", std::to_string(t + 1)}});
    // Starts on the first medal as a placeholder. Centred 130 from the right edge it spans 94 to
    // 166, leaving room for the panel's close button, which reaches 81.
    widgets.CurPrestige = &AddIcon(header, "CurPrestige", "medal_00", {1.0f, 1.0f}, {-130.0f, -58.0f}, 72.0f);
    auto& strip = header.CreateChild("ColourStrip").AddComponent<ui::Image>();
    PlaceAcross(strip, 1.0f, -104.0f, 48.0f, 8.0f);
    strip.color = lineColor;
    strip.cornerRadius = 4.0f;
    // Decoration only, so it must not catch taps.
    strip.raycastTarget = false;
}

// Fills the standard half of widgets: two upgrade rows, their counts and buttons, and two hints.
// It has the same body offset as the prestige container, so the two are alternatives for one space
// and are registered separately.
void BuildStandardContainer(GameObject& body, LineInfoCanvas& canvas, int t, Color lineColor,
                            LineUpgradeWindow& widgets) {
    GameObject& container = AddBody(body, "StandartUpgContainer", 0.0f);
    widgets.StandartUpgContainer = &container;
    // Rows start at 12 and 140 with cards 112 high, which leaves a gap of 16 between them. Both
    // limits come from the game rules, so the count and the hint below agree.
    UpgradeRow trains = AddUpgradeRow(container, "Trains", "LineTrains", "icon_train", "LineAddTrain",
                                      rules::kTrainsPerLine, 12.0f, lineColor);
    UpgradeRow stations = AddUpgradeRow(container, "Stations", "LineStations", "icon_station",
                                        "LineAddStation", rules::kStationsPerLine, 140.0f, lineColor);
    widgets.MetrosCount = trains.count;
    widgets.MetrosUpgradeBut = trains.button;
    widgets.StationsCount = stations.count;
    widgets.StationsUpgradeBut = stations.button;
    // The index is captured by value because t is a parameter that no longer exists when the tap
    // arrives.
    trains.button->Button->AddListener(&canvas, [t](LineInfoCanvas& c) { c.AddMetro(t); });
    stations.button->Button->AddListener(&canvas, [t](LineInfoCanvas& c) { c.AddStation(t); });
    auto& hint = AddLabel(container, "Hint", "",
                          {.anchor = {0.5f, 0.0f},
                           .position = {0.0f, 44.0f},
                           .size = {440.0f, 30.0f},
                           .fontSize = 18.0f,
                           .color = palette::MutedInk});
    Localize(hint, "LinePrestigeHint",
             {{"trains", std::to_string(rules::kTrainsPerLine)},
              {"stations", std::to_string(rules::kStationsPerLine)}});
    widgets.PrestigeHint = &hint.gameObject();
    // Occupies exactly the same place as the hint above, so only one of the two may be active at a
    // time.
    auto& done = AddLabel(container, "LastPrestigeHint", "",
                          {.anchor = {0.5f, 0.0f},
                           .position = {0.0f, 44.0f},
                           .size = {440.0f, 30.0f},
                           .fontSize = 18.0f,
                           .color = palette::MutedInk});
    Localize(done, "LineLastPrestige");
    // Hidden after its term is bound; the ordinary hint is the one that starts visible.
    done.gameObject().SetActive(false);
    widgets.LastPrestigeHint = &done.gameObject();
}

// Fills the prestige half of widgets: two progress cards and, below them, an offer with a gem
// button and a video button for the same prestige step.
void BuildPrestigeContainer(GameObject& body, LineInfoCanvas& canvas, int t, LineUpgradeWindow& widgets) {
    GameObject& container = AddBody(body, "PrestigeUpgContainer", 0.0f);
    widgets.PrestigeUpgContainer = &container;

    ui::Image& first = AddCard(container, "FirstPrestigeProgress", 12.0f, 112.0f);
    widgets.FirstPrestigeProgress = &first.gameObject();
    AddIcon(first.gameObject(), "Medal", "medal_00", {0.0f, 0.5f}, {62.0f, 0.0f}, 84.0f);
    AddTermLabel(first.gameObject(), "Text", "LineFirstPrestige",
                 {.anchor = {0.0f, 0.5f},
                  .position = {270.0f, 0.0f},
                  .size = {300.0f, 44.0f},
                  .fontSize = 27.0f,
                  .color = palette::Ink,
                  .bold = true,
                  .align = ui::TextAlign::MiddleLeft});

    // Takes the same slot as the first-prestige card (offset 12, height 112), so the two are
    // alternatives: one for a line without a medal yet, the other showing the current medal and
    // the next.
    ui::Image& progress = AddCard(container, "PrestigeProgress", 12.0f, 112.0f);
    widgets.PrestigeProgress = &progress.gameObject();
    GameObject& p = progress.gameObject();
    AddTermLabel(p, "Text", "LineNextMedal",
                 {.anchor = {0.0f, 0.5f},
                  .position = {110.0f, 0.0f},
                  .size = {170.0f, 36.0f},
                  .fontSize = 24.0f,
                  .color = palette::MutedInk,
                  .bold = true,
                  .align = ui::TextAlign::MiddleLeft});
    // Measured from the right edge, the medal spans 242 to 158, the arrow 153 to 103 and the next
    // medal 100 to 16, so the three sit side by side without touching. Both medals are
    // placeholders reachable through widgets.
    widgets.PrestigeProgressImg1 = &AddIcon(p, "Medal", "medal_00", {1.0f, 0.5f}, {-200.0f, 0.0f}, 84.0f);
    AddLabel(p, "Arrow", "\u2192",
             {.anchor = {1.0f, 0.5f},
              .position = {-128.0f, 0.0f},
              .size = {50.0f, 50.0f},
              .fontSize = 40.0f,
              .color = palette::MutedInk,
              .bold = true});
    widgets.PrestigeProgressImg2 = &AddIcon(p, "NextMedal", "medal_01", {1.0f, 0.5f}, {-58.0f, 0.0f}, 84.0f);

    // The progress cards end at 12 + 112 = 124, so the offer starts 12 units below them.
    GameObject& offer = AddBody(container, "SubPrestigeUpg", 136.0f);
    widgets.SubPrestigeUpg = &offer;
    auto& note = AddLabel(offer, "Text", "",
                          {.anchor = {0.5f, 1.0f},
                           .position = {0.0f, -30.0f},
                           .size = {440.0f, 50.0f},
                           .fontSize = 19.0f,
                           .color = palette::MutedInk});
    Localize(note, "LinePrestigeNote");
    note.shrinkToFit = false;
    // The two buttons mirror each other: centres at -116 and 116 with a width of 212 leave 20
    // units between them.
    ButtonSetup& gems = AddPriceButton(offer, "PrestigeUpgBut", "LinePrestige", "icon_gem", {0.5f, 0.0f},
                                       {-116.0f, 76.0f}, {212.0f, 88.0f}, palette::GemViolet, true);
    widgets.PrestigeUpgBut = &gems;
    gems.Button->AddListener(&canvas, [t](LineInfoCanvas& c) { c.PrestigeUpgradeFunc(t); });

    // Uses the plain pill without a ButtonSetup, as a video has no price to compare with the
    // wallet. The label added below stands where a price would be.
    const PillButton video =
        AddPillButton(offer, "PrestigeVideoBut", "LinePrestige", "icon_video", 32.0f, {0.5f, 0.0f},
                      {116.0f, 76.0f}, {212.0f, 88.0f}, palette::ActionBlue);
    video.button->AddListener(&canvas, [t](LineInfoCanvas& c) { c.PrestigeUpgradeRV(t); });
    AddTermLabel(video.button->gameObject(), "Text", "LineWatchVideo",
                 {.anchor = {0.5f, 0.0f},
                  .position = {18.0f, 30.0f},
                  .size = {140.0f, 34.0f},
                  .fontSize = 24.0f,
                  .color = palette::White,
                  .bold = true});
}

// Reads the colour from the line's own drawing, so the page matches the line on the map. A null
// trail, or one whose object has no PathLine, gives the fallback colour.
Color LineColor(const Trail* trail) {
    if (trail)
        if (const auto* drawing = trail->gameObject().GetComponent<engine::PathLine>()) return drawing->color;
    return palette::UnknownLine;
}

}  // namespace

LineWindow BuildLineWindow(engine::Scene& scene, const std::vector<GameObject*>& lines) {
    LineWindow built;
    GameObject& root = scene.CreateObject("LineInfoCanvas");
    // Decides what the window covers: the order has to stay above that of the HUD's canvas.
    root.AddComponent<ui::Canvas>().sortingOrder = 50;
    LineInfoCanvas& canvas = root.AddComponent<LineInfoCanvas>();
    built.canvas = &canvas;
    // Stops at the shorter of the two lists, so surplus lines are ignored. A null entry in lines
    // becomes a null trail, which LineColor accepts.
    for (size_t t = 0; t < lines.size() && t < canvas.trails.size(); ++t)
        canvas.trails[t] = lines[t] ? lines[t]->GetComponent<Trail>() : nullptr;
    // The list position is the medal level, and the number is padded to two digits to match the
    // icon names: level 3 becomes medal_03.
    for (int level = 0; level < rules::kMedals; ++level)
        canvas.Medals.push_back(fmt::format("medal_{:02d}", level));

    // Everything visible hangs under this child, so it can be switched off while the root object
    // carrying LineInfoCanvas stays active.
    GameObject& window = root.CreateChild("Window");
    canvas.Window = &window;

    // The dimmed city: a tap anywhere outside the panel closes the window.
    GameObject& dim = window.CreateChild("Dim");
    auto& dimImage = dim.AddComponent<ui::Image>();
    dimImage.Stretch();
    dimImage.color = palette::WindowDim;
    auto& dimButton = dim.AddComponent<ui::Button>();
    dimButton.pressedColor = palette::White;  // the whole screen must not flash on a press
    dimButton.AddListener(&canvas, [](LineInfoCanvas& c) { c.CloseCanvas(); });

    // A sibling of the dim, not its child, so taps on the panel never reach the dim's button; in the
    // portrait column, so a wide window keeps the panel's shape.
    GameObject& panel = AddPortraitColumn(window, "Column").CreateChild("Panel");
    auto& panelImage = panel.AddComponent<ui::Image>();
    PlaceAcross(panelImage, 0.0f, 14.0f, 28.0f, kLinePanelHeight);
    panelImage.color = palette::PanelBackground;
    panelImage.cornerRadius = 30.0f;
    panelImage.shadowOffset = 8.0f;
    panelImage.shadowColor = palette::PanelShadow;

    // Runs over the canvas's fixed number of lines, not over lines.size(), so a line without an
    // object still has a page, in the fallback colour. Windows is filled in the same order, so a
    // page's position there equals its line index.
    for (int t = 0; t < LineInfoCanvas::kLines; ++t) {
        GameObject& page = panel.CreateChild("Page " + std::to_string(t));
        page.AddComponent<ui::Widget>().Stretch();
        canvas.Windows.push_back(&page);
        // A reference into the canvas's own array: the three builders write through it, and
        // nothing has to be copied back.
        LineUpgradeWindow& widgets = canvas.lineUpgradeWindow[static_cast<size_t>(t)];
        const Color color = LineColor(canvas.trails[static_cast<size_t>(t)]);
        BuildHeader(page, t, color, widgets);
        GameObject& body = AddBody(page, "Body", kHeaderHeight);
        BuildStandardContainer(body, canvas, t, color, widgets);
        BuildPrestigeContainer(body, canvas, t, widgets);
        page.SetActive(false);
    }

    // Made once on the panel rather than on a page, so it serves every line and stays when pages
    // are switched.
    AddCloseButton(panel, "Close", {-52.0f, -58.0f}, 58.0f, palette::CloseDisc, 28.0f, palette::CloseCross)
        .AddListener(&canvas, [](LineInfoCanvas& c) { c.CloseCanvas(); });

    window.SetActive(false);

    // Lives outside the window object, because a component under the inactive window could not
    // react to the tap that opens it.
    auto& opener = scene.CreateObject("LineTapOpener").AddComponent<LineTapOpener>();
    opener.window = &canvas;
    // Has to come after the loop that fills canvas.trails.
    opener.trails = canvas.trails;
    built.opener = &opener;
    return built;
}

}  // namespace quill::scenes
