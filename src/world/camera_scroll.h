/** @file camera_scroll.h CameraScroll: dragging the world map's camera up and down. */
#pragma once

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/ui/widget.h"

namespace quill {

/**
 * The map spans kMapHalfHeight world units above and below its centre; a drag (mouse or touch)
 * moves the camera so the map follows the finger, scaled by the frame time, and never leaves
 * the map. The mouse wheel moves it by a fixed step per notch. The map's interface content
 * (`content`, cards and lines) is moved with the camera, so it scrolls as the drawn map does.
 * A bar fixed over the top of the screen hides `coveredTop` canvas units of the view, so the
 * camera may rise that much further: the top of the map comes out from under the bar. The camera
 * starts where the scene put it, brought inside those limits.
 */
class CameraScroll : public engine::Component {
  public:
    static constexpr float kMapHalfHeight = 11.76f;
    /** World units per wheel notch. */
    static constexpr float kWheelStep = 0.8f;
    /** Screen pixels a press may move before it is a drag rather than a tap on a card. */
    static constexpr float kDragSlop = 12.0f;

    float prevMoucePosY = 0.0f;
    bool pressed = false;
    engine::Handle<engine::Camera> cam;
    engine::Vec2 viewSize;
    /** The interface that scrolls with the map (optional). */
    engine::Handle<ui::Widget> content;
    /** Canvas units at the top of the screen under a fixed bar. */
    float coveredTop = 0.0f;
    /**
     * When set, the canvas units of `content` per world unit the map is laid out at: the camera
     * then shows as much of the map as its canvas is tall, in a window of any shape (a tall one
     * shows more of it), and follows the window when it changes shape.
     */
    float unitsPerWorld = 0.0f;

    /** The lowest camera height is -Limit(); without a bar, Limit() is the highest too. */
    float Limit() const { return kMapHalfHeight - viewSize.y; }
    /** The highest camera height: Limit() and the height of the bar, in world units. */
    float TopLimit() const;
    /** Puts the camera at height y, inside the map. */
    void MoveTo(float y);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    /** Canvas units of `content` per world unit. */
    float UnitsPerWorld() const;

    float dragged_ = 0.0f;
};

}  // namespace quill
