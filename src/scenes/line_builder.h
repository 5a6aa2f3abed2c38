/** @file line_builder.h Builds one metro line's objects: the drawn path, five stations, five trains. */
#pragma once

#include "lines/trail.h"
#include "platform/engine/game_object.h"
#include "scenes/city_data.h"

namespace quill::scenes {

/** Sizes of a line's pieces, in world units. */
struct LineLook {
    float lineWidth = 0.09f;
    float stationRadius = 0.085f;
    float trainLength = 0.26f;
    float trainWidth = 0.13f;
    /** Trigger reach: a train leaves a station when its centre is this far past it. */
    float stationTrigger = 0.1f;
    float trainTrigger = 0.04f;
    int shadowLayers = 3;
};

/** Creates the line object under parent (inactive objects stay as the scene decides). */
Trail& BuildLine(engine::GameObject& parent, int trailInd, const LineData& data, const LineLook& look = {});

}  // namespace quill::scenes
