/** @file area_query.cpp The circle overlap query of trigger areas. */
#include "platform/engine/area_query.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trigger_area.h"

namespace quill::engine {

void OverlapCircleAll(Vec2 centre, float radius, std::vector<TriggerArea*>& out) {
    out.clear();
    if (!(radius >= 0.0f)) return;  // a negative or NaN radius touches nothing
    for (TriggerArea* area : Engine::Get().TriggerAreas()) {
        const float reach = radius + area->radius;
        if (DistanceSquared(area->gameObject().position().xy(), centre) <= reach * reach) out.push_back(area);
    }
}

}  // namespace quill::engine
