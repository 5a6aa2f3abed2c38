/** @file frame_stats.cpp Timing and counting a run's frames. */
#include "platform/render/frame_stats.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/render/draw_pass.h"

namespace quill::render {

// Adds a run's timings and counts to stats_, and does nothing when that is null. The start of
// frame 1 sets both clocks' zero, and the other methods add up the frames between the first and
// the last.
void FrameTimer::FrameStarts(int frame, uint64_t counter) {
    if (!stats_ || frame < 1) return;
    if (frame == 1) {
        timedFrom_ = counter;
        cpuFrom_ = std::clock();
        return;
    }
    // Overwritten at each later start, so the last one stands: the start of frame 11 closes 10
    // frames.
    stats_->frames = frame - 1;
    stats_->seconds =
        static_cast<double>(counter - timedFrom_) / static_cast<double>(SDL_GetPerformanceFrequency());
    stats_->cpuSeconds = static_cast<double>(std::clock() - cpuFrom_) / CLOCKS_PER_SEC;
}

void FrameTimer::FrameDrawn(int frame, bool lastFrame, const FrameCounts& counts, double pixels) {
    // The frames drawn inside the timed span (from the second to the one before the last).
    if (!stats_ || frame < 2 || lastFrame) return;
    FrameStats& s = *stats_;
    ++s.drawnFrames;
    s.partialFrames += counts.partial ? 1 : 0;
    // A sum of shares, to be divided by drawnFrames for a mean; the floor of 1 avoids dividing by
    // zero.
    s.windowShare += static_cast<double>(counts.pixels) / std::max(1.0, pixels);
    s.drawCalls += counts.calls;
    s.triangles += counts.triangles;
}

void FrameTimer::FrameShown(int frame, bool lastFrame, bool inParts, int copies) {
    if (!stats_ || frame < 2 || lastFrame || copies == 0) return;
    stats_->shownInParts += inParts ? 1 : 0;
    stats_->copies += copies;
}

void FrameTimer::FrameWorked(int frame, bool lastFrame, const Marks& marks) {
    if (!stats_ || frame < 2 || lastFrame) return;
    const double perSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    // The ticks are unsigned, so a mark earlier than the one before it would wrap to a huge time.
    auto seconds = [perSecond](uint64_t from, uint64_t to) {
        return static_cast<double>(to - from) / perSecond;
    };
    FrameStats& s = *stats_;
    s.stepSeconds += seconds(marks.started, marks.stepped);
    s.drawSeconds += seconds(marks.stepped, marks.drawn);
    s.showSeconds += seconds(marks.drawn, marks.shown);
    const double ms = 1000.0 * seconds(marks.started, marks.shown);
    if (ms > 1000.0 / 60.0) ++s.slowFrames;
    // The slowest kept in order, slowest first.
    auto& slowest = s.slowest;
    // On a tie the earlier frame stays ahead, as only a strictly slower one moves in.
    for (size_t i = 0; i < slowest.size(); ++i)
        if (ms > slowest[i].milliseconds) {
            // Makes room by dropping the last entry: 25 ms put into 30, 20, 10 leaves 30, 25, 20.
            std::copy_backward(slowest.begin() + static_cast<std::ptrdiff_t>(i), slowest.end() - 1,
                               slowest.end());
            slowest[i] = {frame, ms};
            break;
        }
}

}  // namespace quill::render
