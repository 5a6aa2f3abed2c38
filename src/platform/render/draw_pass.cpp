/** @file draw_pass.cpp Batching, clipping and counting of a frame's drawings. */
#include "platform/render/draw_pass.h"

#include <cmath>

namespace quill::render {

void DrawPass::ApplyClip() {
    // Only what is wanted: the scissor is set when a drawing needs it (UseClip), and pictures that stand
    // square are cut on the CPU instead (Aligned), so a place after place costs no change of state.
    clipping_ = area_ || mask_;
    if (area_ && mask_) {
        SDL_Rect both;
        if (!SDL_IntersectRect(area_, mask_, &both)) both = {0, 0, 0, 0};
        clip_ = both;
    } else if (area_) {
        clip_ = *area_;
    } else if (mask_) {
        clip_ = *mask_;
    }
}

void DrawPass::UseClip() {
    const bool same = scissorKnown_ && scissorOn_ == clipping_ &&
                      (!clipping_ || (scissor_.x == clip_.x && scissor_.y == clip_.y &&
                                      scissor_.w == clip_.w && scissor_.h == clip_.h));
    if (same) return;
    Flush();
    SDL_RenderSetClipRect(sdl_, clipping_ ? &clip_ : nullptr);
    scissorOn_ = clipping_;
    scissor_ = clip_;
    scissorKnown_ = true;
}

void DrawPass::UseNoScissor() {
    if (scissorKnown_ && !scissorOn_) return;
    Flush();
    SDL_RenderSetClipRect(sdl_, nullptr);
    scissorOn_ = false;
    scissorKnown_ = true;
}

QuadBatch& DrawPass::Aligned(SDL_Texture* texture, const SDL_Rect*& clip) {
    if (!batch_.Empty()) Counted(batch_.Flush(sdl_));
    UseNoScissor();
    if (!quads_.Empty() && quads_.texture() != texture) Counted(quads_.Flush(sdl_));
    clip = clipping_ ? &clip_ : nullptr;
    return quads_;
}

void DrawPass::DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, engine::Color tint, double angle,
                           const SDL_Rect* src) {
    // Tinted through the vertex colours, so quads of one texture (the pop-up labels) go in one call.
    // Unturned and pixel for pixel (a label), it is cut to the clip on the CPU; scaled pictures are clipped
    // by the rasteriser, which samples them as the whole picture.
    int tw = 0, th = 0;
    if (angle == 0.0 && !src && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 &&
        dst.w == static_cast<float>(tw) && dst.h == static_cast<float>(th) && dst.x == std::floor(dst.x) &&
        dst.y == std::floor(dst.y)) {
        const SDL_Rect* clip = nullptr;
        QuadBatch& quads = Aligned(texture, clip);
        quads.Copy(texture, src, dst, 0.0, tint, clip);
        return;
    }
    Quads(texture).Copy(texture, src, dst, angle, tint);
}

void DrawPass::Flush() {
    if (!quads_.Empty()) Counted(quads_.Flush(sdl_));
    if (!batch_.Empty()) Counted(batch_.Flush(sdl_));
}

ShapeBatch& DrawPass::Shapes() {
    // The quads gathered so far lie under what comes next.
    if (!quads_.Empty()) Counted(quads_.Flush(sdl_));
    UseClip();
    return batch_;
}

QuadBatch& DrawPass::Quads(SDL_Texture* texture) {
    if (!batch_.Empty()) Counted(batch_.Flush(sdl_));
    UseClip();
    if (!quads_.Empty() && quads_.texture() != texture) Counted(quads_.Flush(sdl_));
    return quads_;
}

bool DrawPass::AddFromAtlas(const ShapeAtlas::Key& key, engine::Vec2 center, float cs, float sn,
                            engine::Color color) {
    if (!ShapeAtlas::Turned(cs, sn)) {
        const SDL_Rect* clip = nullptr;
        QuadBatch& quads = Aligned(atlas_.texture(), clip);  // sets the clip, so before the call
        return atlas_.Add(key, center, cs, sn, color, quads, clip);
    }
    return atlas_.Add(key, center, cs, sn, color, Quads(atlas_.texture()), nullptr);
}

}  // namespace quill::render
