/** @file quad_batch.h QuadBatch: textured quads of one texture gathered into one SDL_RenderGeometry call. */
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "platform/engine/color.h"

namespace quill::render {

/**
 * A software rasteriser pays about twenty microseconds for every draw call, and twice that when
 * the texture changes: the pop-up labels, the cells of the shape atlas and the still texture's
 * places are each many quads of one texture, so they go as one triangle list.
 */
class QuadBatch {
  public:
    /** The texture of the quads gathered so far (null when there are none). */
    SDL_Texture* texture() const { return indices_.empty() ? nullptr : texture_; }
    bool Empty() const { return indices_.empty(); }
    /**
     * Adds a quad with corners `corners` on screen (top-left, top-right, bottom-right, bottom-left of the
     * texture's part `src`, in texture pixels), tinted `tint`. The caller flushes first when the texture
     * changes.
     */
    void Add(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FRect& src, engine::Color tint);
    /**
     * A square-standing quad: `src` (texture pixels) onto `dst`, cut to `clip` when given: the part inside
     * keeps the texture coordinates it had, so it shows the same pixels as the whole quad clipped there.
     */
    void AddAligned(SDL_Texture* texture, const SDL_FRect& dst, const SDL_FRect& src, engine::Color tint,
                    const SDL_Rect* clip);
    /** As SDL_RenderCopyExF draws it: `src` (the whole texture when null) onto `dst`, turned `angle` degrees
     * clockwise round its centre; unturned, cut to `clip` when given. */
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
              engine::Color tint, const SDL_Rect* clip = nullptr);
    /** Draws the quads and forgets them; returns the triangles drawn. */
    int Flush(SDL_Renderer* renderer);

  private:
    SDL_Texture* texture_ = nullptr;
    float invW_ = 1.0f, invH_ = 1.0f;
    int texW_ = 0, texH_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace quill::render
