/** @file city_scene.h The city scene: its map, its five lines, the wallet and the HUD. */
#pragma once

#include <string>

#include "economy/ui_manager.h"
#include "platform/engine/scene.h"
#include "scenes/city_data.h"

namespace quill::scenes {

/** Build index of city w's scene (the wallet's scene operations hold the rule). */
constexpr int CitySceneIndex(int w) { return UiManager::CitySceneIndex(w); }

/** Builds city w from its data file; a city whose file cannot be read gets a plain map and says why. */
void BuildCityScene(engine::Scene& scene, int w);
/** Builds a city from already-read data (tests and the simulator use this too). */
void BuildCityScene(engine::Scene& scene, const CityData& city);

/** A city with five simple loops, for when a data file is missing or broken. */
CityData FallbackCity(int w);

}  // namespace quill::scenes
