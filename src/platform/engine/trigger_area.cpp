/** @file trigger_area.cpp Trigger areas. */
#include "platform/engine/trigger_area.h"

#include "platform/engine/engine.h"

namespace quill::engine {

uint64_t TriggerArea::NextId() {
    static uint64_t next = 1;
    return next++;
}

void TriggerArea::BindToPath(const path::ClosedPath* path, double distance) {
    path_ = path;
    distance_ = distance;
    moving_ = false;
}

void TriggerArea::MoveAlongPath(const path::ClosedPath* path, double distance) {
    if (path != path_ || !moving_ || !sweepStarted_) {
        path_ = path;
        moving_ = true;
        sweptFrom_ = distance;
        sweepStarted_ = isActiveAndEnabled();
    }
    distance_ = distance;
}

void TriggerArea::OnEnable() {
    // A mover shown again starts sweeping from where it stands now, not from where it was hidden.
    sweptFrom_ = distance_;
    sweepStarted_ = true;
    inside_.clear();
    checkedBefore_ = false;
    Engine::Get().RegisterTrigger(this);
}

void TriggerArea::OnDisable() {
    Engine::Get().UnregisterTrigger(this);
    inside_.clear();
}

}  // namespace quill::engine
