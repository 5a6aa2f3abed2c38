/** @file pop_animation.cpp Bursts of widgets. */
#include "platform/ui/pop_animation.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/widget.h"

namespace quill::ui {

void PopAnimation::Play() {
    // A replay in mid-flight starts again from the same place; otherwise from where it now stands.
    if (auto* w = gameObject().GetComponent<Widget>(); w && !playing_) {
        base_ = w->anchoredPosition;
        hasBase_ = true;
    }
    ++plays_;
    playing_ = true;
    time_ = -delay;
    gameObject().SetActive(true);
    NeedFrameCalls();
    Apply(0.0f);
}

void PopAnimation::Update() {
    if (!playing_) return;
    time_ += engine::Time::deltaTime;
    if (time_ >= duration) {
        playing_ = false;
        Apply(1.0f);
        gameObject().SetActive(false);
        return;
    }
    Apply(duration > 0.0f ? std::max(0.0f, time_) / duration : 1.0f);
}

void PopAnimation::Apply(float t) {
    const float scale = startScale + (endScale - startScale) * t;
    gameObject().localScale = {scale, scale, 1.0f};
    if (auto* w = gameObject().GetComponent<Widget>()) {
        // Waiting out the delay keeps it invisible; then it fades from full to nothing.
        w->alpha = time_ < 0.0f ? 0.0f : 1.0f - t * t;
        if (hasBase_ && rise != 0.0f) w->anchoredPosition = {base_.x, base_.y + rise * t};
    }
}

}  // namespace quill::ui
