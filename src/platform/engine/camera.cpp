/** @file camera.cpp The orthographic camera. */
#include "platform/engine/camera.h"

#include "platform/engine/game_object.h"

namespace quill::engine {

// Converts points between screen pixels, the 0 to 1 viewport and the world, using the camera's
// position as the centre and its half extents as the scale. Screen input goes through the viewport
// form on its way to the world.
Vec3 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    const Vec3 c = gameObject().position();
    return {c.x + (viewport.x * 2.0f - 1.0f) * HalfWidth(),
            c.y + (viewport.y * 2.0f - 1.0f) * orthographicSize, 0.0f};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // On a 540 by 960 screen, pixel (540, 0) becomes viewport (1, 1), the top right; an axis
    // without size gives the middle.
    return ViewportToWorldPoint({w > 0 ? screen.x / w : 0.5f, h > 0 ? 1.0f - screen.y / h : 0.5f});
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 c = gameObject().position();
    const float vx = ((world.x - c.x) / HalfWidth() + 1.0f) * 0.5f;
    const float vy = ((world.y - c.y) / orthographicSize + 1.0f) * 0.5f;
    return {vx * static_cast<float>(Screen::width), (1.0f - vy) * static_cast<float>(Screen::height)};
}

}  // namespace quill::engine
