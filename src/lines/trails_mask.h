/** @file trails_mask.h TrailsMask: the sweep that reveals a newly built line. */
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/engine/visuals.h"

namespace quill {

class Trail;

/**
 * Lives on a sprite mask over the map. A reveal makes the new line's drawings visible only inside
 * the mask and grows the mask from one screen edge across the map, with ten light pulses; the
 * line's stations appear when it ends.
 */
class TrailsMask : public engine::Component {
  public:
    static inline engine::Handle<TrailsMask> instance;
    engine::Vec3 LeftScreenPos;
    engine::Vec3 RightScreenPos;
    bool animPlaying = false;

    void Awake() override { instance = this; }
    void Start() override;
    void StartMask(bool startFromLeft, engine::PathLine* trailSr, engine::PathLine* trailShadowSr,
                   engine::PathLine* trail3dShadowSr, Trail* trailCs);
    engine::Routine MaskVibritions();
    /** The line whose reveal is running: its indicators stay hidden until the sweep ends. */
    bool IsRevealing(const Trail* line) const { return animPlaying && line && line == revealing_; }

  private:
    const Trail* revealing_ = nullptr;
    engine::Routine Reveal(bool startFromLeft, engine::PathLine* trailSr, engine::PathLine* trailShadowSr,
                           engine::PathLine* trail3dShadowSr, Trail* trailCs);
};

}  // namespace quill
