/** @file line_tap_opener.h LineTapOpener: what a tap on the map finds of the lines, their badges and
 * drawings, and the page a badge opens. */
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
 * The touch handler asks it about each press on the map. The badge floating above a line (its
 * indicator) opens that line's page; the line's drawing, within a finger's reach of its path, is
 * the line itself, and a tap there boosts it as a tap on one of its trains does. The badge wins
 * where both are in reach: it sits just above the line's highest point.
 */
class LineTapOpener : public engine::Component {
  public:
    static constexpr float kIndicatorReach = 0.35f;
    /** World units from the path's middle: a fingertip's width on a phone held upright. */
    static constexpr float kLineReach = 0.3f;

    LineTapOpener() { SkipFrameCalls(); }

    engine::Handle<LineInfoCanvas> window;
    std::array<Trail*, rules::kLinesPerCity> trails{};

    /** The line whose shown indicator is nearest within reach of this world point. */
    std::optional<int> IndicatorAt(engine::Vec2 world) const;
    /** The shown line whose path passes nearest within reach of this world point. */
    std::optional<int> LineAt(engine::Vec2 world) const;
    /** Opens line t's page in the line window. */
    void OpenPage(int t) const;
};

}  // namespace quill
