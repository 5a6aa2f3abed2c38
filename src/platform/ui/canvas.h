/** @file canvas.h Canvas: the screen-space root of a tree of interface widgets. */
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace quill::ui {

using engine::Vec2;

/**
 * Widgets under this object are laid out in canvas units on a reference resolution and scaled
 * to the window. `Expand` (the default) takes the smaller of the width and height ratios, so the
 * canvas is never smaller than the reference either way: a portrait layout fits whole in any
 * window, with room left over at the sides of a wide one or at the top and bottom of a tall one.
 * `MatchWidthOrHeight` blends the two ratios (in log space) by `matchWidthOrHeight`, 0 following
 * the width, 1 the height. Canvases draw in order of `sortingOrder` (higher on top), then in the
 * order they were created.
 */
class Canvas : public engine::Component {
  public:
    Canvas() {
        SkipFrameCalls();
        SetDrawnAs(DrawnAs::Canvas);
    }
    /** The object's canvas, or null (found by its tag: layout asks for every object every frame). */
    static const Canvas* On(const engine::GameObject& object);
    enum class ScreenMatchMode { Expand, MatchWidthOrHeight };
    Vec2 referenceResolution{540.0f, 960.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    /** Screen pixels per canvas unit for the current engine::Screen size. */
    float ScaleFactor() const;
    /** The canvas size in canvas units (the screen divided by the scale). */
    Vec2 Size() const;
    uint64_t serial() const { return serial_; }

    /** Enabled canvases on active objects, in draw order (bottom first). */
    static std::vector<Canvas*> ActiveInDrawOrder();

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    uint64_t serial_ = NextSerial();
    static uint64_t NextSerial();
};

}  // namespace quill::ui
