/** @file area_query.h Which trigger areas a circle touches: the hit test of taps on the map. */
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace quill::engine {

class TriggerArea;

/**
 * Every enabled area whose circle overlaps the circle of `radius` around `centre` (touching
 * counts), in the order the areas were enabled. `out` is cleared first.
 */
void OverlapCircleAll(Vec2 centre, float radius, std::vector<TriggerArea*>& out);

}  // namespace quill::engine
