/** @file shop_scene.h The gem shop scene: for now a title and a way back. */
#pragma once

#include "platform/engine/scene.h"

namespace quill::scenes {

void BuildShopScene(engine::Scene& scene);

}  // namespace quill::scenes
