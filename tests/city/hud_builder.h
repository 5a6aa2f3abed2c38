/** @file hud_builder.h A city HUD with its profit badge and the scene's bonus widgets, woken once they
 * are all set, as its scene wakes it: what the tests of the HUD's parts build on. */
#pragma once

#include "city/game_canvas.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/bonus_widgets_builder.h"

namespace quill::test {

inline GameCanvas& MakeHudWithBonusWidgets() {
    engine::GameObject& canvas = engine::Engine::Get().CreateObject("GameCanvas");
    canvas.SetActive(false);
    canvas.AddComponent<ui::Canvas>();
    GameCanvas& hud = canvas.AddComponent<GameCanvas>();
    engine::GameObject& badge = canvas.CreateChild("OverallProfitBadge");
    badge.AddComponent<ui::Image>();
    hud.OverallProfitText = &badge.CreateChild("Text").AddComponent<ui::Text>();
    engine::Scene* scene = engine::Engine::Get().activeScene();
    scenes::BuildBonusWidgets(scene ? *scene : engine::Engine::Get().persistentScene(), {&canvas, nullptr});
    canvas.SetActive(true);
    return hud;
}

}  // namespace quill::test
