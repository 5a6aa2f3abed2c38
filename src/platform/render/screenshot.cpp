/** @file screenshot.cpp PNG screenshots through SDL_image. */
#include "platform/render/screenshot.h"

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <utility>

#include "platform/device/whole_file.h"

namespace quill::render {
namespace {

// Reads the drawn frame back into a surface and writes it out as a PNG, at once or on request. A
// request only leaves its path in this string; the next SaveAskedScreenshot takes it, so a second
// request before then replaces the first.
std::string pendingScreenshot;

}  // namespace

bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* error) {
    int w = 0, h = 0;
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return false;
    };
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return fail("no output size");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return fail("no surface");
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0;
    if (!ok) {
        SDL_FreeSurface(surface);
        return fail("cannot read the frame");
    }
    // Written whole beside the target and renamed into place; a disk that refuses it is a failure.
    std::string why;
    auto file = device::WholeFile::Reserve(path, why);
    // SDL_FALSE leaves the stream open when the SDL wrapper is closed, since `file` still needs it
    // for Commit.
    SDL_RWops* out = file ? SDL_RWFromFP(file->stream(), SDL_FALSE) : nullptr;
    ok = out && IMG_SavePNG_RW(surface, out, 0) == 0;
    // When Reserve failed, `why` already holds its reason and is kept.
    if (!ok && file) why = "cannot write " + path + ": " + IMG_GetError();
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    // Commit runs only after a complete PNG, and a null `file` has already made `ok` false.
    ok = ok && file->Commit(why);
    if (!ok && error) *error = why;
    return ok;
}

void RequestScreenshot(std::string path) { pendingScreenshot = std::move(path); }

bool SaveAskedScreenshot(SDL_Renderer* renderer, bool lastFrame, const std::string& runPath) {
    std::string shot = std::move(pendingScreenshot);
    // A moved-from string has unspecified content; clearing it keeps one request from being saved
    // again next frame.
    pendingScreenshot.clear();
    // The run's own path wins: a request pending at the last frame is dropped.
    if (lastFrame && !runPath.empty()) shot = runPath;
    if (shot.empty()) return true;
    std::string error;
    if (SaveScreenshot(renderer, shot, &error)) {
        spdlog::info("Screenshot saved to {}", shot);
        return true;
    }
    spdlog::error("Screenshot failed: {}", error);
    return shot != runPath;  // only the run's own was asked for by the caller
}

}  // namespace quill::render
