/** @file layout_frame.h Where one object's children are laid out, as seen from the canvas. */
#pragma once

#include "platform/engine/game_object.h"
#include "platform/ui/rect.h"

namespace quill::ui {

class Canvas;

/**
 * A rectangle in local layout units (y up) and the map from those units to canvas units:
 * canvas = origin + scale * local. Children anchor in `rect`.
 */
struct LayoutFrame {
    Rect rect;
    Vec2 origin;
    Vec2 scale{1.0f, 1.0f};
    float alpha = 1.0f;
    const Canvas* canvas = nullptr;

    Vec2 ToCanvas(Vec2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
};

/** The frame that the object's children lay out in (its own widget rectangle, or its parent's). */
LayoutFrame FrameOf(const engine::GameObject& object);
/** The frame of the object's children given its parent's frame (the top-down form, no walking up). */
LayoutFrame ChildFrame(const engine::GameObject& object, const LayoutFrame& parentFrame);
/** The canvas-unit rectangle of a frame's own rect, converted to screen pixels. */
Rect FrameToScreen(const LayoutFrame& frame);

}  // namespace quill::ui
