/** @file trigger_system.h TriggerSystem: the frame's trigger step, finding and delivering exits. */
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/path/closed_path.h"

namespace quill::engine {

class TriggerArea;

/**
 * The active trigger areas and the step that runs once a frame after Update: it finds every
 * area that stopped overlapping one that reports exits (sweeping movers along shared paths) and
 * calls OnTriggerExit on the components of both objects. The working buffers are kept between
 * frames so a full city's step allocates nothing.
 */
class TriggerSystem {
  public:
    void Add(TriggerArea* area) { areas_.push_back(area); }
    void Remove(TriggerArea* area) { std::erase(areas_, area); }
    /** The active areas, in the order they were added. */
    const std::vector<TriggerArea*>& areas() const { return areas_; }
    /** Finds this frame's exits, then delivers them; handlers never run the step themselves. */
    void Step();
    /** Forgets every area and buffer (the engine's reset). */
    void Reset();

  private:
    // Plain pointers: areas are freed only between frames (destruction waits for the frame's
    // end), so they stay valid while the step runs; a handler can only disable them.
    struct ExitEvent {
        TriggerArea* area;
        TriggerArea* other;
        int64_t times;
    };

    void AddExit(TriggerArea* area, TriggerArea* other, int64_t times);

    void CollectMovers();
    void FindExits();
    void Deliver();

    std::vector<TriggerArea*> areas_;
    std::vector<ExitEvent> events_;
    std::vector<uint64_t> nowInside_;  // the reporter being checked: areas still overlapping it
    std::vector<Vec2> positions_;      // world position of each area this step, by index
    std::vector<size_t> byX_;          // movers sorted by x, for the overlap window
    std::vector<float> xOfByX_;        // their x, in the same order
    std::vector<std::pair<const path::ClosedPath*, std::vector<size_t>>> onPath_;  // movers per path
    float maxRadius_ = 0.0f;
    bool anyReporter_ = false;
};

}  // namespace quill::engine
