/** @file game_controls.h How a scripted player reaches the game: the buttons of the live scene, pressed as a
 * click presses them, and taps on the city map. */
#pragma once

#include <string_view>

#include "platform/engine/math.h"

namespace quill {
class ButtonSetup;
class LineInfoCanvas;
class OfflineReward;
class UiManager;
namespace engine {
class GameObject;
}
namespace ui {
class Button;
}
}  // namespace quill

namespace quill::sim {

/**
 * Presses a button the way a click does: only a shown, interactable button answers, so a press
 * the player could not make on screen does nothing here either. Returns whether it answered.
 */
bool Press(ui::Button* button);
bool Press(const ButtonSetup* button);
/** The button on this object. */
bool Press(engine::GameObject* object);
/** The button on the first object of that name under `parent` (or in the active scene when null). */
bool PressNamed(engine::GameObject* parent, std::string_view name);

/** The object of that name in the active scene, or null. */
engine::GameObject* FindInScene(std::string_view name);

/**
 * What a player looks at in the open scene, found once per scene (a search of the scene for each
 * look would cost more than the frame): the line window, the offline window, the HUD's map and
 * missions buttons. Null where the scene has none.
 */
struct SceneControls {
    LineInfoCanvas* lines = nullptr;
    OfflineReward* offline = nullptr;
    engine::GameObject* mapButton = nullptr;
    engine::GameObject* missionsButton = nullptr;
    engine::GameObject* shopButton = nullptr;
};
/** The controls of the open scene; found again when the scene's wallet is a new one. */
const SceneControls& Controls();

/**
 * A finger down and up on a point of the city map, delivered with the next frame: the map's
 * touch handler sees it as a tap of the screen point the camera shows there.
 */
void TapWorld(engine::Vec3 world);
/** Whether a tap on that point of the city map would reach it: it is on screen, under no interface. */
bool TapReaches(engine::Vec3 world);

}  // namespace quill::sim
