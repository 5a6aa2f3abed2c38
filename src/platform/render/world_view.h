/** @file world_view.h WorldView: how world units land on the window's pixels this frame. */
#pragma once

#include "platform/engine/math.h"

namespace quill::render {

/** The main camera's view: its centre, pixels per world unit, and half the output size. */
struct WorldView {
    float cx = 0, cy = 0, ppu = 96, halfW = 270, halfH = 480;
    engine::Vec2 ToScreen(float wx, float wy) const {
        return {halfW + (wx - cx) * ppu, halfH - (wy - cy) * ppu};
    }
    friend bool operator==(const WorldView&, const WorldView&) = default;
};

}  // namespace quill::render
