/** @file text_fit.h The size a label is drawn at in its rectangle: one rule for drawing and for checking. */
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace quill::render {

/** The pixel size a label is laid out at, and the box (without ink margins) it then takes. */
struct FittedText {
    int px = 0;
    int w = 0, h = 0;
    int wrapWidth = 0;  // 0: one line, broken only at newlines
};

/**
 * `lay(px, wrapWidth, w, h)` lays the text out at `px` and gives its box, returning false when
 * it cannot. A label set to shrink is made smaller until it fits its rectangle: a one-line label
 * by its measured width, a wrapped one in steps until its height and (for a word longer than
 * the box, which does not wrap) its width fit. Never below 6 pixels.
 */
template <class Lay>
bool FitText(const ui::Text& text, const ui::Rect& r, float pixelScaleY, Lay&& lay, FittedText& out) {
    if (text.text.empty()) return false;
    int px = static_cast<int>(std::lround(text.fontSize * std::fabs(pixelScaleY)));
    if (px < 1) return false;
    const int wrapWidth = text.wrap ? std::max(static_cast<int>(r.w), 1) : 0;
    int w = 0, h = 0;
    if (text.shrinkToFit && !text.wrap && lay(px, 0, w, h) && w > r.w && w > 0)
        px = std::max(6, static_cast<int>(static_cast<float>(px) * r.w / static_cast<float>(w)));
    bool laid = lay(px, wrapWidth, w, h);
    if (text.shrinkToFit && text.wrap)
        for (int tries = 0; laid && (h > r.h || w > r.w) && px > 6 && tries < 8; ++tries) {
            px = std::max(6, static_cast<int>(static_cast<float>(px) * 0.88f));
            laid = lay(px, wrapWidth, w, h);
        }
    if (!laid) return false;
    out = {px, w, h, wrapWidth};
    return true;
}

}  // namespace quill::render
