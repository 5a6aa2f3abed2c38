/** @file screenshot.cpp PNG screenshots through SDL_image. */
#include "platform/render/screenshot.h"

#include <SDL2/SDL_image.h>

namespace quill::render {

// Copies the drawn pixels into a temporary surface of the output's size and encodes that as PNG;
// the first step that fails ends it with false and, if `error` is given, the reason.
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* error) {
    int w = 0, h = 0;
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return false;
    };
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return fail("no output size");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return fail("no surface");
    // The format must equal the surface's, as the pixels land in its memory row by row at its
    // pitch.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0;
    if (!ok) {
        SDL_FreeSurface(surface);
        return fail("cannot read the frame");
    }
    ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // Freed before the result is looked at, so a failed write releases it too.
    SDL_FreeSurface(surface);
    if (!ok && error) *error = "cannot write " + path + ": " + IMG_GetError();
    return ok;
}

}  // namespace quill::render
