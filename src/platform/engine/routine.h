/** @file routine.h Resumable routines: coroutines that wait a frame or some scaled seconds. */
#pragma once

#include <cstdint>
#include <exception>
#include <memory>

#include "platform/engine/coroutine.h"

namespace quill::engine {

/**
 * The return type of a routine: `Routine Pulse() { ...; co_await NextFrame{}; ... }`.
 * A routine does nothing until a component starts it with StartRoutine; it then runs at once up
 * to its first wait, and is resumed by the frame loop. It belongs to that component and stops
 * (its frame is destroyed) when the component is disabled or destroyed.
 */
class Routine {
  public:
    struct promise_type {
        enum class Wait : uint8_t { None, Frame, Seconds };
        Wait wait = Wait::None;
        float secondsLeft = 0.0f;
        long long suspendedFrame = 0;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !handle_ || handle_.done(); }
    /** True when the frame loop should resume it in the frame `frame` after `scaledDelta` more seconds. */
    bool Due(long long frame, float scaledDelta);
    void Resume();

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_ = nullptr;
};

/** `co_await NextFrame{}`: resume in the next frame's routine step. */
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/** `co_await WaitSeconds{2.0f}`: resume once that much scaled time has passed (stands still at time scale 0).
 */
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/** Identifies one started routine so its owner can stop it (a handle to a finished one is harmless). */
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace quill::engine
