/** @file image.cpp The colour an image shows. */
#include "platform/ui/image.h"

namespace quill::ui {

Color Image::DisplayColor(float effectiveAlpha) const {
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    const Color c{mul(color.r, tint.r), mul(color.g, tint.g), mul(color.b, tint.b), mul(color.a, tint.a)};
    return c.WithAlpha(effectiveAlpha);
}

}  // namespace quill::ui
