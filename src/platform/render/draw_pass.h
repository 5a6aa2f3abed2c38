/** @file draw_pass.h DrawPass: the batches, the clip and the counts every drawing of a frame goes through. */
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "platform/engine/color.h"
#include "platform/engine/math.h"
#include "platform/render/quad_batch.h"
#include "platform/render/shape_atlas.h"
#include "platform/render/shape_batch.h"

namespace quill::render {

/** What one frame asked of the rasteriser (`--frames` sums them, so the cost of a frame can be read). */
struct FrameCounts {
    /** Only the changed places were drawn (else the whole window). */
    bool partial = false;
    /** Window pixels drawn again: the places' area, or the whole window. */
    int64_t pixels = 0;
    /** Draw calls: triangle lists, texture copies, fills and clears (the still texture's too). */
    int calls = 0;
    /** Triangles sent, two for a copy or a fill. */
    int64_t triangles = 0;
};

/**
 * Triangles and quads are gathered and sent in as few calls as the drawing order allows; the clip (the
 * place being drawn, narrowed to the scene's mask) is handed to SDL only when a drawing needs it.
 */
class DrawPass {
  public:
    DrawPass(SDL_Renderer* sdl, ShapeAtlas& atlas) : sdl_(sdl), atlas_(atlas) {}

    SDL_Renderer* sdl() const { return sdl_; }
    FrameCounts& counts() { return counts_; }
    const FrameCounts& counts() const { return counts_; }
    void Counted(int triangles) {
        if (triangles <= 0) return;
        ++counts_.calls;
        counts_.triangles += triangles;
    }

    /** The place being drawn (null: the whole target). */
    void SetArea(const SDL_Rect* area) {
        area_ = area;
        ApplyClip();
    }
    /** While a masked drawing is drawn, the clip is narrowed to `mask` (null: not masking). */
    void SetMask(const SDL_Rect* mask) {
        mask_ = mask;
        ApplyClip();
    }
    /** Whether a clip is wanted, and which. */
    bool clipping() const { return clipping_; }
    const SDL_Rect& clip() const { return clip_; }

    /** Sets the scissor to the wanted clip, for triangles and turned pictures. */
    void UseClip();
    void UseNoScissor();
    /** Whatever drew last (an overlay, the atlas, another target) may have left a scissor SDL has. */
    void ForgetScissor() { scissorKnown_ = false; }

    /** Draws the shapes and quads gathered so far (they must go before a texture or a change of target). */
    void Flush();
    /** The triangle batch, once the quads gathered before are drawn. */
    ShapeBatch& Shapes();
    /** The quad batch for `texture`, once the triangles, and quads of another texture, gathered before are
     * drawn. */
    QuadBatch& Quads(SDL_Texture* texture);
    /** The quad batch for square-standing quads of `texture`, cut on the CPU to `clip` (null: uncut). */
    QuadBatch& Aligned(SDL_Texture* texture, const SDL_Rect*& clip);
    /** The triangle batch as it is, for drawing straight into a layer without a clip of its own. */
    ShapeBatch& RawShapes() { return batch_; }
    void DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, engine::Color tint, double angle = 0.0,
                     const SDL_Rect* src = nullptr);
    /** False when the shape has no cell yet (it is drawn as triangles). */
    bool AddFromAtlas(const ShapeAtlas::Key& key, engine::Vec2 center, float cs, float sn,
                      engine::Color color);

  private:
    /** The clip is the part being drawn, narrowed to the mask while a masked drawing is drawn (wanted only).
     */
    void ApplyClip();

    SDL_Renderer* sdl_;
    ShapeAtlas& atlas_;
    ShapeBatch batch_;
    QuadBatch quads_;
    FrameCounts counts_;
    const SDL_Rect* area_ = nullptr;
    const SDL_Rect* mask_ = nullptr;
    bool clipping_ = false;  // the clip in force: area and mask together
    SDL_Rect clip_{0, 0, 0, 0};
    /** The scissor SDL has (when known): set only when it has to change. */
    bool scissorKnown_ = false, scissorOn_ = false;
    SDL_Rect scissor_{0, 0, 0, 0};
};

}  // namespace quill::render
