/** @file menu_widgets.cpp The widgets every screen is built from. */
#include "scenes/menu_widgets.h"

#include "city/sounds_manager.h"
#include "economy/ui_manager.h"
#include "economy/wallet_display.h"
#include "platform/ui/canvas.h"
#include "scenes/localized_label.h"
#include "scenes/map_scene.h"

namespace quill::scenes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Returns the canvas object, not the background. The background is created first, so whatever a
// caller adds to the result comes after it among the children, and with raycastTarget off it takes
// no taps itself.
GameObject& AddScreenCanvas(engine::Scene& scene, const std::string& name, Color background) {
    auto& canvasObject = scene.CreateObject(name);
    canvasObject.AddComponent<ui::Canvas>();
    auto& backgroundObject = canvasObject.CreateChild("Background");
    auto& image = backgroundObject.AddComponent<ui::Image>();
    image.Stretch();
    image.color = background;
    image.raycastTarget = false;
    return canvasObject;
}

// The two horizontal anchors coincide, so sizeDelta.x is the width itself; the vertical ones span
// the parent, so a sizeDelta.y of 0 means full height. On a canvas 960 units wide the column runs
// from 210 to 750.
GameObject& AddPortraitColumn(GameObject& canvas, const std::string& name) {
    GameObject& column = canvas.CreateChild(name);
    auto& w = column.AddComponent<ui::Widget>();
    w.anchorMin = {0.5f, 0.0f};
    w.anchorMax = {0.5f, 1.0f};
    w.pivot = {0.5f, 0.5f};
    w.sizeDelta = {540.0f, 0.0f};
    return column;
}

// The pivot is written after Place, so `centre` means the middle of the widget whatever pivot
// Place leaves behind. Keep this order.
void PlaceCentred(ui::Widget& widget, Vec2 anchor, Vec2 centre, Vec2 size) {
    widget.Place(anchor, centre, size);
    widget.pivot = {0.5f, 0.5f};
}

// `edge` sets both anchors and the pivot, so `offset` is measured between matching edges. The
// anchors span the full width, which is why the inset goes in as a negative size. With edge 1,
// offset -100, inset 48 and height 80 in a parent 540 wide, the widget is 492 wide, with 24 free
// on each side, and lies 100 to 180 units below the top.
void PlaceAcross(ui::Widget& widget, float edge, float offset, float inset, float height) {
    widget.anchorMin = {0.0f, edge};
    widget.anchorMax = {1.0f, edge};
    widget.pivot = {0.5f, edge};
    widget.anchoredPosition = {0.0f, offset};
    widget.sizeDelta = {-inset, height};
}

// The defaults of LabelOptions give a zero size and a zero font size, so callers have to fill in
// both. Because the text shrinks to fit, fontSize is an upper limit. Tap handling is left alone
// here; AddMenuButton switches it off for its caption.
ui::Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text,
                   const LabelOptions& options) {
    auto& o = parent.CreateChild(name);
    auto& label = o.AddComponent<ui::Text>();
    PlaceCentred(label, options.anchor, options.position, options.size);
    label.text = text;
    label.fontSize = options.fontSize;
    label.color = options.color;
    label.bold = options.bold;
    label.alignment = options.align;
    label.shrinkToFit = true;
    return label;
}

// Turns raycastTarget off, so this is not the base for something that must be pressed.
// AddMenuButton makes its own image for that reason.
ui::Image& AddImage(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                    Color color, float corner) {
    auto& image = parent.CreateChild(name).AddComponent<ui::Image>();
    PlaceCentred(image, anchor, position, size);
    image.color = color;
    image.cornerRadius = corner;
    image.raycastTarget = false;
    return image;
}

ui::Image& AddIcon(GameObject& parent, const std::string& name, const std::string& art, Vec2 anchor,
                   Vec2 position, float size, Color color) {
    ui::Image& icon = AddImage(parent, name, anchor, position, {size, size}, color);
    icon.art = art;
    return icon;
}

// Moving the pivot to the left edge makes `inset` the gap before the icon instead of the distance
// to its centre: inset 8 and size 34 cover 8 to 42. The object is named "Icon" whatever the art.
ui::Image& AddLeadingIcon(GameObject& parent, const std::string& art, float inset, float size, Color color) {
    ui::Image& icon = AddIcon(parent, "Icon", art, {0.0f, 0.5f}, {inset, 0.0f}, size, color);
    icon.pivot = {0.0f, 0.5f};
    return icon;
}

// AddImage centres the image on `position`; replacing the pivot afterwards makes `position` apply
// to the matching corner or edge. With {1, 1} and {-10, -10} the pill's top right corner lies 10
// units inside the parent's.
ui::Image& AddPill(GameObject& parent, const std::string& name, Vec2 anchorAndPivot, Vec2 position, Vec2 size,
                   Color color, float corner) {
    ui::Image& pill = AddImage(parent, name, anchorAndPivot, position, size, color, corner);
    pill.pivot = anchorAndPivot;
    return pill;
}

// The pivot is at the bottom, so the height taken off comes away from the top only. In a parent
// 600 tall, a `top` of 100 leaves the lower 500.
GameObject& AddBody(GameObject& parent, const std::string& name, float top) {
    GameObject& o = parent.CreateChild(name);
    auto& w = o.AddComponent<ui::Widget>();
    w.anchorMin = {0.0f, 0.0f};
    w.anchorMax = {1.0f, 1.0f};
    w.pivot = {0.5f, 0.0f};
    w.sizeDelta = {0.0f, -top};
    return o;
}

ui::Image& AddCard(GameObject& parent, const std::string& name, float fromTop, float height) {
    auto& card = parent.CreateChild(name).AddComponent<ui::Image>();
    PlaceAcross(card, 1.0f, -fromTop, 48.0f, height);
    card.color = palette::Card;
    card.cornerRadius = 22.0f;
    card.raycastTarget = false;
    return card;
}

// Corner, font and caption box follow from the size: a 200 by 64 button gets a corner of 19.2, a
// font of at most 25.6 and a caption box of 184 by 56. The child has to be named "Caption", since
// CaptionOf finds it by that name.
ui::Button& AddMenuButton(GameObject& parent, const std::string& name, const std::string& caption,
                          Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    auto& o = parent.CreateChild(name);
    auto& image = o.AddComponent<ui::Image>();
    PlaceCentred(image, anchor, position, size);
    image.color = color;
    image.cornerRadius = size.y * 0.3f;
    image.shadowOffset = 3.0f;
    auto& button = o.AddComponent<ui::Button>();
    auto& label = AddLabel(o, "Caption", caption,
                           {.size = {size.x - 16.0f, size.y - 8.0f},
                            .fontSize = size.y * 0.4f,
                            .color = palette::White,
                            .bold = true});
    label.raycastTarget = false;
    return button;
}

// Gives null when the button has no child "Caption" or when that child has no Text.
ui::Text* CaptionOf(const ui::Button& button) {
    GameObject* caption = button.gameObject().Find("Caption");
    return caption ? caption->GetComponent<ui::Text>() : nullptr;
}

// Changes only the placing; font size, colour and shrinking stay as AddMenuButton set them. Passes
// on the null of CaptionOf.
ui::Text* PlaceCaption(const ui::Button& button, Vec2 centre, Vec2 size) {
    ui::Text* caption = CaptionOf(button);
    if (caption) caption->Place({0.5f, 0.5f}, centre, size);
    return caption;
}

void AddWalletCounters(GameObject& canvas) {
    auto& root = canvas.CreateChild("Wallet");
    auto& display = root.AddComponent<WalletDisplay>();
    auto pill = [&](const char* name, float x, float width, const char* icon, Color iconColor) -> ui::Text& {
        ui::Image& image =
            AddPill(root, name, {1.0f, 1.0f}, {x, -48.0f}, {width, 48.0f}, palette::TopBar, 24.0f);
        // The pivot keeps its right edge but moves to mid-height, so x is still the right end
        // while -48 becomes the centre line. The pills then lie 24 to 72 units below the top,
        // level with the back button of BuildMenuScreen, which is centred on -48 too.
        image.pivot = {1.0f, 0.5f};
        GameObject& o = image.gameObject();
        AddLeadingIcon(o, icon, 8.0f, 34.0f, iconColor);
        auto& text = o.CreateChild("Text").AddComponent<ui::Text>();
        // The 56 units taken off the width are the icon's 8 + 34, the margin of 12 on the right
        // and 2 between icon and text.
        text.Place({1.0f, 0.5f}, {-12.0f, 0.0f}, {width - 56.0f, 40.0f});
        text.fontSize = 24.0f;
        text.bold = true;
        text.shrinkToFit = true;
        text.color = palette::White;
        return text;
    };
    // Wide enough for "9.25K" at full size.
    display.GemsText = &pill("Gems", -14.0f, 134.0f, "icon_gem", palette::GemIcon);
    // The gem pill ends 14 + 134 = 148 units from the right edge, so starting at 158 leaves a gap
    // of 10. A wider gem pill needs this offset moved as well.
    display.MoneyText = &pill("Cash", -158.0f, 190.0f, "icon_cash", palette::CashIcon);
}

MenuScreen BuildMenuScreen(engine::Scene& scene, const std::string& canvasName, Color background,
                           const std::string& titleTerm) {
    MenuScreen screen;
    auto& wallet = scene.CreateObject("UiManager").AddComponent<UiManager>();
    wallet.sceneWorldInd = LastCityPlayed();
    scene.CreateObject("SoundsManager").AddComponent<SoundsManager>();
    screen.wallet = &wallet;

    auto& canvas = AddScreenCanvas(scene, canvasName, background);
    // This is the window-wide canvas. The title, back button and counters go under its child
    // "Column", so content added directly to the canvas is not held to the portrait width.
    screen.canvas = &canvas;
    GameObject& column = AddPortraitColumn(canvas, "Column");
    AddTermLabel(column, "Title", titleTerm,
                 {.anchor = {0.5f, 1.0f},
                  .position = {0.0f, -130.0f},
                  .size = {440.0f, 64.0f},
                  .fontSize = 44.0f,
                  .color = palette::Ink,
                  .bold = true});
    auto& back = AddTermButton(column, "BackButton", "MapBack", {0.0f, 1.0f}, {68.0f, -48.0f},
                               {112.0f, 52.0f}, palette::Slate);
    back.AddListener(&wallet, [](UiManager& m) { m.GoToPrevScene(); });
    AddWalletCounters(column);
    return screen;
}

}  // namespace quill::scenes
