/** @file world_map.h WorldMap: the cities, the map lines between them, the buildings, and unlocking a city.
 */
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/ui/pop_animation.h"
#include "platform/ui/widget.h"

namespace quill {

/**
 * Positions are the anchored positions of the map's widgets. `Cities` holds the twelve cards in
 * city order; `MapLines` the lines, line k leading on from city k and shown once a city above k
 * is open, its first child holding its trees; `BuildingsParent` each city's buildings in order.
 */
class WorldMap : public engine::Component {
  public:
    static constexpr float kLineDrop = 100.0f;
    static constexpr float kBuildingDrop = 300.0f;

    // --- Scene data ---
    engine::Handle<ui::Widget> ArrowRT;
    engine::Handle<engine::GameObject> Cities;
    engine::Handle<engine::GameObject> MapLines;
    std::array<engine::Handle<engine::GameObject>, 12> BuildingsParent;
    engine::Handle<engine::GameObject> ComingSoonText;
    engine::Handle<engine::GameObject> Level260Banner;
    engine::Handle<ui::PopAnimation> DustAnim;

    /**
     * Unlocks city `ind` and pays its price. A city already open, out of reach of the player's
     * level or not covered by the balance is left as it is, so a double press or a stale button
     * never unlocks twice or takes the balance below zero.
     */
    void OpenNewWorld(int32_t ind);

    /** The highest open city (0 when none is). */
    static int32_t HighestOpened();
    /** Whether the line or building drop is still running. */
    bool LineAnimating() const { return IsRunning(lineRoutine_); }
    bool BuildingsAnimating() const { return IsRunning(buildingsRoutine_); }

    void Start() override;

  private:
    engine::Routine NewMapLine(int32_t h);
    engine::Routine PlaceBuildings();
    void ShowLines();
    void ShowBanners();
    void PlaceArrow();

    engine::RoutineHandle lineRoutine_;
    engine::RoutineHandle buildingsRoutine_;
};

/** The quadratic easings of the map's animations (they do not clamp their progress). */
float EaseInQuad(float a, float b, float t);
float EaseInOutQuad(float a, float b, float t);

}  // namespace quill
