/** @file frame_schedule.h FrameSchedule: when the window's next frame starts. */
#pragma once

#include <cstdint>

namespace quill::render {

/**
 * Frames start on a schedule at the frame rate, not a frame's length after the last one: a sleep of
 * whole milliseconds that wakes late on a busy machine is made up by the next frame waiting less, so
 * the rate holds. A frame that ran long (a city's first, which draws all of it) is made up by the
 * next ones starting at once; further behind than kFramesMadeUp frames (a stall, a window that was
 * minimised), or at a new rate, the schedule starts again rather than run a burst of frames.
 */
class FrameSchedule {
  public:
    static constexpr uint64_t kFramesMadeUp = 6;

    /**
     * The frame that started at `frameStart` is done at `now` (in ticks, `ticksPerSecond` of them a second);
     * returns how many ticks to wait before the next one starts at `rate` frames a second (0: at once).
     */
    uint64_t WaitAfter(uint64_t frameStart, uint64_t now, int rate, double ticksPerSecond);
    /** No schedule for now (a minimised window, no frame rate asked for): the next one starts afresh. */
    void Stop() { nextStart_ = 0; }

  private:
    uint64_t nextStart_ = 0;
    int rate_ = 0;
};

}  // namespace quill::render
