/** @file window_present.cpp Showing a frame: a buffer swap, or copies of the places drawn again. */
#include "platform/render/window_present.h"

#include <SDL2/SDL_syswm.h>

#include <string_view>

namespace quill::render {
namespace {

/** More places than this are shown as one copy of the whole window (merging them costs more than it saves).
 */
constexpr size_t kMostPlaces = 256;
[[maybe_unused]] constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER (asked on X11 only)

[[maybe_unused]] bool HasToken(const char* list, std::string_view token) {
    if (!list) return false;
    for (std::string_view rest(list); !rest.empty();) {
        const size_t end = rest.find(' ');
        if (rest.substr(0, end) == token) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace

WindowPresent::WindowPresent([[maybe_unused]] SDL_Window* window, SDL_Renderer* renderer,
                             [[maybe_unused]] bool copyParts)
    : renderer_(renderer) {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
    if (!copyParts) return;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) != "opengl") return;
    // Asked after the renderer is made: making it may have made the window again, for OpenGL.
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
    // A graphics card swaps buffers for next to nothing, and its back buffer need not keep the last frame:
    // only the software rasteriser gains.
    using GetString = const unsigned char* (*)(unsigned);
    const auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = glGetString ? reinterpret_cast<const char*>(glGetString(kGlRenderer)) : nullptr;
    if (!name || !std::string_view(name).starts_with("llvmpipe")) return;
    using QueryExtensions = const char* (*)(Display*, int);
    const auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    Display* display = wm.info.x11.display;
    if (!query || !HasToken(query(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer")) return;
    copy_ = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    display_ = display;
    drawable_ = wm.info.x11.window;
#endif
}

int WindowPresent::Show(bool inParts, const std::vector<SDL_Rect>& places) {
    if (!copy_) {
        SDL_RenderPresent(renderer_);
        return 0;
    }
    // SDL holds drawings back until it must; the copy then waits for the rasteriser to finish them.
    SDL_RenderFlush(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (!inParts || places.size() > kMostPlaces) {
        copy_(display_, drawable_, 0, 0, w, h);
        return 1;
    }
    merged_.assign(places.begin(), places.end());
    MergeForCopy(merged_);
    // OpenGL counts rows from the bottom.
    for (const SDL_Rect& r : merged_) copy_(display_, drawable_, r.x, h - r.y - r.h, r.w, r.h);
    return static_cast<int>(merged_.size());
}

void WindowPresent::MergeForCopy(std::vector<SDL_Rect>& rects, long callPixels) {
    auto area = [](const SDL_Rect& r) { return long{r.w} * r.h; };
    // Until no pair is worth merging; a grown rectangle may now be worth merging with one it was not.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size();) {
                SDL_Rect both;
                SDL_UnionRect(&rects[i], &rects[j], &both);
                if (area(both) <= area(rects[i]) + area(rects[j]) + callPixels) {
                    rects[i] = both;
                    rects[j] = rects.back();
                    rects.pop_back();
                    merged = true;
                } else {
                    ++j;
                }
            }
    }
}

}  // namespace quill::render
