/** @file interface_layer.h InterfaceLayer: the interface that stands still over a moving world, kept in one
 * texture. */
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/damage.h"
#include "platform/render/still_layer.h"

namespace quill::render {

/**
 * A window stays open over a city whose trains go on moving under its dim: every changed place under it
 * would draw the dim, the panel's pieces and every text again (a draw call for each text in each place).
 * The longest run of widgets from the front, in front of a dim over the whole window, that did not change
 * for kFramesToKeep frames is drawn once
 * into a texture of the window's size, over transparent black, so the texture holds their premultiplied
 * colour; a changed place under them then lays that texture over itself in one quad. The blend gives the
 * pixels of drawing them one by one but for rounding (a step of one in a colour channel).
 */
class InterfaceLayer {
  public:
    static constexpr int kFramesToKeep = 30;

    explicit InterfaceLayer(SDL_Renderer* sdl) : sdl_(sdl) {}
    ~InterfaceLayer();
    InterfaceLayer(const InterfaceLayer&) = delete;
    InterfaceLayer& operator=(const InterfaceLayer&) = delete;

    /** This frame's widgets in drawing order: the ones from `first` on come from the texture. */
    struct Plan {
        size_t first = 0;
        /** The texture must be drawn first: between BeginRedraw and EndRedraw, draw the widgets from `first`.
         */
        bool redraw = false;
    };
    /**
     * `widgets` are the frame's widget drawings in drawing order, in a window of `width` by `height`; only
     * those after `dim` (a window's dim over the whole window; `count` when none) may be held: a dimmed city
     * changes under it all over, while the bare interface's few widgets cost little drawn directly, and its
     * counters would make the texture be drawn again and again. The texture is drawn again only when
     * `mayRedraw` (a frame drawn in places, where it pays).
     */
    Plan Prepare(int width, int height, const Drawn* widgets, size_t count, size_t dim, bool mayRedraw);
    /** Makes the texture for a window of `width` by `height` now, before a window over the city needs it
     * (making one this large costs a software rasteriser some 10 ms, on top of drawing it). */
    void MakeTextureNow(int width, int height);
    /** Makes the texture the target and clears it to transparent black; false (draw directly) when there can
     * be none. */
    bool BeginRedraw();
    /** Back to the window; the texture now holds the planned widgets. */
    void EndRedraw();
    /** Forgets the texture's content (the renderer lost its targets, or the layer is switched off). */
    void Drop();

    SDL_Texture* texture() const { return texture_; }
    /** How many widgets from the front the texture holds (0 when none). */
    size_t held() const { return valid_ ? keys_.size() : 0; }
    /** Whether the held widgets touch `r` (a place that then lays the texture over itself). */
    bool Touches(const SDL_Rect& r) const;
    /**
     * The squares of Damage's grid wholly under opaque pixels of the held widgets (one byte a square, row by
     * row; empty when none): what lies behind them never shows, so they need no drawing while it holds.
     */
    const std::vector<uint8_t>& hidden() const { return hidden_; }
    /** The part of the place `r` the held widgets' box covers, in whole pixels. */
    SDL_Rect Cut(const SDL_Rect& r) const;

  private:
    bool MakeTexture(int w, int h);
    /** Reads the texture (the target) back and marks its opaque squares. */
    void FindHidden();
    SDL_Renderer* sdl_;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    bool unavailable_ = false;

    std::vector<DrawKey> lastFrame_;  // every widget's key and box last frame
    std::vector<PixelBox> lastBoxes_;
    int width_ = 0, height_ = 0;
    std::vector<DrawKey> keys_;  // what the texture holds, front last
    std::vector<PixelBox> boxes_;
    PixelBox box_;
    std::vector<uint8_t> hidden_;
    std::vector<uint32_t> pixels_;  // the texture read back, to find its opaque squares
    bool valid_ = false;
    std::vector<DrawKey> planned_;
    std::vector<PixelBox> plannedBoxes_;
    /** How many widgets from the front stood still in each of the last kFramesToKeep frames (a ring), and
     * the frames in a row in which some did. */
    std::array<size_t, kFramesToKeep> stillRing_{};
    size_t ringAt_ = 0;
    int stillFrames_ = 0;
};

}  // namespace quill::render
