/** @file backbuffer_probe.cpp Asking the back buffer whether it keeps its pixels. */
#include "platform/render/backbuffer_probe.h"

namespace quill::render {

bool BackbufferProbe::ReadCorner(SDL_Renderer* sdl, uint32_t& rgb) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    const SDL_Rect corner{w - 1, h - 1, 1, 1};
    uint32_t pixel = 0;
    if (SDL_RenderReadPixels(sdl, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return false;
    rgb = pixel & 0xFFFFFFu;
    return true;
}

bool BackbufferProbe::BeforeDraw(SDL_Renderer* sdl) {
    if (!marked_) return state_ == State::Keeps;
    marked_ = false;
    uint32_t found = 0;
    if (!ReadCorner(sdl, found) || found != mark_)
        state_ = State::Loses;
    else if (++passed_ >= kChecks)
        state_ = State::Keeps;
    // The mark is still in the buffer: this frame draws everything over it.
    return false;
}

void BackbufferProbe::AfterDraw(SDL_Renderer* sdl) {
    if (state_ != State::Asking) return;
    uint32_t drawn = 0;
    if (!ReadCorner(sdl, drawn)) {
        state_ = State::Loses;
        return;
    }
    // One step off in the lowest bit of each channel: no one sees it, and it cannot be last frame's too.
    mark_ = drawn ^ (passed_ % 2 == 0 ? 0x010101u : 0x000100u);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, (mark_ >> 16) & 0xFF, (mark_ >> 8) & 0xFF, mark_ & 0xFF, 255);
    SDL_RenderDrawPoint(sdl, w - 1, h - 1);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    marked_ = true;
}

void BackbufferProbe::Reset() {
    state_ = State::Asking;
    passed_ = 0;
    marked_ = false;
}

}  // namespace quill::render
