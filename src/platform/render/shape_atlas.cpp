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
 * a pixel); a stack's copies reach `before` pixels further back and `after` further on. */
void Span(float r, float phase, float scale, float before, float after, float& center, int& length) {
    center = std::ceil((r + kMargin + before) * scale) + phase;
    length = static_cast<int>(std::ceil(center + (r + kMargin + after) * scale));
}

/** How far a stack's copies reach back (a negative offset) and on (a positive one), in pixels. */
void Reach(const std::array<int16_t, ShapeAtlas::kMostLayers>& offsets, int layers, float& before,
           float& after) {
    before = after = 0.0f;
    for (int k = 0; k < layers; ++k) {
        const float v = static_cast<float>(offsets[static_cast<size_t>(k)]) / ShapeAtlas::kLayerSteps;
        before = std::max(before, -v);
        after = std::max(after, v);
    }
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
    for (int i = 0; i < k.layers; ++i) {
        const Color c = k.colors[static_cast<size_t>(i)];
        const uint64_t v = uint64_t{c.r} | uint64_t{c.g} << 8 | uint64_t{c.b} << 16 | uint64_t{c.a} << 24 |
                           uint64_t{static_cast<uint16_t>(k.dx[static_cast<size_t>(i)])} << 32 |
                           uint64_t{static_cast<uint16_t>(k.dy[static_cast<size_t>(i)])} << 48;
        h = (h ^ v) * 0x100000001B3ull;
    }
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

bool ShapeAtlas::StackKeyFor(const Key& shape, const Color* colors, const Vec2* offsets, int n, float cs,
                             float sn, Key& key) const {
    // Copies of several colours need a cell of premultiplied colour.
    if (!premultiplied_ || !shape.fine || shape.layers != 0 || n < 2 || n > kMostLayers) return false;
    key = shape;
    key.layers = static_cast<uint8_t>(n);
    // Into the shape's unturned frame (the inverse of the turn Add gives the cell), by the turn rounded to
    // a step: a train on a curve shows every turn, but the offsets of its shadow only as many ways as
    // there are steps. Laid at its own turn, a copy then lies off by at most half a step's arc, a
    // twentieth of a pixel at two pixels out.
    const float step = 2.0f * 3.14159265358979f / kTurnSteps;
    const float turn = std::round(std::atan2(sn, cs) / step) * step;
    cs = std::cos(turn);
    sn = std::sin(turn);
    for (int k = 0; k < n; ++k) {
        const Vec2 d = offsets[k] - offsets[0];
        const float x = d.x * cs - d.y * sn, y = d.x * sn + d.y * cs;
        if (!(std::fabs(x) <= kFarthestLayer && std::fabs(y) <= kFarthestLayer)) return false;
        const auto i = static_cast<size_t>(k);
        key.colors[i] = colors[k];
        key.dx[i] = static_cast<int16_t>(std::lround(x * kLayerSteps));
        key.dy[i] = static_cast<int16_t>(std::lround(y * kLayerSteps));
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
    float back = 0.0f, on = 0.0f;
    Reach(key.dx, key.layers, back, on);
    Span(key.rx, key.phaseX, scale, back, on, cell.cx, cell.w);
    Reach(key.dy, key.layers, back, on);
    Span(key.ry, key.phaseY, scale, back, on, cell.cy, cell.h);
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
        // Cells hold premultiplied colour where the renderer can blend it (SDL's own cannot): then a
        // cell may hold shapes of several colours laid over one another, and llvmpipe's fast path for
        // square quads takes premultiplied blending, not plain alpha.
        premultiplied_ = SDL_SetTextureBlendMode(texture_, PremultipliedBlend()) == 0;
        if (!premultiplied_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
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
    // A shape's triangles never overlap, so each pixel takes the coverage of the one triangle over it.
    // Premultiplied, a pixel is white times its coverage, laid over a clear cell; else it is written
    // white with its coverage, so smooth sampling mixes only coverage, never a colour from outside.
    if (stale_) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        const Uint8 clear = premultiplied_ ? 0 : 255;
        SDL_SetRenderDrawColor(sdl_, clear, clear, clear, 0);
        SDL_RenderClear(sdl_);
        stale_ = false;
    }
    SDL_SetRenderDrawBlendMode(sdl_, premultiplied_ ? OverPremultipliedBlend() : SDL_BLENDMODE_NONE);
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
    const Vec2 anchor{(static_cast<float>(cell.x) + cell.cx) / scale,
                      (static_cast<float>(cell.y) + cell.cy) / scale};
    const Vec2 r{key.rx, key.ry};
    // One white shape, or a stack's copies, first to last.
    const int copies = key.layers > 0 ? key.layers : 1;
    for (int k = 0; k < copies; ++k) {
        const auto layer = static_cast<size_t>(k);
        const Color color = key.layers > 0 ? key.colors[layer] : Color{255, 255, 255, 255};
        const Vec2 c = key.layers > 0 ? anchor + Vec2{static_cast<float>(key.dx[layer]) / kLayerSteps,
                                                      static_cast<float>(key.dy[layer]) / kLayerSteps}
                                      : anchor;
        // The same outlines as the sprite drawn directly (renderer.cpp), around the cell's centre.
        switch (key.shape) {
            case Shape::Circle:
                scratch_.FillConvex(EllipsePoints(c, r), color);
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
                scratch_.FillBand(outer, inner, color);
                break;
            }
            case Shape::RoundedRect:
                scratch_.FillConvex(RoundedRectPoints(c.x - r.x, c.y - r.y, 2 * r.x, 2 * r.y, key.corner),
                                    color);
                break;
        }
    }
    const int drawn = scratch_.Flush(sdl_);
    if (key.fine) SDL_RenderSetScale(sdl_, 1.0f, 1.0f);
    return drawn;
}

SDL_BlendMode ShapeAtlas::PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode ShapeAtlas::OverPremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

Color ShapeAtlas::Tint(Color color) const {
    if (!premultiplied_) return color;
    auto times = [a = color.a](uint8_t v) { return static_cast<uint8_t>((v * a + 127) / 255); };
    return {times(color.r), times(color.g), times(color.b), color.a};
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
    color = Tint(color);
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
