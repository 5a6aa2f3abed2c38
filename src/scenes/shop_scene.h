/** @file shop_scene.h The gem shop scene: the balances, the cash packs and the income multipliers. */
#pragma once

#include "platform/engine/scene.h"

namespace quill::scenes {

void BuildShopScene(engine::Scene& scene);

}  // namespace quill::scenes
