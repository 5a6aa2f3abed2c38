/** @file text.h Text: a label laid out in its widget rectangle. */
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/ui/widget.h"

namespace quill::ui {

using engine::Color;

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/**
 * Drawn with DejaVu Sans at `fontSize` canvas units (the em size), rasterised at the final pixel
 * size. Long lines wrap at the rectangle's width when `wrap` is set; `shrinkToFit` lowers the size
 * until the text fits the rectangle (for counters that grow). Not a raycast target by default,
 * so a label never swallows a tap meant for the button or the map under it.
 */
class Text : public Widget {
  public:
    std::string text;
    float fontSize = 28.0f;
    Color color;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool shrinkToFit = false;

    Color DisplayColor() const { return DisplayColor(EffectiveAlpha()); }
    /** The colour with an effective alpha already known (the draw list's). */
    Color DisplayColor(float effectiveAlpha) const { return color.WithAlpha(effectiveAlpha); }
    const Text* AsText() const override { return this; }
};

}  // namespace quill::ui
