/** @file backbuffer_probe.h BackbufferProbe: whether the window keeps the last frame's pixels once shown. */
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace quill::render {

/**
 * Drawing only the changed places of a frame needs the window's back buffer to still hold the
 * last frame when the next one starts. Software rasterisers (Mesa's llvmpipe on X, SDL's own)
 * keep it; most graphics cards hand back an older buffer or an undefined one. Nothing in SDL
 * says which, so the probe asks the buffer: on a few frames after the window opens or changes
 * size it marks one corner pixel with a value one step off what was drawn there (invisible),
 * and reads it back before the next frame draws. Every mark found: the buffer keeps its pixels.
 */
class BackbufferProbe {
  public:
    static constexpr int kChecks = 3;

    /** Before anything of a frame is drawn. True when this frame may draw only what changed. */
    bool BeforeDraw(SDL_Renderer* sdl);
    /** After the frame is drawn, before it is shown. */
    void AfterDraw(SDL_Renderer* sdl);
    /** The window changed size (or lost its buffers): ask again. */
    void Reset();
    bool keeps() const { return state_ == State::Keeps; }

  private:
    enum class State { Asking, Keeps, Loses };
    bool ReadCorner(SDL_Renderer* sdl, uint32_t& rgb) const;
    State state_ = State::Asking;
    int passed_ = 0;
    bool marked_ = false;
    uint32_t mark_ = 0;
};

}  // namespace quill::render
