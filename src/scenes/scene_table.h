/** @file scene_table.h Registers every scene of the game with the engine, by build index and name. */
#pragma once

#include <string>

namespace quill::scenes {

/** Scene name of city w (its English name). */
std::string CitySceneName(int w);
/** Registers the boot scene (0), the twelve city scenes (2 to 13), "Map" (14) and "Shop" (15). */
void RegisterGameScenes();

}  // namespace quill::scenes
