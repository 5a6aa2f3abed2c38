/** @file touch_manager.h TouchManager: taps on the map boost the lines under the finger. */
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace quill::engine {
class Animation;
class Camera;
class TriggerArea;
}  // namespace quill::engine

namespace quill {

class LineTapOpener;

/**
 * Each press on the map (never one on the interface) is a circle of 0.8 world units around the
 * finger: every touchable object under it runs its actions, with one light haptic, and the tap
 * marker plays there. During the all-tap bonus every press boosts every line as well.
 *
 * Hit order with the line pages: a press that lands on a line's indicator belongs to the line
 * opener (unless a touchable that outranks indicators, the golden train, is under it too); any
 * press that something on the map took is marked, so the opener leaves it alone.
 */
class TouchManager : public engine::Component {
  public:
    static constexpr float kHitRadius = 0.8f;
    static constexpr float kBonusMarkerScale = 10.0f;

    // --- Scene data ---
    /** The tap marker, played where the finger lands. */
    engine::GameObject* tapAnim = nullptr;
    /** Opens a line's page from a press on its indicator or line; may be absent. */
    engine::Handle<LineTapOpener> lineOpener;

    // --- State ---
    engine::Handle<engine::Camera> cam;

    /** Whether any interface element lies under the screen point. */
    static bool IsPointerOverUIObject(engine::Vec2 screen);
    /** The all-tap bonus on a map press: every shown line boosted, a marker ten times larger. Returns
     * whether it boosted. */
    bool CheckForTapBonus();
    /** One press on the map at a screen point: returns whether anything on the map took it. */
    bool HandlePress(engine::Vec2 screen);

    void Start() override;
    void Update() override;

  private:
    std::vector<engine::TriggerArea*> hits_;
};

}  // namespace quill
