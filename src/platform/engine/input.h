/** @file input.h This frame's pointer and key input, filled by the window (or by a test) before the frame. */
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace quill::engine {

struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Down;
    Vec2 screen;  // pixels, origin top left
    /** Set by the interface when it handles the event: it landed on a widget, as the interface stood then. */
    bool overInterface = false;
};

struct Input {
    /** Pointer events of this frame in order (mouse and touch alike). */
    static inline std::vector<PointerEvent> pointerEvents;
    static inline Vec2 pointerPosition;
    static inline bool pointerHeld = false;
    /** The device back key (Escape on the desktop) was pressed this frame. */
    static inline bool backPressed = false;
    /** Mouse wheel notches turned this frame: positive away from the user (scroll up). */
    static inline float wheelDelta = 0.0f;

    /** Called by the window after each frame. */
    static void EndFrame() {
        pointerEvents.clear();
        backPressed = false;
        wheelDelta = 0.0f;
    }
};

}  // namespace quill::engine
