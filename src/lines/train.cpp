/** @file train.cpp Trains. */
#include "lines/train.h"

namespace quill {

void Train::ShadowUpdate() {
    if (!ShadowParent) return;
    const size_t n = ShadowParent->ChildCount();
    const engine::Vec3 base = ShadowParent->position();
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* layer = ShadowParent->Child(n - 1 - i);
        layer->SetPosition({base.x, base.y + kShadowStep * static_cast<float>(i) - kShadowStep, base.z});
    }
}

}  // namespace quill
