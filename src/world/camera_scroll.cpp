/** @file camera_scroll.cpp Scrolling the world map. */
#include "world/camera_scroll.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/interface_input.h"

namespace quill {

void CameraScroll::Awake() {
    cam = gameObject().GetComponent<engine::Camera>();
    const float half = cam ? cam->orthographicSize : 5.0f;
    viewSize = {half * engine::Screen::Aspect(), half};
    MoveTo(gameObject().localPosition.y);  // where the scene put it, inside the map
}

float CameraScroll::UnitsPerWorld() const {
    const ui::Widget* w = content.Get();
    const ui::Canvas* canvas = w ? w->canvas() : nullptr;
    return canvas && cam ? canvas->Size().y / (2.0f * cam->orthographicSize) : 96.0f;
}

float CameraScroll::TopLimit() const { return Limit() + std::max(0.0f, coveredTop) / UnitsPerWorld(); }

void CameraScroll::MoveTo(float y) {
    const float limit = std::max(0.0f, Limit());
    gameObject().localPosition = {0.0f, std::clamp(y, -limit, std::max(limit, TopLimit())), -10.0f};
}

void CameraScroll::Update() {
    using Kind = engine::PointerEvent::Kind;
    // The frame's presses and releases in the order they came: a click pressed and released
    // within one frame ends released, and a release followed by a new press ends pressed.
    bool downOrUp = false;
    for (const engine::PointerEvent& e : engine::Input::pointerEvents) {
        if (e.kind == Kind::Down) {
            prevMoucePosY = e.screen.y;
            pressed = true;
            dragged_ = 0.0f;
            downOrUp = true;
        } else if (e.kind == Kind::Up) {
            pressed = false;
            downOrUp = true;
        }
    }
    const float pointerY = engine::Input::pointerPosition.y;
    const bool canScroll = viewSize.y < kMapHalfHeight;
    if (!downOrUp && pressed && canScroll) {
        // Screen y grows downward here: a finger moving up (smaller y) takes the camera down,
        // so the map moves with the finger.
        const float moved = pointerY - prevMoucePosY;
        const float dy = engine::Time::deltaTime * moved /
                         static_cast<float>(std::max(1, engine::Screen::height)) * 1000.0f;
        dragged_ += std::abs(moved);
        if (dragged_ > kDragSlop) ui::CancelPress();
        prevMoucePosY = pointerY;
        MoveTo(gameObject().localPosition.y + dy);
    }
    if (engine::Input::wheelDelta != 0.0f && canScroll)
        MoveTo(gameObject().localPosition.y + engine::Input::wheelDelta * kWheelStep);
}

void CameraScroll::LateUpdate() {
    ui::Widget* w = content.Get();
    if (!w || !cam) return;
    if (const ui::Canvas* canvas = w->canvas(); canvas && unitsPerWorld > 0.0f) {
        const float half = canvas->Size().y / (2.0f * unitsPerWorld);
        if (half != cam->orthographicSize) {
            cam->orthographicSize = half;
            viewSize = {half * engine::Screen::Aspect(), half};
            MoveTo(gameObject().localPosition.y);
        }
    }
    w->anchoredPosition.y = -gameObject().localPosition.y * UnitsPerWorld();
}

}  // namespace quill
