/** @file boot_scene.h The boot scene: start-up, remote tuning, and the screen shown meanwhile. */
#pragma once

#include "platform/engine/scene.h"

namespace quill::scenes {

inline constexpr int kBootSceneIndex = 0;
inline constexpr const char* kBootSceneName = "Boot";

void BuildBootScene(engine::Scene& scene);

}  // namespace quill::scenes
