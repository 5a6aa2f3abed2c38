/** @file scene_flow.cpp The moves between scenes and the city to return to. */
#include "core/scene_flow.h"

#include <spdlog/spdlog.h>

#include <string>
#include <utility>
#include <variant>

#include "core/dev_mode.h"
#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "platform/engine/engine.h"
#include "platform/engine/process_values.h"

namespace quill::scene_flow {
namespace {

bool freshInstallRequested = false;
std::optional<ImportedSave> importRequested;
/** What the boot opens instead of the last city: a build index, a scene name, or nothing. */
std::variant<std::monostate, int32_t, std::string> afterBoot;
// Back to their program-start values with every other process-wide value.
[[maybe_unused]] const bool sceneFlowResetRegistered = engine::ProcessValues::Register([] {
    freshInstallRequested = false;
    importRequested.reset();
    afterBoot = std::monostate{};
});

void Open(int32_t index) {
    if (!engine::Engine::Get().LoadScene(index))
        spdlog::error("There is no scene with build index {}", index);
}

void Open(std::string_view name) {
    if (!engine::Engine::Get().LoadScene(name)) spdlog::error("There is no scene named \"{}\"", name);
}

}  // namespace

bool IsCityScene(int32_t index) {
    return index >= CitySceneIndex(0) && index <= CitySceneIndex(keys::kCities - 1);
}

void ChangeScene(int32_t SceneInd) {
    hub::PlaySound(SoundCue::ClickSound);
    Open(SceneInd);
}

void ChangeScene(std::string_view SceneName) {
    hub::PlaySound(SoundCue::ClickSound);
    Open(SceneName);
}

void LoadWorld(int32_t SceneInd) {
    hub::PlaySound(SoundCue::ClickSound);
    // Only a city that can open is remembered, so a wrong binding cannot strand the next boot.
    if (!IsCityScene(SceneInd) || !engine::Engine::Get().HasScene(SceneInd)) {
        spdlog::error("LoadWorld: build index {} is not a city scene", SceneInd);
        return;
    }
    save::Write(save::Game().boot.PrevScene, SceneInd);
    Open(SceneInd);
}

void GoToWorldMap(int32_t currentIndex) {
    hub::PlaySound(SoundCue::ClickSound);
    save::SavedGame& game = save::Game();
    // The way back leads to a city: from the shop (or the map itself) the last city stays.
    if (IsCityScene(currentIndex)) save::Write(game.boot.PrevScene, currentIndex);
    if (game.settings.Tutorial2 == 1) game.settings.Tutorial2 = 2;
    Open(MapSceneName);
}

void GoToPrevScene() {
    hub::PlaySound(SoundCue::BackSound);
    Open(PrevSceneIndex());
}

int32_t PrevSceneIndex() {
    const int32_t stored = save::Game().boot.PrevScene;
    if (IsCityScene(stored)) return stored;
    spdlog::error("The saved last city (scene {}) is not a city; opening {}", stored, kCityNames[0]);
    return CitySceneIndex(0);
}

bool OpenCityAfterBoot(int32_t w) {
    if (w < 0 || w >= keys::kCities) return false;
    const bool opened = w == 0 || save::CityAt(w).Opened == 1;
    if (!opened && !dev::Enabled()) return false;
    afterBoot = CitySceneIndex(w);
    return true;
}

void OpenAfterBoot(std::string_view SceneName) { afterBoot = std::string(SceneName); }

void OpenFirstScene() {
    const auto asked = std::exchange(afterBoot, std::monostate{});
    if (const auto* index = std::get_if<int32_t>(&asked))
        Open(*index);
    else if (const auto* name = std::get_if<std::string>(&asked))
        Open(*name);
    else
        Open(PrevSceneIndex());
}

void RestartAsFreshInstall() {
    freshInstallRequested = true;
    Open(0);
}

bool TakeFreshInstallRequest() { return std::exchange(freshInstallRequested, false); }

void RestartWithImportedSave(ImportedSave save) {
    importRequested = std::move(save);
    Open(0);
}

std::optional<ImportedSave> TakeImportedSave() { return std::exchange(importRequested, std::nullopt); }

}  // namespace quill::scene_flow
