/** @file line_geometry.h LineGeometry: the triangles of every path line, kept until the line or the view
 * changes. */
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/render/shape_batch.h"
#include "platform/render/world_view.h"

namespace quill::engine {
class PathLine;
}

namespace quill::path {
class ClosedPath;
}

namespace quill::render {

/**
 * A line is a thick stroke through its many path points (ShapeBatch::Stroke: mitred where it turns
 * gently, six triangles a point): the same every frame while the line stands still. They are made once per
 * line and made again only when the line changes (its reveal, its path, its width, colour or place) or the
 * view does (a resize, the camera moving).
 */
class LineGeometry {
  public:
    struct Triangles {
        ShapeBatch shape;
        /** The pixels the triangles can touch (feather included), before clipping to the window. */
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
    };

    /** The line drawn in `color` through `view`; null when nothing of it shows. */
    const Triangles* Get(const engine::PathLine& line, const WorldView& view, Color color);
    /** Forgets the lines that have not been asked for in a while (call once a frame). */
    void EndFrame();
    size_t size() const { return lines_.size(); }
    /** Off, a line's triangles are made anew in every frame that asks for them (once a frame). */
    bool keep = true;

  private:
    struct Key {
        const path::ClosedPath* path = nullptr;
        const void* points = nullptr;
        size_t count = 0;
        float length = 0, reveal = 0, width = 0, shiftX = 0, shiftY = 0;
        Color color;
        WorldView view;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Entry {
        Key key;
        Triangles triangles;
        bool built = false;
        uint64_t lastUsed = 0, builtIn = 0;
    };
    static constexpr uint64_t kFramesKept = 600;
    std::unordered_map<const engine::PathLine*, Entry> lines_;
    uint64_t frame_ = 0;
};

}  // namespace quill::render
