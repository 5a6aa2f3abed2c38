/** @file shape_batch.h ShapeBatch: anti-aliased flat shapes gathered into triangles for SDL_RenderGeometry.
 */
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/math.h"

namespace quill::render {

using engine::Color;
using engine::Vec2;

/**
 * Every shape is a triangle list in screen pixels. Edges get a one-pixel feather (a strip that
 * fades to transparent), which is how the flat shapes look smooth without multisampling.
 */
class ShapeBatch {
  public:
    /** A convex polygon (either winding). */
    void FillConvex(const std::vector<Vec2>& points, Color color);
    /** A band between two matching closed outlines (a ring). */
    void FillBand(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color);
    /**
     * A thick line through `points` (back to the first when `closed`). Gentle turns (a smooth path's) are
     * mitred, one cross-section a point and six triangles a segment; a sharp turn, and each end of an open
     * line, is rounded by a disc.
     */
    void Stroke(const std::vector<Vec2>& points, float width, bool closed, Color color);
    /** A wedge from a centre to a rim swept round it (radial fills); `wholeTurn` when the rim closes. */
    void Fan(Vec2 center, const std::vector<Vec2>& rim, Color color, bool wholeTurn);

    /** Another batch's triangles, moved by `offset` pixels (kept geometry drawn again). */
    void Append(const ShapeBatch& other, Vec2 offset = {0.0f, 0.0f});
    /** Turns the colours gathered so far into premultiplied ones (each channel times its alpha). */
    void Premultiply();

    bool Empty() const { return indices_.empty(); }
    int triangles() const { return static_cast<int>(indices_.size() / 3); }
    /** Draws the triangles and keeps them (geometry kept from frame to frame); returns how many it drew. */
    int Draw(SDL_Renderer* renderer) const;
    /** Draws the triangles and forgets them; returns how many it drew. */
    int Flush(SDL_Renderer* renderer);
    void Clear();

    static constexpr float kFeather = 1.0f;

  private:
    int Add(Vec2 p, Color c);
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

/** Outline points of an axis-aligned ellipse, enough of them to look round at its pixel size. */
std::vector<Vec2> EllipsePoints(Vec2 center, Vec2 radii);
/** Outline of a rounded rectangle (x, y the top-left corner, in pixels). */
std::vector<Vec2> RoundedRectPoints(float x, float y, float w, float h, float radius);
/** The part of a convex polygon on the side of the line where dot(n, p) <= d. */
std::vector<Vec2> ClipConvex(const std::vector<Vec2>& polygon, Vec2 n, float d);
/** Where the ray from inside a convex polygon leaves it. */
Vec2 RayExit(const std::vector<Vec2>& polygon, Vec2 origin, Vec2 dir);

}  // namespace quill::render
