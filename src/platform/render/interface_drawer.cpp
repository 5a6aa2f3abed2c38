/** @file interface_drawer.cpp Drawing of the interface's images, panels and texts. */
#include "platform/render/interface_drawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/text_fit.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quill::render {
namespace {

using engine::Color;
using engine::Vec2;

}  // namespace

// An item is drawn as an image if it has one, else as a text; a widget that is neither draws
// nothing.
void InterfaceDrawer::Draw(const ui::DrawItem& item) {
    if (const ui::Image* img = item.widget->AsImage())
        DrawImage(*img, item);
    else if (const ui::Text* txt = item.widget->AsText())
        DrawText(*txt, item);
}

// Draws the picture when the image names one and the art cache returns a texture for it. Otherwise
// it falls through to the rounded rectangle, so an image whose art is not to be had still shows as
// a plain shape in its colour.
void InterfaceDrawer::DrawImage(const ui::Image& image, const ui::DrawItem& item) {
    const Color color = image.DisplayColor(item.alpha);
    const float fill = image.ClampedFill();
    const ui::Rect& r = item.screen;
    if (color.a == 0 || fill <= 0.0f || r.w <= 0 || r.h <= 0) return;
    // The smaller axis scale serves both directions, so corners stay circular under an uneven
    // scale; the absolute values keep the radius positive when an axis is mirrored.
    const float pxScale = std::min(std::fabs(item.pixelScale.x), std::fabs(item.pixelScale.y));
    using Method = ui::Image::FillMethod;
    const bool fromStart = image.fillOrigin == ui::Image::FillOrigin::Start;

    if (!image.art.empty()) {
        // The size asked for is rounded up, so it is not below the box: 40.2 pixels wide asks for
        // 41.
        if (SDL_Texture* tex =
                art_.Get(image.art, static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h)))) {
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            SDL_FRect dst{r.x, r.y, r.w, r.h};
            if (image.preserveAspect && tw > 0 && th > 0) {
                // The tighter axis decides the scale and the rest is split evenly. A 200x100
                // texture in a 100x100 box gets s = 0.5, so it is drawn 100x50 and starts 25
                // pixels down.
                const float s = std::min(r.w / static_cast<float>(tw), r.h / static_cast<float>(th));
                dst = {r.x + (r.w - tw * s) * 0.5f, r.y + (r.h - th * s) * 0.5f, tw * s, th * s};
            }
            SDL_Rect src{0, 0, tw, th};
            // Source and destination are cut by the same fraction, so a partial fill uncovers the
            // picture instead of squeezing it. With tw = 100, a fill of 0.25 from the end takes
            // texels 75 to 99 and moves the left edge right by three quarters of the width.
            if (fill < 1.0f && image.fillMethod == Method::Horizontal) {
                src.w = static_cast<int>(tw * fill);
                if (!fromStart) src.x = tw - src.w;
                const float dw = dst.w * fill;
                if (!fromStart) dst.x += dst.w - dw;
                dst.w = dw;
            } else if (fill < 1.0f && image.fillMethod == Method::Vertical) {
                src.h = static_cast<int>(th * fill);
                // Screen y grows downwards and a vertical fill starts at the bottom, so Start
                // keeps the lower rows: th = 100 at a fill of 0.25 reads from row 75.
                if (fromStart) src.y = th - src.h;
                const float dh = dst.h * fill;
                if (fromStart) dst.y += dst.h - dh;
                dst.h = dh;
            }
            // A picture turns with its object (a train on the map faces its way); shapes do not.
            pass_.DrawTexture(tex, dst, color, -image.gameObject().rotation(), &src);
            return;
        }
    }

    const float radius = image.cornerRadius * pxScale;
    if (image.shadowOffset != 0.0f) {
        // The shadow's alpha follows the panel's displayed alpha, so both fade together. It is
        // drawn first, so that the panel covers it.
        const Color shadow = image.shadowColor.WithAlpha(color.a / 255.0f);
        DrawPanel({r.x, r.y + image.shadowOffset * pxScale, r.w, r.h}, radius, shadow);
    }
    if (fill >= 1.0f) {
        DrawPanel(r, radius, color);
        return;
    }
    // A partly filled shape is cut from the full outline, so its rounded corners keep their form
    // instead of shrinking with the fill.
    std::vector<Vec2> shape = RoundedRectPoints(r.x, r.y, r.w, r.h, radius);
    switch (image.fillMethod) {
        case Method::Horizontal:
            // Each clip is a normal and a limit, keeping the points whose dot product with the
            // normal is at most the limit. With r.x = 10, r.w = 100 and a fill of 0.25, Start
            // keeps x up to 35; End negates both sides to keep x from 85.
            shape = fromStart ? ClipConvex(shape, {1, 0}, r.x + r.w * fill)
                              : ClipConvex(shape, {-1, 0}, -(r.x + r.w * (1 - fill)));
            pass_.Shapes().FillConvex(shape, color);
            break;
        case Method::Vertical:
            shape = fromStart ? ClipConvex(shape, {0, -1}, -(r.y + r.h * (1 - fill)))
                              : ClipConvex(shape, {0, 1}, r.y + r.h * fill);
            pass_.Shapes().FillConvex(shape, color);
            break;
        case Method::Radial360: {
            const Vec2 c = r.Center();
            const float sweep = 2.0f * std::numbers::pi_v<float> * fill;
            // One step for about every 3 degrees, so a quarter fill takes about 30. The minimum of
            // 2 keeps a tiny sweep from truncating to 0 steps, which would divide zero by zero
            // below.
            const int steps = std::max(2, static_cast<int>(sweep / (3.0f * engine::kDegToRad)));
            std::vector<Vec2> rim;
            for (int i = 0; i <= steps; ++i) {
                // From the top, clockwise on screen (fillOrigin End turns the other way).
                const float a =
                    sweep * static_cast<float>(i) / static_cast<float>(steps) * (fromStart ? 1.0f : -1.0f);
                // Angle 0 gives (0, -1), straight up, and a quarter turn gives (1, 0), to the
                // right. The rim is sought on the panel's own outline, so the sector keeps its
                // corners.
                rim.push_back(RayExit(shape, c, {std::sin(a), -std::cos(a)}));
            }
            pass_.Shapes().Fan(c, rim, color, false);
            break;
        }
    }
}

namespace {

/** A rectangle without rounded corners whose every edge lies on a whole pixel or outside the window: its
 * triangles cover its pixels exactly (the feather runs from one pixel's centre to the next's). */
bool OnWholePixels(const ui::Rect& r, float radius) {
    if (radius >= 0.5f || r.w <= 0 || r.h <= 0) return false;
    // An edge outside the window may be fractional, since it is not seen: in a 540 pixel wide
    // window -3.5 and 540.2 pass, but 10.5 does not.
    auto edge = [](float v, float last) { return v <= 0.0f || v >= last || v == std::floor(v); };
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    return edge(r.x, w) && edge(r.x + r.w, w) && edge(r.y, h) && edge(r.y + r.h, h);
}

/** An interface rounded rectangle's atlas cell (a panel, a button, their shadows). */
bool PanelAtlasKey(const ui::Rect& r, float radius, ShapeAtlas::Key& key) {
    // DrawPanel hands AddPanel the same half sizes and centre, so the cell looked up and the quad
    // drawn describe one rectangle.
    return ShapeAtlas::PanelKeyFor({r.w * 0.5f, r.h * 0.5f}, radius, r.Center(), key);
}

}  // namespace

// Tries the solid cell, then the panel's own cell, then plain geometry. A cell that is absent, or
// an add that returns false, only moves on to the next way.
void InterfaceDrawer::DrawPanel(const ui::Rect& r, float radius, Color color) {
    if (color.a == 0) return;
    if (OnWholePixels(r, radius) && atlas_.Has(ShapeAtlas::SolidKey())) {
        const SDL_Rect* clip = nullptr;
        // C++ leaves the order of evaluating arguments open, so with this call inside the argument
        // list the clip could be read while still null.
        QuadBatch& quads = pass_.Aligned(atlas_.texture(), clip);  // sets the clip, so before the call
        if (atlas_.AddSolid({r.x, r.y, r.w, r.h}, color, quads, clip)) return;
    }
    if (ShapeAtlas::Key key; PanelAtlasKey(r, radius, key) && atlas_.Has(key)) {
        const SDL_Rect* clip = nullptr;
        QuadBatch& quads = pass_.Aligned(atlas_.texture(), clip);  // sets the clip, so before the call
        if (atlas_.AddPanel(key, {r.w * 0.5f, r.h * 0.5f}, r.Center(), color, quads, clip)) return;
    }
    pass_.Shapes().FillConvex(RoundedRectPoints(r.x, r.y, r.w, r.h, radius), color);
}

// The widget must be an image, as the pointer is used unchecked. Images with art or a partial fill
// answer 0 at once.
int InterfaceDrawer::PanelsFromAtlas(const ShapeAtlas& atlas, const ui::DrawItem& item) {
    const ui::Image* image = item.widget->AsImage();
    if (!image->art.empty() || image->ClampedFill() < 1.0f) return 0;
    const float pxScale = std::min(std::fabs(item.pixelScale.x), std::fabs(item.pixelScale.y));
    const float radius = image->cornerRadius * pxScale;
    auto fromAtlas = [&](const ui::Rect& r) {
        if (OnWholePixels(r, radius)) return atlas.Has(ShapeAtlas::SolidKey());
        ShapeAtlas::Key key;
        return PanelAtlasKey(r, radius, key) && atlas.Has(key);
    };
    const ui::Rect& r = item.screen;
    // The shadow is judged apart from its panel: a panel at y = 10 with a shadow 2.5 pixels lower
    // lies on whole pixels while its shadow does not.
    const bool shadow =
        image->shadowOffset != 0.0f && fromAtlas({r.x, r.y + image->shadowOffset * pxScale, r.w, r.h});
    return (fromAtlas(r) ? 1 : 0) | (shadow ? 2 : 0);
}

void InterfaceDrawer::WantPanels(ShapeAtlas& atlas, const ui::DrawItem& item) {
    const ui::Image* image = item.widget->AsImage();
    if (!image || !image->art.empty() || image->DisplayColor(item.alpha).a == 0 ||
        image->ClampedFill() < 1.0f)
        return;
    const ui::Rect& r = item.screen;
    if (r.w <= 0 || r.h <= 0) return;
    const float pxScale = std::min(std::fabs(item.pixelScale.x), std::fabs(item.pixelScale.y));
    const float radius = image->cornerRadius * pxScale;
    ShapeAtlas::Key key;
    if (OnWholePixels(r, radius)) atlas.Want(ShapeAtlas::SolidKey());
    // Asked for even when the solid cell was, because DrawPanel turns to this one if the solid
    // cell fails it.
    if (PanelAtlasKey(r, radius, key)) atlas.Want(key);
    if (image->shadowOffset != 0.0f &&
        PanelAtlasKey({r.x, r.y + image->shadowOffset * pxScale, r.w, r.h}, radius, key))
        atlas.Want(key);
}

// Returns false, leaving `out` untouched, when the text cannot be fitted or the cache gives no
// entry.
bool InterfaceDrawer::PlaceText(const ui::Text& text, const ui::DrawItem& item, TextPlacement& out) {
    const ui::Rect& r = item.screen;
    // The alignment's value counts through a 3x3 grid row by row: 5 is column 2, row 1, so right
    // and middle.
    const int col = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const TextCache::Align align = col == 0   ? TextCache::Align::Left
                                   : col == 2 ? TextCache::Align::Right
                                              : TextCache::Align::Center;
    // One line is measured without a texture; a wrapped text is laid out as it is drawn.
    auto lay = [&](int px, int wrapWidth, int& w, int& h) {
        if (wrapWidth == 0 && !text.wrap) return texts_.Measure(text.text, px, text.bold, w, h);
        const TextCache::Entry* e = texts_.Get(text.text, px, text.bold, wrapWidth, align);
        if (e) w = e->w, h = e->h;
        return e != nullptr;
    };
    FittedText fitted;
    if (!FitText(text, r, item.pixelScale.y, lay, fitted)) return false;
    const TextCache::Entry* e = texts_.Get(text.text, fitted.px, text.bold, fitted.wrapWidth, align);
    if (!e) return false;
    const float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
    // A right-to-left text set at the start of its box starts at the box's right edge.
    const int side = e->rightToLeft && col != 1 ? 2 - col : col;
    // For a box at 20, 200 wide, and a text 60 wide, x is 20, 160 or 90 for left, right and
    // centre.
    const float x = side == 0 ? r.x : side == 2 ? r.x + r.w - w : r.x + (r.w - w) * 0.5f;
    const float y = row == 0 ? r.y : row == 2 ? r.y + r.h - h : r.y + (r.h - h) * 0.5f;
    // The entry belongs to the text cache. The position is rounded so that texels meet whole
    // pixels: y = 40.4, h = 20, inkTop = 3 and inkBottom = 2 give a top of 37 and a height of 25.
    out.entry = e;
    // The texture holds the ink above and below the laid-out box too.
    out.dst = {std::round(x), std::round(y) - static_cast<float>(e->inkTop), w,
               h + static_cast<float>(e->inkTop + e->inkBottom)};
    return true;
}

void InterfaceDrawer::DrawText(const ui::Text& text, const ui::DrawItem& item) {
    const Color color = text.DisplayColor(item.alpha);
    TextPlacement placed;
    // The alpha is tested first, so an invisible text is not laid out at all.
    if (color.a == 0 || !PlaceText(text, item, placed)) return;
    pass_.DrawTexture(placed.entry->texture, placed.dst, color);
}

}  // namespace quill::render
