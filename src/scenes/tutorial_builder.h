/** @file tutorial_builder.h Builds the city's tutorial: the pointing hand and what it points at. */
#pragma once

#include "platform/engine/scene.h"

namespace quill {
class TrailsManager;
class Tutorial;
}  // namespace quill

namespace quill::scenes {

/** The tutorial of a city scene; its hand follows line 0's first train and points at line 0's notification.
 */
Tutorial& BuildTutorial(engine::Scene& scene, const TrailsManager& lines);

}  // namespace quill::scenes
