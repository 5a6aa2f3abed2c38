/** @file interface_input.h Hit testing of the interface and pointer clicks on buttons. */
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/rect.h"

namespace quill::ui {

class Widget;
class Button;

/** One shown widget in draw order, with what the renderer needs to draw it. */
struct DrawItem {
    const Widget* widget = nullptr;
    Rect screen;
    /** Screen pixels per canvas unit at this widget. */
    Vec2 pixelScale{1.0f, 1.0f};
    float alpha = 1.0f;
};

/**
 * Every shown widget of the enabled canvases, bottom first: canvases by sorting order, and
 * within a canvas parents before children, children in order. Nested canvases draw on their own.
 */
void CollectDrawList(std::vector<DrawItem>& out);

/** The topmost shown raycast-target widget at a screen point, or null. */
Widget* HitTest(Vec2 screen);
/** The button that a hit on this widget goes to: on its object or the nearest above it in its canvas. */
Button* ButtonFor(Widget* hit);
/** Whether the interface covers the point (so a tap there is not a tap on the map). */
inline bool PointerOverInterface(Vec2 screen) { return HitTest(screen) != nullptr; }

/**
 * Turns this frame's engine::Input pointer events into clicks: a press on an interactable button
 * and the release over the same button click it once.
 */
void ProcessPointerInput();
/** Lets go of the button being pressed without clicking it (the press became a drag of the map). */
void CancelPress();
/** Registers ProcessPointerInput as an input phase of the engine (again after Engine::Reset); a
 * second installation replaces the first. */
void InstallInterfaceInput();

}  // namespace quill::ui
