/** @file camera.h The orthographic camera and the screen it draws to. */
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace quill::engine {

/** The window's drawable size in pixels (the renderer keeps it current; headless runs keep the default). */
struct Screen {
    static inline int width = 540;
    static inline int height = 960;
    /** The shape every screen of the game is laid out for: a phone held upright, 9:16. */
    static constexpr float kPortraitAspect = 540.0f / 960.0f;
    static float Aspect() {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
    /**
     * The aspect of the part of the window the game is laid out in: the whole window when it is
     * no wider than the portrait shape, else the portrait column in its middle (the interface
     * keeps its layout there, and the world beside it is only the city's ground).
     */
    static float PlayAspect() { return Aspect() < kPortraitAspect ? Aspect() : kPortraitAspect; }
};

/** Looks down the z axis at its object's position; `orthographicSize` is half the visible height. */
class Camera : public Component {
  public:
    Camera() { SkipFrameCalls(); }
    float orthographicSize = 5.0f;
    /** The camera the renderer draws the world with: the newest enabled one. */
    static inline Handle<Camera> main;

    void Awake() override { main = this; }
    void OnEnable() override { main = this; }

    /** Screen pixels (origin top left, y down) to a world point on the z = 0 plane. */
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    /** Viewport (0,0 bottom left to 1,1 top right) to world. */
    Vec3 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    float HalfWidth() const { return orthographicSize * Screen::Aspect(); }
};

}  // namespace quill::engine
