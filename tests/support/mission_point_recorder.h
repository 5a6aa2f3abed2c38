/** @file mission_point_recorder.h A stand-in missions window that only records the progress reported to it.
 */
#pragma once

#include <array>
#include <cstddef>

#include "core/feature_hub.h"
#include "platform/engine/component.h"

namespace quill::test {

/** Attaches to the feature hub as the scene's missions receiver and sums each kind reported. */
class MissionPointRecorder : public engine::Component, public MissionReceiver {
  public:
    void Awake() override { hub::AttachMissions(this); }
    void AddMissionPoint(MissionType type, float val) override { reported[static_cast<size_t>(type)] += val; }

    std::array<float, kMissionTypeCount> reported{};
};

}  // namespace quill::test
