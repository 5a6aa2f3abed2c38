/** @file frame_loop.h Running the window's frames: a loop on the desktop, the browser's animation frames on
 * the web. */
#pragma once

#include <functional>

namespace quill::render {

/**
 * Calls `frame` until it returns false. On the desktop this is a plain loop, and returns after the
 * last frame. In a browser the page's animation frames call it (a page must give control back to
 * the browser between frames), and it never returns: the caller's locals stay where they are for
 * as long as the page lives, and the code after the call never runs.
 */
void RunFrames(std::function<bool()> frame);

/** True where the platform paces the frames itself (a browser draws at its own rate). */
bool FramesPacedByPlatform();

/**
 * Where frames are paced by the platform, asks for every `interval`-th frame of the display (2
 * halves a 60 Hz display's rate, for the battery saver); 1 is every frame. Does nothing elsewhere.
 */
void SetPlatformFrameInterval(int interval);

}  // namespace quill::render
