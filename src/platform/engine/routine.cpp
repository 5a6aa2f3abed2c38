/** @file routine.cpp Resumable routines. */
#include "platform/engine/routine.h"

#include "platform/engine/time.h"

namespace quill::engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Nothing else owns the frame held until now, so it is destroyed before its handle is
        // overwritten.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::Due(long long frame, float scaledDelta) {
    if (Done()) return false;
    auto& p = handle_.promise();
    switch (p.wait) {
        case promise_type::Wait::None:
            return true;
        case promise_type::Wait::Frame:
            return frame > p.suspendedFrame;
        case promise_type::Wait::Seconds:
            if (frame <= p.suspendedFrame) return false;
            // Each call uses up waiting time, so ask once per frame: with 0.05 seconds left and
            // deltas of 0.02, the third call leaves about -0.01 and returns true.
            p.secondsLeft -= scaledDelta;
            return p.secondsLeft <= 0.0f;
    }
    return false;
}

void Routine::Resume() {
    if (Done()) return;
    // Cleared before resuming, because the body may reach another co_await that sets a new wait,
    // which clearing afterwards would erase.
    handle_.promise().wait = promise_type::Wait::None;
    handle_.resume();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Frame;
    h.promise().suspendedFrame = Time::frameCount;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Seconds;
    h.promise().secondsLeft = seconds;
    h.promise().suspendedFrame = Time::frameCount;
}

}  // namespace quill::engine
