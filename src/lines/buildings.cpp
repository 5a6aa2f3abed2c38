/** @file buildings.cpp City buildings. */
#include "lines/buildings.h"

#include <algorithm>

#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/ui_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/process_values.h"
#include "platform/store/save_store.h"

namespace quill {

// Back to its program-start value with every other process-wide value.
[[maybe_unused]] static const bool buildingsResetRegistered =
    engine::ProcessValues::Register([] { Buildings::instance.Reset(); });

// Awake runs before Start, so the child count is known when the first UpdateBuildings clamps to
// it. Children added later are not counted.
void Buildings::Awake() {
    instance = this;
    TotalBuildings = static_cast<int32_t>(gameObject().ChildCount());
}

void Buildings::UpdateBuildings() {
    const int32_t points = save::CityAt(run.worldInd).BuildinsPoint;
    const int32_t count = std::clamp(points / kPointsPerBuilding, 0, TotalBuildings);
    for (int32_t i = 0; i < TotalBuildings; ++i)
        if (auto* b = gameObject().Child(static_cast<size_t>(i))) b->SetActive(i < count);
    if (count > PrevBuldingsCount) {
        hub::AddMissionPoint(MissionType::NewBuilding, 1.0f);
        if (BuildPS) {
            if (auto* b = gameObject().Child(static_cast<size_t>(count - 1)))
                BuildPS->gameObject().SetPosition(b->position());
            BuildPS->Play();
        }
        // The map shows it rising at the next visit; the buildings' flags are keys of their own.
        store::Active().SetInt(keys::Building(run.worldInd, count - 1), 1);
    }
    PrevBuldingsCount = count;
}

void Buildings::AddBuildingPoint() {
    if (save::City* city = save::EditCity(run.worldInd)) ++city->BuildinsPoint;
    UpdateBuildings();
}

}  // namespace quill
