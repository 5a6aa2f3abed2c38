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
class Trail;

/**
 * Each press on the map (never one on the interface) is a circle of 0.8 world units around the
 * finger: every touchable object under it runs its actions (a train boosts its line), with one
 * light haptic, and the tap marker plays there. During the all-tap bonus every press boosts every
 * line as well, wherever it lands.
 *
 * The lines answer through `lineOpener`: a press on a line's drawing (its path, within a finger's
 * reach) boosts that line like a press on its trains, once; a press on the badge above a line
 * opens its page after all of the above, unless the golden train, which outranks badges, was
 * caught in the same press.
 */
class TouchManager : public engine::Component {
  public:
    static constexpr float kHitRadius = 0.8f;
    static constexpr float kBonusMarkerScale = 10.0f;

    // --- Scene data ---
    /** The tap marker, played where the finger lands. */
    engine::GameObject* tapAnim = nullptr;
    /** Finds the lines' badges and drawings under a press and opens a badge's page; may be absent. */
    engine::Handle<LineTapOpener> lineOpener;

    // --- State ---
    engine::Handle<engine::Camera> cam;

    /** Whether any interface element lies under the screen point. */
    static bool IsPointerOverUIObject(engine::Vec2 screen);
    /** The all-tap bonus on a map press: every shown line boosted, a marker ten times larger. Returns
     * whether it boosted. */
    bool CheckForTapBonus();
    /** One press on the map at a screen point: returns whether it boosted or caught anything. */
    bool HandlePress(engine::Vec2 screen);

    void Start() override;
    void Update() override;

  private:
    /** Whether one of the line's trains is among this press's hits. */
    bool TrainHit(const Trail& line) const;

    std::vector<engine::TriggerArea*> hits_;
};

}  // namespace quill
