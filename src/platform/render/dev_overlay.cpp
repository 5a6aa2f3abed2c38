/** @file dev_overlay.cpp The developer overlay over Dear ImGui. */
#include "platform/render/dev_overlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

namespace quill::render {

DevOverlay::~DevOverlay() {
    if (!renderer_) return;
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

namespace {

/**
 * Whether a point lies on one of the overlay's windows as last drawn. ImGui's own capture flag
 * is a frame late, so a press that arrives with the pointer's first move onto a panel would
 * otherwise fall through to the game under it.
 */
bool OnAWindow(float x, float y) {
    const ImGuiContext* context = ImGui::GetCurrentContext();
    if (!context) return false;
    for (const ImGuiWindow* w : context->Windows)
        if (w->WasActive && !w->Hidden && w->Rect().Contains(ImVec2(x, y))) return true;
    return false;
}

}  // namespace

bool DevOverlay::HandleEvent(const SDL_Event& e) {
    if (!renderer_ || !shown_()) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return io.WantCaptureMouse ||
                   OnAWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void DevOverlay::Draw(SDL_Renderer* renderer, const std::function<void()>& build) {
    if (!shown_()) return;
    if (!renderer_) {
        renderer_ = renderer;
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the game
        ImGui::StyleColorsDark();
        ImGui_ImplSDL2_InitForSDLRenderer(SDL_RenderGetWindow(renderer));
        ImGui_ImplSDLRenderer_Init(renderer);
    }
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    build();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace quill::render
