/** @file game_controls.cpp Presses and taps of a scripted player. */
#include "sim/game_controls.h"

#include "economy/button_setup.h"
#include "economy/offline_reward.h"
#include "economy/ui_manager.h"
#include "lines/line_info_canvas.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/process_values.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/interface_input.h"

namespace quill::sim {

// Finds the active scene's controls and acts on them for the scripted players. The Press overloads
// hand over to one another until a ui::Button is clicked, and a null at any step gives false, so a
// lookup's result can be passed straight in. Controls keeps its lookups between calls, while
// FindInScene searches each time. TapWorld doesn't test whether its point can be reached, so
// callers ask TapReaches first.
bool Press(ui::Button* button) { return button && button->Click(); }

bool Press(const ButtonSetup* button) { return button && Press(button->Button.Get()); }

bool Press(engine::GameObject* object) { return object && Press(object->GetComponent<ui::Button>()); }

engine::GameObject* FindInScene(std::string_view name) {
    engine::Scene* scene = engine::Engine::Get().activeScene();
    return scene ? scene->Find(name) : nullptr;
}

// A null parent widens the search to the whole active scene, so a caller whose parent lookup may
// fail has to test it first, or a button of the same name elsewhere could be pressed.
bool PressNamed(engine::GameObject* parent, std::string_view name) {
    return Press(parent ? parent->Find(name) : FindInScene(name));
}

namespace {

// The scene whose controls were found last: the wallet is one per scene, so a new one means a new
// scene (a handle never mistakes a new object at an old address for the old one).
engine::Handle<UiManager> seen;
const engine::Scene* seenScene = nullptr;
SceneControls controls;

[[maybe_unused]] const bool gameControlsResetRegistered = engine::ProcessValues::Register([] {
    seen = {};
    seenScene = nullptr;
    controls = {};
});

}  // namespace

const SceneControls& Controls() {
    engine::Scene* scene = engine::Engine::Get().activeScene();
    UiManager* wallet = UiManager::instance.Get();
    // Without a wallet this never matches, so the search is repeated on each call until one
    // exists.
    if (scene == seenScene && wallet && seen.Get() == wallet) return controls;
    seenScene = scene;
    seen = wallet ? engine::Handle<UiManager>(wallet, wallet->Life()) : engine::Handle<UiManager>();
    // Cleared before the scene test, so that with no active scene the caller gets nulls and not
    // pointers into the last one.
    controls = {};
    if (!scene) return controls;
    controls.lines = scene->FindComponent<LineInfoCanvas>();
    controls.offline = scene->FindComponent<OfflineReward>();
    controls.mapButton = scene->Find("MapButton");
    controls.missionsButton = scene->Find("MissionsButton");
    controls.shopButton = scene->Find("ShopButton");
    return controls;
}

bool TapReaches(engine::Vec3 world) {
    if (!engine::Camera::main) return false;
    const engine::Vec2 at = engine::Camera::main->WorldToScreenPoint(world);
    // The far edges are excluded: at width 1080, x = 1079.5 is on screen and 1080 is not.
    const bool onScreen = at.x >= 0.0f && at.y >= 0.0f && at.x < static_cast<float>(engine::Screen::width) &&
                          at.y < static_cast<float>(engine::Screen::height);
    return onScreen && !ui::PointerOverInterface(at);
}

void TapWorld(engine::Vec3 world) {
    if (!engine::Camera::main) return;
    const engine::Vec2 at = engine::Camera::main->WorldToScreenPoint(world);
    engine::Input::pointerEvents.push_back({engine::PointerEvent::Kind::Down, at});
    engine::Input::pointerEvents.push_back({engine::PointerEvent::Kind::Up, at});
}

}  // namespace quill::sim
