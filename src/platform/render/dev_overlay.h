/** @file dev_overlay.h The developer overlay: Dear ImGui drawn over the game with the SDL_Renderer backend.
 */
#pragma once

#include <functional>

struct SDL_Renderer;
union SDL_Event;

namespace quill::render {

/**
 * Set up on the first frame it draws, torn down with the window. While `shown` says so, it
 * takes the events it wants (typing, clicks on its panels) and draws what `build` lays out
 * with ImGui calls; otherwise it is idle and every event goes to the game.
 */
class DevOverlay {
  public:
    explicit DevOverlay(std::function<bool()> shown) : shown_(std::move(shown)) {}
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    /** Returns true when the overlay took the event (the game must not see it). */
    bool HandleEvent(const SDL_Event& e);
    void Draw(SDL_Renderer* renderer, const std::function<void()>& build);

  private:
    std::function<bool()> shown_;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace quill::render
