/** @file menu_widgets.h The widgets every screen is built from: canvases, labels, images, buttons, pills. */
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "scenes/palette.h"

namespace quill {
class UiManager;
}

namespace quill::scenes {

/** A portrait canvas covering the window, with a full-screen background of one colour. */
engine::GameObject& AddScreenCanvas(engine::Scene& scene, const std::string& name, engine::Color background);

/**
 * The portrait column of a canvas: its full height, the 540 units of the portrait layout wide, in
 * the middle. A screen laid out in it keeps its layout in a window of any shape; in a window
 * wider than the portrait shape, what is beside the column is only background (the city's
 * ground, the sea of the map). Dims and backgrounds stay on the canvas itself, across the window.
 */
engine::GameObject& AddPortraitColumn(engine::GameObject& canvas, const std::string& name);

/** Places a fixed-size widget with its centre at `centre` from an anchor point of its parent. */
void PlaceCentred(ui::Widget& widget, engine::Vec2 anchor, engine::Vec2 centre, engine::Vec2 size);

/**
 * Spans the width of the parent less `inset`, `height` tall, with its top (`edge` 1) or bottom
 * (`edge` 0) `offset` units above the parent's same edge: bars, panels and cards.
 */
void PlaceAcross(ui::Widget& widget, float edge, float offset, float inset, float height);

/** Where a label sits in its parent and how its text looks; fill it by name ({.size = ..., .fontSize = ...}).
 */
struct LabelOptions {
    engine::Vec2 anchor{0.5f, 0.5f};  ///< the point of the parent it is placed from, in fractions
    engine::Vec2 position{};          ///< its centre, in canvas units from that point
    engine::Vec2 size{};
    float fontSize = 0.0f;
    engine::Color color{};
    bool bold = false;
    ui::TextAlign align = ui::TextAlign::MiddleCenter;
};

/** A text centred on a point of its parent, shrunk to fit its box. */
ui::Text& AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                   const LabelOptions& options);

/** A plain image, centred on a point of its parent, that lets taps through. */
ui::Image& AddImage(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                    engine::Vec2 position, engine::Vec2 size, engine::Color color, float corner = 0.0f);

/** A square picture (art name `art`) centred on a point of its parent, that lets taps through. */
ui::Image& AddIcon(engine::GameObject& parent, const std::string& name, const std::string& art,
                   engine::Vec2 anchor, engine::Vec2 position, float size,
                   engine::Color color = palette::White);

/** A square picture "Icon" at the left end of a pill or button, `inset` units from its edge. */
ui::Image& AddLeadingIcon(engine::GameObject& parent, const std::string& art, float inset, float size,
                          engine::Color color);

/** A rounded image that lets taps through, with anchor and pivot at one point of its parent. */
ui::Image& AddPill(engine::GameObject& parent, const std::string& name, engine::Vec2 anchorAndPivot,
                   engine::Vec2 position, engine::Vec2 size, engine::Color color, float corner);

/** A widget that fills its parent except `top` units at the top: the body of a page under its header. */
engine::GameObject& AddBody(engine::GameObject& parent, const std::string& name, float top);

/** A rounded card across the width of its parent, `fromTop` units below its top edge. */
ui::Image& AddCard(engine::GameObject& parent, const std::string& name, float fromTop, float height);

/** A rounded button with a caption, centred on a point of its parent. */
ui::Button& AddMenuButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color color);

/** Cash and gem counters in the top right corner, kept current by the scene's wallet. */
void AddWalletCounters(engine::GameObject& canvas);

/** The caption text of a button made by AddMenuButton. */
ui::Text* CaptionOf(const ui::Button& button);

/** Moves that caption to `centre` (from the button's centre) at `size`, to make room for an icon beside it.
 */
ui::Text* PlaceCaption(const ui::Button& button, engine::Vec2 centre, engine::Vec2 size);

/** What a menu screen (the map, the shop) stands on. */
struct MenuScreen {
    UiManager* wallet = nullptr;
    engine::GameObject* canvas = nullptr;
};

/**
 * The wallet (keeping the last city played as the current one, so prices and other-city income
 * stay those of the city the player came from) and the sounds of a menu screen, its canvas, its
 * title (a term of the localized texts), a "Back" button to the last city and the wallet counters.
 */
MenuScreen BuildMenuScreen(engine::Scene& scene, const std::string& canvasName, engine::Color background,
                           const std::string& titleTerm);

}  // namespace quill::scenes
