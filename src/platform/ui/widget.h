/** @file widget.h Widget: a layout rectangle anchored in its parent's rectangle. */
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/rect.h"

namespace quill::ui {

class Canvas;
class Image;
class Text;

/**
 * Layout works in canvas units with y up, as the world does. The anchors are fractions of the
 * parent rectangle (the parent object's widget, or the whole canvas); `sizeDelta` is how much
 * bigger than the anchored area the rectangle is; `anchoredPosition` places the pivot relative to
 * the anchor point picked by the pivot. Equal anchors give a fixed-size rectangle at a point,
 * spread anchors stretch with the parent. The object's localScale scales the rectangle (and its
 * children) about the pivot, for pop-ups and pulses. Objects between widgets that have no widget
 * of their own pass their parent's rectangle through.
 */
class Widget : public engine::Component {
  public:
    /** Layout data only: the frame loop has nothing to call on a widget. */
    Widget() {
        SkipFrameCalls();
        SetDrawnAs(DrawnAs::Widget);
    }
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};
    /** Multiplies the opacity of this widget and everything under it. */
    float alpha = 1.0f;
    /** Whether a hit test can stop at this widget. */
    bool raycastTarget = false;

    /** Sets both anchors to the whole parent (a stretched panel) with no margins. */
    void Stretch();
    /** Fixed-size rectangle with anchors and pivot at one point of the parent. */
    void Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);

    /** The nearest canvas at or above this object, or null. */
    Canvas* canvas() const;
    /** Active, enabled and under an enabled canvas. */
    bool IsShown() const;
    /** The rectangle in screen pixels (origin top left) for the current engine::Screen. */
    Rect ScreenRect() const;
    /** Screen pixels per canvas unit here: the canvas scale times the scales on the way down. */
    Vec2 PixelScale() const;
    /** The opacity after multiplying the alphas of this widget and the widgets above it. */
    float EffectiveAlpha() const;
    /** The component as a widget, or null (layout walks every component every frame: no cast). */
    static const Widget* Of(const engine::Component& c) {
        return c.drawnAs() == DrawnAs::Widget ? static_cast<const Widget*>(&c) : nullptr;
    }
    static Widget* Of(engine::Component& c) {
        return c.drawnAs() == DrawnAs::Widget ? static_cast<Widget*>(&c) : nullptr;
    }
    /** The widget as what it draws (the renderer asks for every widget every frame: no cast). */
    virtual const Image* AsImage() const { return nullptr; }
    virtual const Text* AsText() const { return nullptr; }
};

}  // namespace quill::ui
