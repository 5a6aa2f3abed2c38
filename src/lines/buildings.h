/** @file buildings.h Buildings: the city's buildings, raised one by one as the player upgrades. */
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/visuals.h"

namespace quill {

/** The building objects are this object's children, in order; every seven points raise one more. */
class Buildings : public engine::Component {
  public:
    static inline engine::Handle<Buildings> instance;
    static constexpr int32_t kPointsPerBuilding = 7;

    int32_t TotalBuildings = 0;
    engine::ParticleEffect* BuildPS = nullptr;
    /** Starts high so the refresh at scene start shows what was earned without a burst. */
    int32_t PrevBuldingsCount = 100;

    void Awake() override;
    void Start() override { UpdateBuildings(); }
    void AddBuildingPoint();
    void UpdateBuildings();
};

}  // namespace quill
