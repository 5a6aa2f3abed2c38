/** @file still_layer.h StillLayer: the world's back drawings that stay still, kept in one texture. */
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/color.h"

namespace quill::engine {
class Component;
}

namespace quill::render {

/** Everything that decides how one world drawing looks: equal keys draw equal pixels. */
struct DrawKey {
    const engine::Component* component = nullptr;
    int order = 0;
    float values[14] = {};
    uint64_t bits = 0;
    uint64_t hash = 0;
    friend bool operator==(const DrawKey&, const DrawKey&) = default;
};

/** What moves every drawing at once: the output size, the camera and the clear colour. */
struct ViewKey {
    int width = 0, height = 0;
    float cx = 0, cy = 0, ppu = 0;
    engine::Color clear;
    friend bool operator==(const ViewKey&, const ViewKey&) = default;
};

/**
 * A mostly still city is drawn back to front every frame, but only its front moves (trains,
 * pulses, pop-ups). The longest run of drawings from the back that did not change since the
 * last frame is drawn once into a texture of the window's size, which then stands in for them
 * (and for the clear) with one copy a frame.
 *
 * A change inside the run (a building rising, a line being revealed) cuts the run back to before
 * it in the same frame: the texture is drawn again with what stood still and the rest is drawn
 * directly, so the change shows at once. A resize or a moving camera changes every drawing: that
 * frame is drawn directly, and the next one keeps what stands still. Drawings just after the run
 * that stay still for kFramesToGrow frames join it, but not for kFramesAfterCut frames after a
 * cut. Drawings that are still only between changes (a station pulsing at every departure)
 * would otherwise join and be cut again and again, each time drawing the texture again: when
 * what joined changes within kFramesAfterCut frames, the run goes back to what it was before,
 * and the wait before the next join doubles (up to kMostBackOffs times) until a join lasts.
 *
 * Waiting is not free: what stands still after the run is drawn directly meanwhile, in every place
 * of the window drawn again. When that has cost more than drawing the texture again with it would
 * (the lines, thousands of triangles each, behind a building that just rose), it joins at once,
 * waits or no waits: each frame's cost is paid only while it is cheaper than the redraw.
 */
class StillLayer {
  public:
    static constexpr int kFramesToGrow = 30;
    /** After something in the texture changed, it waits this long before taking in more (a pulsing station
     * would make it redraw all the time). */
    static constexpr int kFramesAfterCut = 600;
    /** The wait after a join that did not last doubles at most this many times (about five minutes). */
    static constexpr int kMostBackOffs = 5;

    explicit StillLayer(SDL_Renderer* sdl) : sdl_(sdl) {}
    ~StillLayer();
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    /** What a drawing costs the rasteriser, in triangles (a draw call counted as a few dozen): drawn once
     * (into the texture), and drawn directly this frame (in every place it touches). */
    struct Cost {
        float once = 0, direct = 0;
    };
    /** This frame's drawings, in drawing order: the first `covered` come from the texture. */
    struct Plan {
        size_t covered = 0;
        /** The texture must be drawn again first: between BeginRedraw and EndRedraw, draw the covered ones.
         */
        bool redraw = false;
    };
    /** `costs`, one for each key (or none: every join waits), tell when waiting costs more than a redraw. */
    Plan Prepare(const ViewKey& view, const std::vector<DrawKey>& keys, const std::vector<Cost>& costs = {});

    /** Makes the texture for a window of this size now, before the first redraw needs it (a window-size
     * texture costs a software rasteriser milliseconds to make). */
    void MakeTextureNow(int width, int height);
    /** Makes the texture the target and clears it; false (draw directly) when there can be none. */
    bool BeginRedraw();
    /** Back to the window; the texture now holds the planned drawings. */
    void EndRedraw();
    /** Copies the texture over the window (or the part of it given), in place of the clear. */
    void Copy(const SDL_Rect* area = nullptr);
    /** Forgets the texture's content (the renderer lost its targets, or the layer is switched off). */
    void Drop();

    /** The texture (null before the first redraw); its pixels are the window's, copied without blending. */
    SDL_Texture* texture() const { return texture_; }
    /** How many drawings the texture holds (0 when it holds none). */
    size_t covered() const { return valid_ ? keys_.size() : 0; }

  private:
    /** The texture at this size (made again when the size changed); false when there can be none. */
    bool MakeTexture(int w, int h);
    SDL_Renderer* sdl_;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    bool unavailable_ = false;

    std::vector<DrawKey> lastFrame_;
    ViewKey lastView_;
    std::vector<DrawKey> keys_;  // what the texture holds
    ViewKey view_;
    bool valid_ = false;
    std::vector<DrawKey> planned_;  // what a redraw in progress will hold
    ViewKey plannedView_;
    int growFrames_ = 0;
    int cutFrames_ = 0;
    size_t growTo_ = 0;
    /** What the texture held before it last grew, and the frames since (kFramesAfterCut: long enough). */
    size_t heldBeforeGrow_ = 0;
    int sinceGrow_ = kFramesAfterCut;
    int backOff_ = 0;
    /** What drawing directly what stood still after the run has cost since it did, and how far it reached. */
    double waited_ = 0;
    size_t waitedTo_ = 0;
};

}  // namespace quill::render
