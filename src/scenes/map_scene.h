/** @file map_scene.h The world map scene: for now a list of the opened cities and a way back. */
#pragma once

#include "platform/engine/scene.h"

namespace quill::scenes {

/** Free build indices chosen for the two scenes opened by name. */
inline constexpr int kMapSceneIndex = 14;
inline constexpr int kShopSceneIndex = 15;

/** The city the map and the shop belong to: the last city played. */
int LastCityPlayed();

void BuildMapScene(engine::Scene& scene);

}  // namespace quill::scenes
