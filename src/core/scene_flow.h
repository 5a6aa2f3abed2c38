/** @file scene_flow.h Moving between the boot scene, the cities, the world map and the gem shop. */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/save_store.h"

namespace quill {

/** The twelve cities, in the order of their index. */
inline constexpr std::array<std::string_view, 12> kCityNames = {
    "New York City", "London",      "Paris",  "Tokyo",   "Amsterdam", "Madrid",
    "Cairo",         "Mexico City", "Berlin", "Chicago", "Toronto",   "Beijing",
};

/**
 * The scene table's fixed points and the moves between scenes. Each store write lands before the
 * scene changes: the engine replaces the scene only after the frame (or at once outside one).
 */
namespace scene_flow {

inline constexpr std::string_view MapSceneName = "Map";
inline constexpr std::string_view ShopSceneName = "Shop";
/** Build index of city w's scene. */
constexpr int32_t CitySceneIndex(int32_t w) { return w + 2; }
/** True for the build index of one of the twelve city scenes. */
bool IsCityScene(int32_t index);

/** Plays the click cue and opens the scene with that build index. */
void ChangeScene(int32_t SceneInd);
/** Plays the click cue and opens the scene of that name. */
void ChangeScene(std::string_view SceneName);
/** Opens a city scene and remembers it as the city to return to. */
void LoadWorld(int32_t SceneInd);
/** Opens the map; `currentIndex` (the scene left) is remembered when it is a city. */
void GoToWorldMap(int32_t currentIndex);
/** Plays the back cue and opens the last city. */
void GoToPrevScene();
/**
 * The city scene "PrevScene" names. A value that names no city (only a damaged save holds
 * one) gives city 0, so the boot and the way back always reach a city.
 */
int32_t PrevSceneIndex();

/**
 * Asks the boot to open city w when it ends, instead of the last city played (the command line's
 * --city). A city this save has not opened is refused (false), unless the developer shortcuts
 * are on; the first city is always open.
 */
bool OpenCityAfterBoot(int32_t w);
/** Asks the boot to open the scene of that name when it ends (the command line's --map, --shop). */
void OpenAfterBoot(std::string_view SceneName);
/**
 * The boot's last step: opens the scene asked for by OpenCityAfterBoot or OpenAfterBoot (once),
 * else the last city played.
 */
void OpenFirstScene();

/**
 * Starts the game again as a fresh install: the boot scene opens, and the saved game is emptied
 * as it is built, after the closing scene has written what it keeps on the way out, so nothing
 * of the old game survives the wipe.
 */
void RestartAsFreshInstall();
/** For the boot scene's builder: whether a fresh start was asked for (the request is then cleared). */
bool TakeFreshInstallRequest();

/** A checked export file that is to replace the saved game, and what the player is told then. */
struct ImportedSave {
    std::vector<std::pair<std::string, store::StoredValue>> values;
    std::string title;
    std::string message;
};
/**
 * Starts the game again on an imported save: the boot scene opens, and the saved game's values are
 * replaced by the imported ones as it is built, after the closing scene has written what it keeps
 * on the way out, so nothing of the old game mixes into the new one.
 */
void RestartWithImportedSave(ImportedSave save);
/** For the boot scene's builder: the save to import, once. */
std::optional<ImportedSave> TakeImportedSave();

}  // namespace scene_flow
}  // namespace quill
