/** @file train.h Train: one carriage of a line, with its stacked shadow. */
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/visuals.h"

namespace quill {

class Train : public engine::Component {
  public:
    /** Its children are the layers of the shadow, stacked so the carriage seems to stand up. */
    engine::GameObject* ShadowParent = nullptr;
    /** Played when the player taps the line. */
    engine::ParticleEffect* TrainTapPS = nullptr;

    static constexpr float kShadowStep = 0.013f;

    /** Restacks the shadow straight down the screen, whatever way the carriage faces. */
    void ShadowUpdate();
    void Update() override { ShadowUpdate(); }

  private:
    /** The parent, turn, scale and layer count the layers were last placed for. */
    const engine::GameObject* placedParent_ = nullptr;
    std::array<uint32_t, 4> placedFor_{};
};

}  // namespace quill
