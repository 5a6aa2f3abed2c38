/** @file shape_atlas.cpp Drawing small shapes into cells of one texture and placing them as quads. */
#include "platform/render/shape_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quill::render {
namespace {

/** Room around a shape inside its cell: its feather reaches half a pixel out, the rest stays clear (every
 * pixel of the quad costs the rasteriser, clear or not). */
constexpr float kMargin = 1.0f;
/** Cells stand this far apart, so smooth sampling at a cell's edge never reads a neighbour. */
constexpr int kGap = 1;

/** Where the shape's centre sits in a cell, along one axis, and the cell's length (in texels, `scale` of them
 * a pixel). */
void Span(float r, float phase, float scale, float& center, int& length) {
    center = std::ceil((r + kMargin) * scale) + phase;
    length = static_cast<int>(std::ceil(center + (r + kMargin) * scale));
}

/** Texels a pixel in the cells of turned shapes. */
constexpr float kTurnedScale = 2.0f;

uint64_t Bits(float v) {
    uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

size_t ShapeAtlas::KeyHash::operator()(const Key& k) const {
    uint64_t h = static_cast<uint64_t>(k.shape);
    for (float v : {k.rx, k.ry, k.corner, k.ring, k.phaseX, k.phaseY}) h = (h ^ Bits(v)) * 0x100000001B3ull;
    h ^= k.fine ? 0x9E3779B97F4A7C15ull : 0;
    return static_cast<size_t>(h);
}

ShapeAtlas::~ShapeAtlas() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool ShapeAtlas::KeyFor(Shape shape, Vec2 r, float corner, float ring, Vec2 center, bool turned, Key& key,
                        float largest) {
    if (turned) largest = std::min(largest, kLargest);
    if (!(r.x > 0.0f && r.y > 0.0f && r.x <= largest && r.y <= largest) || !std::isfinite(center.x) ||
        !std::isfinite(center.y))
        return false;
    key = {};
    key.shape = shape;
    key.rx = r.x;
    key.ry = r.y;
    if (shape == Shape::RoundedRect) key.corner = corner;
    if (shape == Shape::Ring) key.ring = ring;
    key.fine = turned;
    if (!turned) {
        // The centre's place inside its pixel, so the cell lands on whole pixels.
        key.phaseX = center.x - std::floor(center.x);
        key.phaseY = center.y - std::floor(center.y);
    }
    return true;
}

bool ShapeAtlas::Place(Cell& cell) {
    const int h = (cell.h + 3) / 4 * 4;
    for (Shelf& s : shelves_)
        if (s.h == h && s.used + cell.w <= kSize) {
            cell.x = s.used;
            cell.y = s.y;
            s.used += cell.w + kGap;
            return true;
        }
    if (shelvesEnd_ + h > kSize || cell.w > kSize) return false;
    shelves_.push_back({shelvesEnd_, h, cell.w + kGap});
    cell.x = 0;
    cell.y = shelvesEnd_;
    shelvesEnd_ += h + kGap;
    return true;
}

void ShapeAtlas::Want(const Key& key) {
    if (unavailable_) return;
    if (cells_.count(key)) return;
    // A shape that changes every frame would fill the texture with sizes seen once: only a shape seen in an
    // earlier frame, not long ago, gets a cell (one that stands still, or a pulse that shows the same sizes
    // every time).
    const auto [seen, first] = lastSeen_.try_emplace(key, frame_);
    const int64_t before = seen->second;
    seen->second = frame_;
    if (first || before == frame_) return;
    Cell cell;
    const float scale = key.fine ? kTurnedScale : 1.0f;
    Span(key.rx, key.phaseX, scale, cell.cx, cell.w);
    Span(key.ry, key.phaseY, scale, cell.cy, cell.h);
    if (!Place(cell)) {
        // Full: start afresh (sizes seen long ago, or at another window size, go). What this frame
        // already asked for is asked again by the next one; until then it is drawn as triangles. Not
        // more than once a while: a frame that wants more than the texture holds draws the rest as
        // triangles rather than draw every cell again and again.
        if (frame_ - lastClear_ < kFramesBetweenClears) return;
        Clear();
        lastClear_ = frame_;
        if (!Place(cell)) return;
    }
    cells_.emplace(key, cell);
    missing_.push_back(key);
}

ShapeAtlas::Cost ShapeAtlas::DrawMissing() {
    ++frame_;
    if (frame_ % kFramesBetweenClears == 0)
        std::erase_if(lastSeen_,
                      [this](const auto& seen) { return frame_ - seen.second > kFramesBetweenClears; });
    Cost cost;
    if (missing_.empty() || unavailable_) return cost;
    if (!texture_) {
        texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSize, kSize);
        if (!texture_) {
            unavailable_ = true;
            cells_.clear();
            missing_.clear();
            return cost;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        // Sampled nearest: a software rasteriser pays several times more for every smoothly sampled pixel.
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, texture_) != 0) {
        unavailable_ = true;
        cells_.clear();
        missing_.clear();
        return cost;
    }
    // Written, not blended: each pixel takes the coverage of the one triangle over it. Every pixel is
    // white, so smooth sampling mixes only coverage, never a colour from outside the shape.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    if (stale_) {
        SDL_SetRenderDrawColor(sdl_, 255, 255, 255, 0);
        SDL_RenderClear(sdl_);
        stale_ = false;
    }
    for (const Key& key : missing_) {
        auto it = cells_.find(key);
        if (it == cells_.end()) continue;
        cost.triangles += DrawCell(key, it->second);
        ++cost.calls;
        it->second.drawn = true;
    }
    missing_.clear();
    SDL_SetRenderTarget(sdl_, target);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    return cost;
}

int ShapeAtlas::DrawCell(const Key& key, const Cell& cell) {
    // A turned shape's cell has more texels than pixels: the same triangles drawn larger.
    const float scale = key.fine ? kTurnedScale : 1.0f;
    if (key.fine) SDL_RenderSetScale(sdl_, scale, scale);
    const Vec2 c{(static_cast<float>(cell.x) + cell.cx) / scale,
                 (static_cast<float>(cell.y) + cell.cy) / scale};
    const Vec2 r{key.rx, key.ry};
    const Color white{255, 255, 255, 255};
    // The same outlines as the sprite drawn directly (renderer.cpp), around the cell's centre.
    switch (key.shape) {
        case Shape::Circle:
            scratch_.FillConvex(EllipsePoints(c, r), white);
            break;
        case Shape::Ring: {
            const float ring = key.ring;
            const auto outer = EllipsePoints(c, r);
            const Vec2 innerR{std::max(r.x - ring, 0.0f), std::max(r.y - ring, 0.0f)};
            std::vector<Vec2> inner;  // one point per outer point, on the same angle
            for (size_t i = 0, n = outer.size(); i < n; ++i) {
                const float a = 2.0f * 3.14159265358979f * static_cast<float>(i) / static_cast<float>(n);
                inner.push_back({c.x + innerR.x * std::cos(a), c.y + innerR.y * std::sin(a)});
            }
            scratch_.FillBand(outer, inner, white);
            break;
        }
        case Shape::RoundedRect:
            scratch_.FillConvex(RoundedRectPoints(c.x - r.x, c.y - r.y, 2 * r.x, 2 * r.y, key.corner), white);
            break;
    }
    const int drawn = scratch_.Flush(sdl_);
    if (key.fine) SDL_RenderSetScale(sdl_, 1.0f, 1.0f);
    return drawn;
}

bool ShapeAtlas::Has(const Key& key) const {
    const auto it = cells_.find(key);
    return it != cells_.end() && it->second.drawn;
}

bool ShapeAtlas::Add(const Key& key, Vec2 center, float cs, float sn, Color color, QuadBatch& quads,
                     const SDL_Rect* clip) const {
    const auto it = cells_.find(key);
    if (it == cells_.end() || !it->second.drawn || color.a == 0) return false;
    const Cell& cell = it->second;
    const float xs[4] = {0.0f, static_cast<float>(cell.w), static_cast<float>(cell.w), 0.0f};
    const float ys[4] = {0.0f, 0.0f, static_cast<float>(cell.h), static_cast<float>(cell.h)};
    SDL_FPoint corners[4];
    if (Turned(cs, sn)) {
        for (int i = 0; i < 4; ++i) {
            // Turned as the sprite's outline is (y down on screen), in pixels.
            const float x = (xs[i] - cell.cx) / kTurnedScale, y = (ys[i] - cell.cy) / kTurnedScale;
            corners[i] = {center.x + x * cs + y * sn, center.y - x * sn + y * cs};
        }
    } else {
        // The cell's top-left corner lies on a whole pixel: its pixels are the window's.
        const float left = std::floor(center.x) - (cell.cx - key.phaseX);
        const float top = std::floor(center.y) - (cell.cy - key.phaseY);
        quads.AddAligned(texture_, {left, top, static_cast<float>(cell.w), static_cast<float>(cell.h)},
                         {static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.w),
                          static_cast<float>(cell.h)},
                         color, clip);
        return true;
    }
    const SDL_FRect src{static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.w),
                        static_cast<float>(cell.h)};
    quads.Add(texture_, corners, src, color);
    return true;
}

void ShapeAtlas::Clear() {
    stale_ = true;
    cells_.clear();
    missing_.clear();
    shelves_.clear();
    shelvesEnd_ = 0;
}

}  // namespace quill::render
