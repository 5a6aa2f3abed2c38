/** @file damage.h Damage: the parts of the window whose drawings changed since the last frame. */
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/still_layer.h"

namespace quill::render {

/** The pixels a drawing can touch (feathered edges included), in window pixels. */
struct PixelBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
    bool Touches(const SDL_Rect& r) const { return x1 > r.x && x0 < r.x + r.w && y1 > r.y && y0 < r.y + r.h; }
    bool Touches(const PixelBox& o) const { return x1 > o.x0 && x0 < o.x1 && y1 > o.y0 && y0 < o.y1; }
};

/** One drawing of a frame: who draws it, everything that decides its pixels, and where they land. */
struct Drawn {
    const void* id = nullptr;
    DrawKey key;
    PixelBox box;
};

/**
 * In a mostly still city only a few small places change from one frame to the next: the trains,
 * a station's pulse, a pop-up, the cash counter. When the window keeps the last frame's pixels
 * (BackbufferProbe), only those places are drawn again: the boxes of every drawing that appeared,
 * went, or changed, where it was and where it is. They are marked on a grid of kTile-pixel
 * squares, and the marked squares are drawn as rectangles (runs of a row, stacked while the
 * rows below repeat them), so many small boxes cost neither many draws nor a long merge.
 */
class Damage {
  public:
    static constexpr int kTile = 4;
    /** Above this share of the window, drawing all of it costs no more. */
    static constexpr float kMostOfTheWindow = 0.5f;

    /**
     * Compares this frame's drawings (in drawing order) with the last frame's and remembers them.
     * Fills `rects` and returns true when only those need drawing; false when the whole window
     * must be drawn (too much changed, drawings swapped places, the size changed, or the last
     * frame is not known).
     */
    bool Find(const std::vector<Drawn>& drawn, int width, int height, std::vector<SDL_Rect>& rects);
    /**
     * Leaves out of the places the squares `hidden` marks (one byte a square, row by row, on this frame's
     * grid: a square under opaque pixels that stand still, whose pixels nothing behind can change) and
     * fills `rects` again.
     */
    void Hide(const std::vector<uint8_t>& hidden, std::vector<SDL_Rect>& rects);
    /** Whether a box lies wholly inside the places (it can be drawn whole, without a clip). */
    bool Holds(const PixelBox& box) const;
    /** Whether a box touches the places of the last Find. */
    bool Touches(const PixelBox& box) const;
    /** The next frame draws the whole window (its last pixels are not to be trusted). */
    void Forget() { known_ = false; }

  private:
    /** The squares a box touches (with a pixel more on each side); false when none. */
    bool Squares(const PixelBox& box, int& c0, int& r0, int& c1, int& r1) const;
    /** Marks a box's squares; false when the box is nowhere (not a number). */
    bool Mark(const PixelBox& box);
    /** The marked squares as rectangles; false when they cover most of the window. */
    bool BuildRects(std::vector<SDL_Rect>& rects);
    struct Index {
        const void* id;
        size_t order;
        bool operator<(const Index& o) const { return id < o.id; }
    };
    static void SortById(const std::vector<Drawn>& drawn, std::vector<Index>& out);
    std::vector<Drawn> last_;
    std::vector<Index> lastById_, byId_;
    bool lastByIdKnown_ = false;  // lastById_ sorts last_
    std::vector<bool> matched_;
    std::vector<PixelBox> boxes_;
    std::vector<uint8_t> tiles_;
    std::vector<size_t> open_, next_;  // BuildRects' rectangles open at the row above, and at this one
    int width_ = 0, height_ = 0;
    int cols_ = 0, rows_ = 0;
    bool known_ = false;
};

}  // namespace quill::render
