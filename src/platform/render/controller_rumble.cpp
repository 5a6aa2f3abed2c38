/** @file controller_rumble.cpp Game-controller rumble. */
#include "platform/render/controller_rumble.h"

#include <spdlog/spdlog.h>

#include "platform/haptics/haptics.h"

namespace quill::render {

ControllerRumble::ControllerRumble() {
#ifdef __EMSCRIPTEN__
    // SDL cannot rumble a controller in a browser, and with its controllers open the page would ask the
    // browser for every gamepad each frame (and the browser poll them on a thread of its own) for nothing.
    spdlog::info("No controller rumble in a browser; haptics stay silent");
    return;
#endif
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initialised_) {
        spdlog::info("No game controller support here ({}); haptics stay silent", SDL_GetError());
        return;
    }
    OpenFirst();
    haptics::SetDevice([this](haptics::Preset preset) {
        if (!controller_) return;
        // Light, medium and rigid impacts as short pulses of rising strength.
        Uint16 low = 0x3000, high = 0x5000;
        Uint32 ms = 30;
        if (preset == haptics::Preset::MediumImpact) low = 0x6000, high = 0x8000, ms = 45;
        if (preset == haptics::Preset::RigidImpact) low = 0xA000, high = 0xC000, ms = 60;
        SDL_GameControllerRumble(controller_, low, high, ms);
    });
}

ControllerRumble::~ControllerRumble() {
    // Uninstalled first, so that no preset can reach a closed controller or a destroyed object.
    haptics::SetDevice(nullptr);
    if (controller_) SDL_GameControllerClose(controller_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::OpenFirst() {
    // A controller that fails to open leaves controller_ null, and the search moves on to the next
    // joystick.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    if (controller_)
        spdlog::info("Haptics through the game controller \"{}\"", SDL_GameControllerName(controller_));
}

void ControllerRumble::HandleEvent(const SDL_Event& e) {
    if (!initialised_) return;
    // For an added device the event carries an index, for a removed one an instance id; only the
    // latter is compared, so losing another controller changes nothing.
    if (e.type == SDL_CONTROLLERDEVICEADDED && !controller_) {
        OpenFirst();
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && controller_ &&
               e.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_))) {
        SDL_GameControllerClose(controller_);
        // OpenFirst searches only while this is null, so it must be cleared before looking for a
        // replacement.
        controller_ = nullptr;
        OpenFirst();
    }
}

}  // namespace quill::render
