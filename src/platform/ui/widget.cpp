/** @file widget.cpp Anchored layout of widgets. */
#include "platform/ui/widget.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_frame.h"

namespace quill::ui {

LayoutFrame ChildFrame(const engine::GameObject& object, const LayoutFrame& parentFrame) {
    // One pass over the components (this runs for every object of every hit test): a canvas
    // anywhere on the object wins, otherwise the first widget lays the object out.
    const Widget* w = nullptr;
    for (const auto& component : object.components()) {
        if (component->drawnAs() == engine::Component::DrawnAs::Canvas) {
            const auto* c = static_cast<const Canvas*>(component.get());
            const Vec2 size = c->Size();
            // Layout starts afresh at a canvas: origin 0, scale 1 and alpha 1, whatever
            // parentFrame holds. The object's own localScale is not applied either.
            LayoutFrame f;
            f.rect = {0.0f, 0.0f, size.x, size.y};
            f.canvas = c;
            return f;
        }
        if (!w) w = Widget::Of(*component);
    }
    // Without a widget the object's localScale has no effect on the layout below it.
    if (!w) return parentFrame;
    const Rect& p = parentFrame.rect;
    const Vec2 aMin{p.x + w->anchorMin.x * p.w, p.y + w->anchorMin.y * p.h};
    const Vec2 aMax{p.x + w->anchorMax.x * p.w, p.y + w->anchorMax.y * p.h};
    // Anchors 0 and 1 in a parent 540 wide with a sizeDelta of -40 give a width of 500; equal
    // anchors leave just sizeDelta.
    const Vec2 size{aMax.x - aMin.x + w->sizeDelta.x, aMax.y - aMin.y + w->sizeDelta.y};
    const Vec2 pivotPos{aMin.x + (aMax.x - aMin.x) * w->pivot.x + w->anchoredPosition.x,
                        aMin.y + (aMax.y - aMin.y) * w->pivot.y + w->anchoredPosition.y};
    LayoutFrame f;
    // The rectangle stays unscaled in local units; localScale enters only through origin and scale
    // below.
    f.rect = {pivotPos.x - size.x * w->pivot.x, pivotPos.y - size.y * w->pivot.y, size.x, size.y};
    const Vec2 s{object.localScale.x, object.localScale.y};
    // Chosen so that the pivot maps to the same canvas point as before scaling. With an identity
    // parent, pivot 100 and scale 2, the origin is -100: local 100 stays at 100, while local 150
    // moves to 200.
    f.origin = {parentFrame.origin.x + parentFrame.scale.x * pivotPos.x * (1.0f - s.x),
                parentFrame.origin.y + parentFrame.scale.y * pivotPos.y * (1.0f - s.y)};
    f.scale = {parentFrame.scale.x * s.x, parentFrame.scale.y * s.y};
    f.alpha = parentFrame.alpha * w->alpha;
    f.canvas = parentFrame.canvas;
    return f;
}

LayoutFrame FrameOf(const engine::GameObject& object) {
    // The recursion stops at the nearest canvas, so nothing above it affects the frame. A
    // parentless object without a canvas is laid out in the whole screen, one pixel per unit.
    if (Canvas::On(object) || !object.parent()) {
        LayoutFrame root;
        root.rect = {0.0f, 0.0f, static_cast<float>(engine::Screen::width),
                     static_cast<float>(engine::Screen::height)};
        return ChildFrame(object, root);
    }
    return ChildFrame(object, FrameOf(*object.parent()));
}

Rect FrameToScreen(const LayoutFrame& frame) {
    const Vec2 a = frame.ToCanvas({frame.rect.x, frame.rect.y});
    const Vec2 b = frame.ToCanvas({frame.rect.x + frame.rect.w, frame.rect.y + frame.rect.h});
    const float s = frame.canvas ? frame.canvas->ScaleFactor() : 1.0f;
    // A negative localScale swaps the corners, so they are sorted to keep width and height from
    // going negative.
    const float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    // Layout has y up and the screen y down, so the top edge comes from maxY: on a 960 pixel high
    // screen at scale 1, a maxY of 900 gives y = 60.
    return {minX * s, static_cast<float>(engine::Screen::height) - maxY * s, (maxX - minX) * s,
            (maxY - minY) * s};
}

void Widget::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {};
}

void Widget::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    // Equal anchors span no area, so sizeDelta becomes the full size, and a shared pivot aligns
    // matching points: {1, 1} puts the widget's top right corner at the parent's, moved by
    // position.
    anchorMin = anchorMax = pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

Canvas* Widget::canvas() const {
    for (const engine::GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool Widget::IsShown() const {
    const Canvas* c = canvas();
    return isActiveAndEnabled() && c && c->isActiveAndEnabled();
}

// Nothing is cached: each call lays out the chain from the canvas down again, so it reflects the
// current anchors, scales and window size.
Rect Widget::ScreenRect() const { return FrameToScreen(FrameOf(gameObject())); }

Vec2 Widget::PixelScale() const {
    const LayoutFrame f = FrameOf(gameObject());
    const float s = f.canvas ? f.canvas->ScaleFactor() : 1.0f;
    return {f.scale.x * s, f.scale.y * s};
}

// Repeats the whole walk up to the canvas; code that already holds a frame can read its alpha
// instead.
float Widget::EffectiveAlpha() const { return FrameOf(gameObject()).alpha; }

}  // namespace quill::ui
