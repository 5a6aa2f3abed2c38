/** @file color.h An RGBA colour of the game's drawings. */
#pragma once

#include <cstdint>

namespace quill::engine {

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color, Color) = default;
    Color WithAlpha(float alpha) const {
        const float clamped = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
        return {r, g, b, static_cast<uint8_t>(a * clamped)};
    }
    /** Each channel times the alpha (for blending premultiplied colour). */
    Color Premultiplied() const {
        auto times = [this](uint8_t v) { return static_cast<uint8_t>((v * a + 127) / 255); };
        return {times(r), times(g), times(b), a};
    }
    /** "#RRGGBB" or "#RRGGBBAA"; white for anything else. */
    static Color FromHex(const char* hex);
};

}  // namespace quill::engine
