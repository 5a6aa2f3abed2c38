/** @file rect.h An axis-aligned rectangle of the interface. */
#pragma once

#include "platform/engine/math.h"

namespace quill::ui {

using engine::Vec2;

/** In screen pixels it has its origin at the top left with y down, like pointer positions. */
struct Rect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace quill::ui
