/** @file offline_window_builder.h Builds the offline earnings window and its initializer into a city scene.
 */
#pragma once

#include "platform/engine/scene.h"

namespace quill {
class OfflineReward;
}

namespace quill::scenes {

OfflineReward& BuildOfflineWindow(engine::Scene& scene);

}  // namespace quill::scenes
