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

    /** The lowest and highest camera height. */
    float Limit() const { return kMapHalfHeight - viewSize.y; }
    /** Puts the camera at height y, inside the map. */
    void MoveTo(float y);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    float dragged_ = 0.0f;
};

}  // namespace quill
