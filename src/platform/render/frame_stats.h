/** @file frame_stats.h FrameStats and FrameTimer: what a timed run's frames cost (the `--frames` report). */
#pragma once

#include <array>
#include <cstdint>
#include <ctime>

namespace quill::render {

struct FrameCounts;

/** Time spent on the frames after the first (which also builds the scene): wall clock and CPU. */
struct FrameStats {
    int frames = 0;
    double seconds = 0.0;
    /** CPU time of the whole process (every thread, the rasteriser's too). */
    double cpuSeconds = 0.0;
    double MillisecondsPerFrame() const { return frames > 0 ? 1000.0 * seconds / frames : 0.0; }
    double CpuMillisecondsPerFrame() const { return frames > 0 ? 1000.0 * cpuSeconds / frames : 0.0; }

    /** What the same frames asked of the rasteriser, summed (FrameCounts). */
    int drawnFrames = 0;
    /** Frames that drew only their changed places. */
    int partialFrames = 0;
    /** The share of the window drawn again, summed over the frames (1 for a whole frame). */
    double windowShare = 0.0;
    int64_t drawCalls = 0;
    int64_t triangles = 0;
    /** Frames shown by copying only the places drawn again (WindowPresent), and the copies of the frames
     * shown by copying; none where every frame is shown by a buffer swap. */
    int shownInParts = 0;
    int64_t copies = 0;
    /** Where the same frames' time went, summed: events and the game's step, the renderer's planning and
     * commands, and showing the frame (which waits for a software rasteriser to finish drawing it). */
    double stepSeconds = 0.0, drawSeconds = 0.0, showSeconds = 0.0;
    /** Frames whose work took longer than a 60th of a second, and the slowest of all (frame, milliseconds;
     * frames count from 1). */
    int slowFrames = 0;
    static constexpr int kSlowestKept = 4;
    struct Slow {
        int frame = 0;
        double milliseconds = 0.0;
    };
    std::array<Slow, kSlowestKept> slowest{};
    double PerDrawnFrame(double sum) const { return drawnFrames > 0 ? sum / drawnFrames : 0.0; }
};

/** Fills a run's FrameStats as its frames go: the timing runs from the start of the second frame to the start
 * of the last one, and so do the frames counted. */
class FrameTimer {
  public:
    /** `stats` null: nothing is timed. */
    explicit FrameTimer(FrameStats* stats) : stats_(stats) {}

    /** The `frame`-th frame (from 0) starts at `counter` (SDL's performance counter). */
    void FrameStarts(int frame, uint64_t counter);
    /** The `frame`-th frame (from 1, as counted once stepped) was drawn as `counts` says, in a window of
     * `pixels`; the last frame of a run lies outside the timed span. */
    void FrameDrawn(int frame, bool lastFrame, const FrameCounts& counts, double pixels);
    /** The same frame was shown: `copies` rectangles copied (0: a buffer swap), in parts or whole. */
    void FrameShown(int frame, bool lastFrame, bool inParts, int copies);
    /** When the frame started, was stepped, drawn and shown (SDL's performance counter), before any sleep. */
    struct Marks {
        uint64_t started = 0, stepped = 0, drawn = 0, shown = 0;
    };
    void FrameWorked(int frame, bool lastFrame, const Marks& marks);

  private:
    FrameStats* stats_;
    uint64_t timedFrom_ = 0;
    std::clock_t cpuFrom_ = 0;
};

}  // namespace quill::render
