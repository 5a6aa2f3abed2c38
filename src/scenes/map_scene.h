/** @file map_scene.h The world map scene: twelve city cards on a tall map, the lines between them, buildings.
 */
#pragma once

#include <array>

#include "platform/engine/scene.h"

namespace quill::scenes {

/** Free build indices chosen for the two scenes opened by name. */
inline constexpr int kMapSceneIndex = 14;
inline constexpr int kShopSceneIndex = 15;

/** The city the map and the shop belong to: the last city played. */
int LastCityPlayed();

/** What the map shows of each city beyond its card: how many buildings its layout has. */
struct WorldMapLayout {
    std::array<int, 12> buildings{};
};
/** The building counts of the cities' layouts (data/cities/), read once. */
const WorldMapLayout& GameWorldMapLayout();

void BuildMapScene(engine::Scene& scene);
void BuildMapSceneWith(engine::Scene& scene, const WorldMapLayout& layout);

}  // namespace quill::scenes
