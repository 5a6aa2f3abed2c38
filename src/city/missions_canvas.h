/** @file missions_canvas.h The missions window: where every kind of mission progress is reported. */
#pragma once

#include <array>
#include <cstdint>

#include "core/feature_hub.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace quill {


/**
 * The missions window of a city scene. Until the missions themselves are built it only counts
 * the progress reported to it, so callers can already report and tests can see what arrived.
 */
class MissionsCanvas : public engine::Component, public MissionReceiver {
  public:
    static inline engine::Handle<MissionsCanvas> instance;

    void Awake() override {
        instance = this;
        hub::AttachMissions(this);
    }
    void AddMissionPoint(MissionType type, float val) override { reported[static_cast<size_t>(type)] += val; }


    std::array<float, kMissionTypeCount> reported{};
};

}  // namespace quill
