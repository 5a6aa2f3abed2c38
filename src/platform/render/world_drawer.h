/** @file world_drawer.h WorldDrawer: draws the world's sprites, path lines, labels and particle bursts. */
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>

#include "platform/engine/color.h"
#include "platform/engine/math.h"
#include "platform/render/art_cache.h"
#include "platform/render/draw_pass.h"
#include "platform/render/line_geometry.h"
#include "platform/render/shape_atlas.h"
#include "platform/render/text_cache.h"
#include "platform/render/world_view.h"

namespace quill::engine {
class GameObject;
class Sprite;
class PathLine;
class WorldText;
class ParticleEffect;
}  // namespace quill::engine

namespace quill::render {

class FramePlan;

/**
 * A shape whose scale changes every frame (a station's pulse) would show a size never seen before
 * in every frame, so it could not be drawn from the atlas: a world sprite is drawn at its scale
 * rounded to a 128th where the scale is not 1 (a 40th of a pixel on a station), so a pulse shows
 * the same few sizes every time.
 */
constexpr float kScaleSteps = 128.0f;
engine::Vec3 DrawnScale(const engine::GameObject& o);

/** Draws the world drawings of the frame's plan through the main camera's view. */
class WorldDrawer {
  public:
    WorldDrawer(DrawPass& pass, const FramePlan& plan, const WorldView& view, ShapeAtlas& atlas,
                ArtCache& art, TextCache& texts)
        : pass_(pass), plan_(plan), view_(view), atlas_(atlas), art_(art), texts_(texts) {}
    ~WorldDrawer();
    WorldDrawer(const WorldDrawer&) = delete;
    WorldDrawer& operator=(const WorldDrawer&) = delete;

    /** Draws the i-th world drawing, or its group. */
    void DrawRun(size_t i);
    bool PlaceWorldText(const engine::WorldText& text, TextPlacement& out);
    /** The triangles of a line as drawn (opaque when `faded`: then through a layer at `alpha`); null when it
     * does not show. */
    const LineGeometry::Triangles* LineTriangles(const engine::PathLine& line, bool& faded, float& alpha);
    /** Forgets the lines not drawn in a while (once a frame). */
    void EndFrame() { lines_.EndFrame(); }
    /** Off, every line's triangles are made anew each frame. */
    void KeepLines(bool keep) { lines_.keep = keep; }

  private:
    void DrawItem(size_t i);
    /** Draws the i-th world item by its kind, with whatever clip is set. */
    void DrawKind(size_t i);
    /** `cell`: the sprite's atlas key this frame, or null when it is drawn otherwise. */
    void DrawSprite(const engine::Sprite& sprite, const ShapeAtlas::Key* cell);
    void DrawPathLine(const engine::PathLine& line);
    void DrawWorldText(const engine::WorldText& text);
    void DrawParticles(const engine::ParticleEffect& effect);
    SDL_Texture* FadeLayer(int w, int h);

    DrawPass& pass_;
    const FramePlan& plan_;
    const WorldView& view_;
    ShapeAtlas& atlas_;
    ArtCache& art_;
    TextCache& texts_;
    LineGeometry lines_;
    /** A faded line is drawn opaque here first, over its own box only (the texture grows as needed). */
    SDL_Texture* fadeLayer_ = nullptr;
    int fadeLayerW_ = 0, fadeLayerH_ = 0;
    bool layerBlendOk_ = true;
};

}  // namespace quill::render
