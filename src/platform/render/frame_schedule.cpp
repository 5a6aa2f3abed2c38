/** @file frame_schedule.cpp Keeping the frames on their schedule. */
#include "platform/render/frame_schedule.h"

namespace quill::render {

// Steps nextStart_ by one period per call and returns the ticks left until then, so a late wake
// shortens the following wait.
uint64_t FrameSchedule::WaitAfter(uint64_t frameStart, uint64_t now, int rate, double ticksPerSecond) {
    if (rate <= 0) {
        Stop();
        return 0;
    }
    const auto period = static_cast<uint64_t>(ticksPerSecond / rate);
    nextStart_ = rate == rate_ && nextStart_ > 0 ? nextStart_ + period : frameStart + period;
    rate_ = rate;
    // With a period of 20 ticks, 120 late keeps the schedule; 121 restarts it.
    if (now > nextStart_ + kFramesMadeUp * period) {
        nextStart_ = now;
        return 0;
    }
    return now < nextStart_ ? nextStart_ - now : 0;
}

}  // namespace quill::render
