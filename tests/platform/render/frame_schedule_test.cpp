/** @file frame_schedule_test.cpp Frames start on their schedule: a late wake-up or a long frame is made up by
 * the next frames, a stall or a new rate starts the schedule again. */
#include "platform/render/frame_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quill::render {
namespace {

// 6000 ticks a second: a frame at 60 a second is 100 ticks.
constexpr double kTicks = 6000.0;

struct ScheduleCase {
    const char* what;
    std::vector<uint64_t> worked;  // each frame's work, in ticks, the first starting at 0
    std::vector<uint64_t> starts;  // when each frame after the first starts
};

TEST(FrameScheduleTest, FramesStartOnTheirScheduleAndALongOneIsMadeUp) {
    const ScheduleCase cases[] = {
        {"short frames wait for their slot", {30, 30, 30}, {100, 200, 300}},
        {"a frame that woke late starts the next one earlier", {30, 150, 30}, {100, 250, 300}},
        {"a long first frame is made up by the next ones starting at once",
         {450, 60, 60, 60, 60, 60, 60, 60, 60, 60},
         {450, 510, 570, 630, 690, 750, 810, 870, 930, 1000}},
        {"a stall of more than six frames starts the schedule again", {900, 30, 30}, {900, 1000, 1100}},
    };
    for (const ScheduleCase& c : cases) {
        FrameSchedule schedule;
        uint64_t start = 0;
        for (size_t i = 0; i < c.starts.size(); ++i) {
            const uint64_t done = start + c.worked[i];
            const uint64_t next = done + schedule.WaitAfter(start, done, 60, kTicks);
            EXPECT_EQ(next, c.starts[i]) << c.what << ", frame " << i + 1;
            start = next;
        }
    }
}

TEST(FrameScheduleTest, ANewRateOrAPauseStartsTheScheduleAfresh) {
    FrameSchedule schedule;
    EXPECT_EQ(schedule.WaitAfter(0, 30, 60, kTicks), 70u);
    // The battery saver: 30 frames a second from this frame's start, not from the old schedule.
    EXPECT_EQ(schedule.WaitAfter(100, 130, 30, kTicks), 170u);
    schedule.Stop();
    EXPECT_EQ(schedule.WaitAfter(5000, 5010, 30, kTicks), 190u);
    EXPECT_EQ(schedule.WaitAfter(5200, 5210, 0, kTicks), 0u) << "no frame rate asked for: no wait";
}

}  // namespace
}  // namespace quill::render
