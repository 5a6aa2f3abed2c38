/** @file window_present.h WindowPresent: shows a drawn frame, all of it or only the places it drew again. */
#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace quill::render {

/**
 * Showing a frame is, on Mesa's software rasteriser under X (llvmpipe), a copy of the whole back
 * buffer to the window through the X server (8 MB at 1080x1920, about 2 ms) and, with vsync asked
 * for, a wait for a timer that stands in for the display's. Where the driver offers
 * GLX_MESA_copy_sub_buffer, a frame drawn in parts shows only those parts: the back buffer stays
 * as it is, so it keeps the last frame by itself, and the copy does not wait. Elsewhere (graphics
 * cards, Wayland, the web, SDL's own renderer) a frame is shown by swapping buffers as SDL does.
 */
class WindowPresent {
  public:
    /** Looks at what the window and its renderer can do (the renderer's GL context is current);
     * `copyParts` false swaps buffers wherever (to compare the two). */
    WindowPresent(SDL_Window* window, SDL_Renderer* renderer, bool copyParts = true);

    /**
     * Shows the frame just drawn: the whole window, or only `places` (window pixels, from the top left)
     * when `inParts` and parts can be copied. Returns how many rectangles were copied, 0 for a swap.
     */
    int Show(bool inParts, const std::vector<SDL_Rect>& places);

    /** Whether frames drawn in parts are shown in parts. */
    bool copiesParts() const { return copy_ != nullptr; }

    /**
     * What one copied rectangle costs beyond its pixels, in pixels: each copy is a round trip to the X
     * server (about 25 microseconds, measured under Xvfb), the time of copying some 16 thousand pixels.
     */
    static constexpr long kCopyPixels = 16'384;

    /**
     * Merges `rects` into fewer, larger ones covering at least the same pixels, wherever one rectangle
     * over two costs less than the two: its area plus `callPixels` against theirs.
     */
    static void MergeForCopy(std::vector<SDL_Rect>& rects, long callPixels = kCopyPixels);

  private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    SDL_Renderer* renderer_;
    CopySubBuffer copy_ = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    std::vector<SDL_Rect> merged_;
};

}  // namespace quill::render
