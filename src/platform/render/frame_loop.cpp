/** @file frame_loop.cpp The frame loop of the desktop and of the browser. */
#include "platform/render/frame_loop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace quill::render {

#ifdef __EMSCRIPTEN__

namespace {
std::function<bool()> pageFrame;
int frameInterval = 1;

void OnAnimationFrame() {
    if (pageFrame && !pageFrame()) {
        pageFrame = nullptr;
        emscripten_cancel_main_loop();
    }
}
}  // namespace

void RunFrames(std::function<bool()> frame) {
    pageFrame = std::move(frame);
    // 0 frames a second: the browser's requestAnimationFrame. Simulating an endless loop keeps the
    // caller's stack (and so everything it set up for the frames) in place.
    emscripten_set_main_loop(OnAnimationFrame, 0, 1);
}

bool FramesPacedByPlatform() { return true; }

void SetPlatformFrameInterval(int interval) {
    if (interval < 1 || interval == frameInterval || !pageFrame) return;
    frameInterval = interval;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
}

#else

void RunFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}

bool FramesPacedByPlatform() { return false; }

void SetPlatformFrameInterval(int) {}

#endif

}  // namespace quill::render
