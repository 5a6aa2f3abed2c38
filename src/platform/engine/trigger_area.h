/** @file trigger_area.h TriggerArea: a circle on an object that reports when another area leaves it. */
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/path/closed_path.h"

namespace quill::engine {

/**
 * Areas are circles at their object's world position. Each frame, after Update, every area that
 * `reportsExits` is compared with every other active area, and an area that stopped overlapping
 * it is reported to the components of both objects (OnTriggerExit).
 *
 * Trains are too fast for sampled overlaps: at 360 units a second a train crosses a station
 * between two frames. An area fixed on a path (BindToPath) and an area moved along the same path
 * (MoveAlongPath) are therefore swept instead: every time the mover passed the point where it
 * leaves the fixed area since the last frame counts as one exit, however far it went.
 */
class TriggerArea : public Component {
  public:
    TriggerArea() { SkipFrameCalls(); }
    float radius = 0.1f;
    bool reportsExits = false;

    /** Fixes this area at a distance along a path (its object should stand at that point). */
    void BindToPath(const path::ClosedPath* path, double distance);
    /** Moves this area to a distance along a path; passes since the last frame are swept. */
    void MoveAlongPath(const path::ClosedPath* path, double distance);

    const path::ClosedPath* boundPath() const { return path_; }
    double pathDistance() const { return distance_; }
    bool moving() const { return moving_; }
    uint64_t id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class TriggerSystem;
    const path::ClosedPath* path_ = nullptr;
    double distance_ = 0.0;
    double sweptFrom_ = 0.0;
    bool moving_ = false;
    bool sweepStarted_ = false;
    uint64_t id_ = NextId();
    std::vector<uint64_t> inside_;  // overlapping areas at the last check (reporters only)
    Vec2 lastPosition_;             // where it stood at the last check: two areas that both
    bool checkedBefore_ = false;    // stood still cannot have stopped overlapping
    bool movedThisCheck_ = false;

    static uint64_t NextId();
};

}  // namespace quill::engine
