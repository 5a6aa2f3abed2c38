/** @file component.cpp Component lifecycle and the routines a component owns. */
#include "platform/engine/component.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace quill::engine {
namespace {
// Switches components on and off and runs the routines they own. A started routine is stored,
// resumed at once to its first wait and later resumed by StepRoutines whenever it is due. Stopping
// only flags an entry; DropRoutines erases it once no resume is in progress, which
// steppingRoutines_ keeps track of.
uint64_t nextRoutineId = 1;
}

Component::~Component() { life_->alive = false; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) Engine::Get().RefreshState(*this);
}

void Component::NeedFrameCalls() {
    if (frameCalls_) return;
    frameCalls_ = true;
    // A component that is not enabled yet is left to RefreshState, and the slot check prevents a
    // second entry.
    if (notifiedEnabled_ && registrySlot_ < 0) Engine::Get().RefreshRegistration(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (routine.Done() || !notifiedEnabled_ || destroyed()) return {};
    NeedFrameCalls();  // the frame loop resumes routines
    auto running = std::make_unique<RunningRoutine>();
    running->id = nextRoutineId++;
    running->routine = std::move(routine);
    // Entries are held by pointer, so this one stays valid if the resumed routine starts another
    // and the vector grows.
    RunningRoutine* raw = running.get();
    routines_.push_back(std::move(running));
    const RoutineHandle handle{raw->id};
    // Runs at once up to its first wait, as if the caller had called it.
    const bool wasStepping = steppingRoutines_;
    // The earlier value is restored afterwards: a start nested in StepRoutines must not let
    // entries be erased under the outer loop.
    steppingRoutines_ = true;
    raw->routine.Resume();
    steppingRoutines_ = wasStepping;
    if (!wasStepping) DropRoutines();
    return handle;
}

void Component::StopRoutine(RoutineHandle& handle) {
    for (auto& r : routines_)
        if (r->id == handle.id) r->stopped = true;
    handle = {};
    if (!steppingRoutines_) DropRoutines();
}

void Component::StopAllRoutines() {
    for (auto& r : routines_) r->stopped = true;
    if (!steppingRoutines_) DropRoutines();
}

bool Component::IsRunning(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& r) {
        return r->id == handle.id && !r->stopped && !r->routine.Done();
    });
}

void Component::StepRoutines(long long frame, float scaledDelta) {
    if (routines_.empty()) return;
    steppingRoutines_ = true;
    // Routines started while stepping are appended and run from their next frame on.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RunningRoutine* r = routines_[i].get();
        // A routine resumed earlier in this pass may have stopped this one or disabled the
        // component.
        if (r->stopped || !notifiedEnabled_) continue;
        if (r->routine.Due(frame, scaledDelta)) r->routine.Resume();
    }
    steppingRoutines_ = false;
    DropRoutines();
}

void Component::DropRoutines() {
    std::erase_if(routines_, [](const auto& r) { return r->stopped || r->routine.Done(); });
}

}  // namespace quill::engine
