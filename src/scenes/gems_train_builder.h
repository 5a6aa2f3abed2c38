/** @file gems_train_builder.h Builds the gem train on a map: its routes, train, banners, info panel and
 * reward window. */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/path/open_path.h"

namespace quill {
class GemsTrain;
}

namespace quill::scenes {

/**
 * The routes of the legs, one per stop in stop order, from data/gem_train/routes.json
 * (`{"routes": [{"stop": s, "city": s + 1, "points": [[x, y], ...]}, ...]}`, in the map's units).
 * Nothing, with the reason in `error`, when the text is not such a list of eleven routes.
 */
std::optional<std::vector<path::OpenPath>> ParseGemsTrainRoutes(std::string_view text, std::string& error);
/** The game's routes, read once; empty (the train then stands still) when the file is unusable. */
const std::vector<path::OpenPath>& GameGemsTrainRoutes();

/**
 * The train, its routes and the stop markers go on `mapContent` (they scroll with the map); the
 * banners along the bottom, the sliding info panel and the reward window on a canvas of their own.
 * Makes sure a video service manager exists for the tripled collect.
 */
GemsTrain& BuildGemsTrain(engine::Scene& scene, engine::GameObject& mapContent);

}  // namespace quill::scenes
