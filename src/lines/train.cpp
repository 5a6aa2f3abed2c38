/** @file train.cpp Trains. */
#include "lines/train.h"

#include <cmath>

namespace quill {

void Train::ShadowUpdate() {
    if (!ShadowParent) return;
    const size_t n = ShadowParent->ChildCount();
    // Each layer sits straight above or below the parent in the world; expressed in the parent's
    // turned and scaled frame once for all layers.
    const float r = -ShadowParent->rotation() * engine::kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    const engine::Vec3 scale = ShadowParent->lossyScale();
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* layer = ShadowParent->Child(n - 1 - i);
        const float dy = kShadowStep * static_cast<float>(i) - kShadowStep;
        const float x = -dy * s, y = dy * c;
        layer->localPosition = {scale.x != 0 ? x / scale.x : 0.0f, scale.y != 0 ? y / scale.y : 0.0f, 0.0f};
    }
}

}  // namespace quill
