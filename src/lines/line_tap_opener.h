/** @file line_tap_opener.h LineTapOpener: a tap on a line or its indicator opens that line's page. */
#pragma once

#include <array>
#include <optional>

#include "core/game_rules.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace quill {

class LineInfoCanvas;
class Trail;

/**
 * Looks at each press of the pointer that lands on the map, not on the interface. The indicator
 * floating above a line is the obvious thing to tap, so it gets the larger reach; the line itself
 * counts too, within a finger's width of its drawing. It looks after the frame's updates, so a
 * press the touch handler gave to a train or the golden train (marked takenByMap) opens nothing.
 */
class LineTapOpener : public engine::Component {
  public:
    static constexpr float kIndicatorReach = 0.35f;
    static constexpr float kLineReach = 0.15f;

    engine::Handle<LineInfoCanvas> window;
    std::array<Trail*, rules::kLinesPerCity> trails{};

    /** The line a tap at this world point opens: the nearest indicator in reach first, then the nearest line.
     */
    std::optional<int> LineAt(engine::Vec2 world) const;
    /** The line whose shown indicator is nearest within reach of this world point. */
    std::optional<int> IndicatorAt(engine::Vec2 world) const;

    void LateUpdate() override;
};

}  // namespace quill
