/** @file pop_animation.h PopAnimation: a widget that bursts into view, grows, rises and fades (sparkles,
 * dust, gems). */
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace quill::ui {

/**
 * Play() shows the object, then over `duration` seconds of scaled time scales it from
 * `startScale` to `endScale`, lifts its widget by `rise` canvas units and fades it out, and
 * hides it at the end. Playing again restarts it. `delay` holds it back after Play.
 */
class PopAnimation : public engine::Component {
  public:
    float duration = 0.6f;
    float delay = 0.0f;
    float startScale = 0.4f;
    float endScale = 1.3f;
    float rise = 0.0f;

    void Play();
    bool isPlaying() const { return playing_; }
    int playCount() const { return plays_; }
    void Update() override;

  private:
    void Apply(float t);
    bool playing_ = false;
    bool hasBase_ = false;
    engine::Vec2 base_;
    float time_ = 0.0f;
    int plays_ = 0;
};

}  // namespace quill::ui
