/** @file frame_stats_test.cpp What a timed run reports of its frames' work: where the time went, how many
 * frames took longer than their 60th of a second, and which were the slowest. */
#ifdef QUILL_WITH_RENDER
#include "platform/render/frame_stats.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quill::render {
namespace {

TEST(FrameStatsTest, SlowFramesAreCountedAndTheSlowestKeptInOrder) {
    FrameStats stats;
    FrameTimer timer(&stats);
    const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    auto at = [perMs](double ms) { return static_cast<uint64_t>(ms * perMs); };
    // Frames from 1: the first and the last lie outside the timed span, whatever they cost.
    const std::vector<double> worked = {90, 5, 20, 40, 10, 30, 16, 25, 80};
    uint64_t start = at(1000);
    for (size_t i = 0; i < worked.size(); ++i) {
        const int frame = static_cast<int>(i) + 1;
        const double ms = worked[i];
        // A third stepping, a third drawing, a third showing.
        timer.FrameWorked(frame, i + 1 == worked.size(),
                          {start, start + at(ms / 3), start + at(2 * ms / 3), start + at(ms)});
        start += at(100);
    }
    EXPECT_EQ(stats.slowFrames, 4) << "20, 40, 30 and 25 ms";
    const int order[] = {4, 6, 8, 3};
    for (int k = 0; k < FrameStats::kSlowestKept; ++k)
        EXPECT_EQ(stats.slowest[static_cast<size_t>(k)].frame, order[k]);
    EXPECT_NEAR(stats.slowest[0].milliseconds, 40.0, 0.01);
    EXPECT_NEAR(stats.stepSeconds + stats.drawSeconds + stats.showSeconds, 0.146, 0.0001);
}

}  // namespace
}  // namespace quill::render
#endif
