/** @file controller_rumble.h The desktop's haptics: a short rumble of the attached game controller. */
#pragma once

#include <SDL.h>

namespace quill::render {

/**
 * Opens the first game controller (and any plugged in later) and installs itself as the device
 * of the haptics service; without a controller the presets are counted and nothing else happens.
 */
class ControllerRumble {
  public:
    ControllerRumble();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    /** Follows controllers being plugged in and out. */
    void HandleEvent(const SDL_Event& e);

  private:
    void OpenFirst();
    bool initialised_ = false;
    SDL_GameController* controller_ = nullptr;
};

}  // namespace quill::render
