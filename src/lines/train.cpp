/** @file train.cpp Trains. */
#include "lines/train.h"

#include <bit>
#include <cmath>

namespace quill {

void Train::ShadowUpdate() {
    if (!ShadowParent) return;
    const size_t n = ShadowParent->ChildCount();
    // Each layer sits straight above or below the parent in the world; expressed in the parent's
    // turned and scaled frame once for all layers.
    const float rotation = ShadowParent->rotation();
    const engine::Vec3 scale = ShadowParent->lossyScale();
    // Only this train places its layers: while the parent keeps its turn and scale, they stand.
    const std::array<uint32_t, 4> placedFor{std::bit_cast<uint32_t>(rotation),
                                            std::bit_cast<uint32_t>(scale.x),
                                            std::bit_cast<uint32_t>(scale.y), static_cast<uint32_t>(n)};
    if (placedParent_ == ShadowParent && placedFor == placedFor_) return;
    placedParent_ = ShadowParent;
    placedFor_ = placedFor;
    const float r = -rotation * engine::kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* layer = ShadowParent->Child(n - 1 - i);
        const float dy = kShadowStep * static_cast<float>(i) - kShadowStep;
        const float x = -dy * s, y = dy * c;
        layer->localPosition = {scale.x != 0 ? x / scale.x : 0.0f, scale.y != 0 ? y / scale.y : 0.0f, 0.0f};
    }
}

}  // namespace quill
