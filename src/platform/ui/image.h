/** @file image.h Image: a filled, optionally rounded rectangle or picture, with a fill fraction and tint. */
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/ui/widget.h"

namespace quill::ui {

using engine::Color;

class Image : public Widget {
  public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /** Where the fill starts: Horizontal left/right, Vertical bottom/top, Radial top (clockwise). */
    enum class FillOrigin { Start, End };

    Image() { raycastTarget = true; }

    Color color;
    /** Multiplies `color`; a button sets it for its normal, pressed and disabled states. */
    Color tint;
    /** The part shown, 0 to 1, for bars and round timers. */
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    /** Canvas units; half the smaller side makes a pill or a disc. */
    float cornerRadius = 0.0f;
    /** Optional picture from data/art (an SVG name without extension), tinted; the shape is the fallback. */
    std::string art;
    bool preserveAspect = true;
    /** A flat shadow drawn under the shape, offset downward in canvas units (0 for none). */
    float shadowOffset = 0.0f;
    Color shadowColor{0, 0, 0, 60};

    /** color × tint, with the widget alpha folded in. */
    Color DisplayColor() const { return DisplayColor(EffectiveAlpha()); }
    /** color × tint, with an effective alpha already known (the draw list's). */
    Color DisplayColor(float effectiveAlpha) const;
    const Image* AsImage() const override { return this; }
    float ClampedFill() const { return fillAmount < 0 ? 0 : (fillAmount > 1 ? 1 : fillAmount); }
};

}  // namespace quill::ui
