/** @file init.cpp The boot scene's start-up. */
#include "economy/init.h"

#include <spdlog/spdlog.h>

#include "core/analytics_services.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/save_migrations.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/store/save_store.h"

namespace quill {

void Init::Awake() {
    // Runs on every boot, not just the first, so city 0 is marked open whatever the save held.
    save::Write(save::Game().World[0].Opened, 1);
    AnalyticsServices::Start();
    AnalyticsServices::StartAttribution();
}

void Init::Start() {
    spdlog::info("Init start");
    // The engine calls Start after Awake, so the migrations find the first city already marked and
    // both services started.
    RunBootMigrations(store::Active());
}

void Init::ReloadScene() {
    const engine::Scene* scene = gameObject().scene();
    // Falls back to the active scene when this object belongs to none.
    const int index = scene ? scene->buildIndex() : engine::Engine::Get().ActiveSceneIndex();
    engine::Engine::Get().LoadScene(index);
}

}  // namespace quill
