/** @file shape_atlas.cpp Drawing small shapes into cells of one texture and placing them as quads. */
#include "platform/render/shape_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/blend_modes.h"

namespace quill::render {
namespace {

/** Room around a shape inside its cell: its feather reaches half a pixel out, the rest stays clear (every
 * pixel of the quad costs the rasteriser, clear or not). */
constexpr float kMargin = 1.0f;
/** Cells stand this far apart, so smooth sampling at a cell's edge never reads a neighbour. */
constexpr int kGap = 1;

/** Where the shape's centre sits in a cell, along one axis, and the cell's length (in texels, `scale` of them
 * a pixel), for shapes reaching `back` pixels behind the centre and `on` pixels ahead of it. */
void Span(float back, float on, float phase, float scale, float& center, int& length) {
    center = std::ceil((back + kMargin) * scale) + phase;
    length = static_cast<int>(std::ceil(center + (on + kMargin) * scale));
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

size_t ShapeAtlas::KeyHash::operator()(const StackKey& k) const {
    uint64_t h = k.count;
    for (int i = 0; i < k.count; ++i) {
        const Layer& l = k.layers[static_cast<size_t>(i)];
        const Color c = l.color;
        const uint64_t v = uint64_t{c.r} | uint64_t{c.g} << 8 | uint64_t{c.b} << 16 | uint64_t{c.a} << 24 |
                           uint64_t{static_cast<uint16_t>(l.dx)} << 32 |
                           uint64_t{static_cast<uint16_t>(l.dy)} << 48;
        h = (h ^ (*this)(l.shape) ^ v) * 0x100000001B3ull;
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

bool ShapeAtlas::PanelKeyFor(Vec2 r, float corner, Vec2 center, Key& key) {
    if (KeyFor(Shape::RoundedRect, r, corner, 0.0f, center, false, key, kLargestPanel)) return true;
    // The corner as the outline rounds it (RoundedRectPoints: at most half the shorter side).
    const float radius = std::clamp(corner, 0.0f, std::min(2.0f * r.x, 2.0f * r.y) * 0.5f);
    auto smaller = [radius](float half) {
        const float in = std::floor(half - radius - 2.0f);
        return in >= 1.0f ? half - in : half;
    };
    return KeyFor(Shape::RoundedRect, {smaller(r.x), smaller(r.y)}, radius, 0.0f, center, false, key,
                  kLargestPanel);
}

bool ShapeAtlas::StackKeyFor(const Key* shapes, const Color* colors, const Vec2* offsets, int n, float cs,
                             float sn, StackKey& key) const {
    // Shapes of several colours need a cell of premultiplied colour.
    if (!premultiplied_ || n < 2 || n > kMostLayers) return false;
    key = {};
    key.count = static_cast<uint8_t>(n);
    // Into the stack's unturned frame (the inverse of the turn Add gives the cell), by the turn rounded to
    // a step: a train on a curve shows every turn, but its shadow layers (straight down on screen) lie
    // only as many ways in its frame as there are steps. Laid at its own turn, a layer then lies off by
    // at most half a step's arc, a tenth of a pixel at two pixels out.
    const float step = 2.0f * 3.14159265358979f / kTurnSteps;
    const float turn = std::round(std::atan2(sn, cs) / step) * step;
    cs = std::cos(turn);
    sn = std::sin(turn);
    for (int k = 0; k < n; ++k) {
        if (!shapes[k].fine) return false;
        const Vec2 d = offsets[k] - offsets[0];
        const float x = d.x * cs - d.y * sn, y = d.x * sn + d.y * cs;
        if (!(std::fabs(x) <= kFarthestLayer && std::fabs(y) <= kFarthestLayer)) return false;
        Layer& layer = key.layers[static_cast<size_t>(k)];
        layer.shape = shapes[k];
        layer.color = colors[k];
        layer.dx = static_cast<int16_t>(std::lround(x * kLayerSteps));
        layer.dy = static_cast<int16_t>(std::lround(y * kLayerSteps));
    }
    return true;
}

bool ShapeAtlas::Place(Cell& cell) {
    const int h = (cell.h + 3) / 4 * 4;
    if (cell.w > kSize) return false;
    // The lowest shelf it fits on, as long as it leaves less than half the shelf's height empty above it...
    auto lowest = [&](int tallest) {
        Shelf* best = nullptr;
        for (Shelf& s : shelves_)
            if (s.h >= h && s.h <= tallest && s.used + cell.w <= kSize && (!best || s.h < best->h)) best = &s;
        return best;
    };
    Shelf* shelf = lowest(2 * h);
    // ...else a new shelf, and once the texture has no room for one, any shelf it fits on.
    if (!shelf && shelvesEnd_ + h <= kSize) {
        shelves_.push_back({shelvesEnd_, h, 0});
        shelvesEnd_ += h + kGap;
        shelf = &shelves_.back();
    }
    if (!shelf) shelf = lowest(kSize);
    if (!shelf) return false;
    cell.x = shelf->used;
    cell.y = shelf->y;
    shelf->used += cell.w + kGap;
    return true;
}

template <class K>
bool ShapeAtlas::Admit(std::unordered_map<K, Cell, KeyHash>& cells,
                       std::unordered_map<K, int64_t, KeyHash>& seen, const K& key, Cell cell) {
    // A shape that changes every frame would fill the texture with sizes seen once: only a shape seen in an
    // earlier frame, not long ago, gets a cell (one that stands still, or a pulse that shows the same sizes
    // every time).
    const auto [it, first] = seen.try_emplace(key, frame_);
    const int64_t before = it->second;
    it->second = frame_;
    if (!firstSight_ && (first || before == frame_)) return false;
    if (!Place(cell)) {
        // Full: start afresh (sizes seen long ago, or at another window size, go). What this frame
        // already asked for is asked again by the next one; until then it is drawn as triangles. Not
        // more than once a while: a frame that wants more than the texture holds draws the rest as
        // triangles rather than draw every cell again and again.
        if (frame_ - lastClear_ < kFramesBetweenClears) return false;
        Clear();
        lastClear_ = frame_;
        if (!Place(cell)) return false;
    }
    cells.emplace(key, cell);
    return true;
}

void ShapeAtlas::Want(const Key& key) {
    if (unavailable_ || cells_.count(key)) return;
    Cell cell;
    const float scale = key.fine ? kTurnedScale : 1.0f;
    Span(key.rx, key.rx, key.phaseX, scale, cell.cx, cell.w);
    Span(key.ry, key.ry, key.phaseY, scale, cell.cy, cell.h);
    if (Admit(cells_, lastSeen_, key, cell)) missing_.push_back(key);
}

void ShapeAtlas::Want(const StackKey& key) {
    if (unavailable_ || stacks_.count(key)) return;
    // The cell reaches as far from the first shape's centre as the farthest shape does, each way.
    float left = 0, right = 0, up = 0, down = 0;
    for (int i = 0; i < key.count; ++i) {
        const Layer& l = key.layers[static_cast<size_t>(i)];
        const float x = static_cast<float>(l.dx) / kLayerSteps, y = static_cast<float>(l.dy) / kLayerSteps;
        left = std::max(left, l.shape.rx - x);
        right = std::max(right, l.shape.rx + x);
        up = std::max(up, l.shape.ry - y);
        down = std::max(down, l.shape.ry + y);
    }
    Cell cell;
    Span(left, right, 0.0f, kTurnedScale, cell.cx, cell.w);
    Span(up, down, 0.0f, kTurnedScale, cell.cy, cell.h);
    if (Admit(stacks_, stacksSeen_, key, cell)) missingStacks_.push_back(key);
}

bool ShapeAtlas::MakeTexture() {
    if (texture_) return true;
    if (unavailable_) return false;
    texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSize, kSize);
    if (!texture_) return false;
    // Cells hold premultiplied colour where the renderer can blend it (SDL's own cannot): then a
    // cell may hold shapes of several colours laid over one another.
    premultiplied_ = SDL_SetTextureBlendMode(texture_, PremultipliedBlend()) == 0;
    if (!premultiplied_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    // Sampled nearest: a software rasteriser pays several times more for every smoothly sampled pixel.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    return true;
}

void ShapeAtlas::ClearIfStale() {
    // A clear cell takes each pixel's coverage: white times it (premultiplied), or white with it, so
    // smooth sampling mixes only coverage, never a colour from outside.
    if (!stale_) return;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    const Uint8 clear = premultiplied_ ? 0 : 255;
    SDL_SetRenderDrawColor(sdl_, clear, clear, clear, 0);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    stale_ = false;
}

void ShapeAtlas::MakeTextureNow() {
    if (!MakeTexture()) {
        unavailable_ = true;
        return;
    }
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, texture_) != 0) return;  // the first cells try again
    ClearIfStale();
    SDL_SetRenderTarget(sdl_, target);
}

ShapeAtlas::Cost ShapeAtlas::DrawMissing(bool again) {
    if (!again) ++frame_;
    if (!again && frame_ % kFramesBetweenClears == 0) {
        auto old = [this](const auto& seen) { return frame_ - seen.second > kFramesBetweenClears; };
        std::erase_if(lastSeen_, old);
        std::erase_if(stacksSeen_, old);
    }
    Cost cost;
    if ((missing_.empty() && missingStacks_.empty()) || unavailable_) return cost;
    auto giveUp = [this] {
        unavailable_ = true;
        Clear();
    };
    if (!MakeTexture()) {
        giveUp();
        return cost;
    }
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, texture_) != 0) {
        giveUp();
        return cost;
    }
    ClearIfStale();
    // One shape is written, not blended (its feather strips may cross its fill at a few pixels, where
    // the later triangle holds), premultiplied in its vertex colours; a stack's shapes are laid over one
    // another.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    for (const Key& key : missing_) {
        auto it = cells_.find(key);
        if (it == cells_.end()) continue;
        const Layer white{key, {255, 255, 255, 255}, 0, 0};
        cost.triangles += DrawCell(&white, 1, key.fine, it->second);
        ++cost.calls;
        it->second.drawn = true;
    }
    if (!missingStacks_.empty()) SDL_SetRenderDrawBlendMode(sdl_, OverPremultipliedBlend());
    for (const StackKey& key : missingStacks_) {
        auto it = stacks_.find(key);
        if (it == stacks_.end()) continue;
        cost.triangles += DrawCell(key.layers.data(), key.count, true, it->second);
        ++cost.calls;
        it->second.drawn = true;
    }
    missing_.clear();
    missingStacks_.clear();
    SDL_SetRenderTarget(sdl_, target);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    return cost;
}

int ShapeAtlas::DrawCell(const Layer* layers, int count, bool fine, const Cell& cell) {
    // A turned shape's cell has more texels than pixels: the same triangles drawn larger.
    const float scale = fine ? kTurnedScale : 1.0f;
    if (fine) SDL_RenderSetScale(sdl_, scale, scale);
    const Vec2 anchor{(static_cast<float>(cell.x) + cell.cx) / scale,
                      (static_cast<float>(cell.y) + cell.cy) / scale};
    for (int k = 0; k < count; ++k) {
        const Layer& layer = layers[k];
        const Key& key = layer.shape;
        const Color color = layer.color;
        const Vec2 c = anchor + Vec2{static_cast<float>(layer.dx) / kLayerSteps,
                                     static_cast<float>(layer.dy) / kLayerSteps};
        const Vec2 r{key.rx, key.ry};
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
    if (premultiplied_ && count == 1) scratch_.Premultiply();
    const int drawn = scratch_.Flush(sdl_);
    if (fine) SDL_RenderSetScale(sdl_, 1.0f, 1.0f);
    return drawn;
}

Color ShapeAtlas::Tint(Color color) const { return premultiplied_ ? color.Premultiplied() : color; }

bool ShapeAtlas::Has(const Key& key) const {
    const auto it = cells_.find(key);
    return it != cells_.end() && it->second.drawn;
}

bool ShapeAtlas::Has(const StackKey& key) const {
    const auto it = stacks_.find(key);
    return it != stacks_.end() && it->second.drawn;
}

bool ShapeAtlas::Add(const Key& key, Vec2 center, float cs, float sn, Color color, QuadBatch& quads,
                     const SDL_Rect* clip) const {
    const auto it = cells_.find(key);
    if (it == cells_.end() || !it->second.drawn || color.a == 0) return false;
    return AddCell(it->second, key.fine, &key, center, cs, sn, Tint(color), quads, clip);
}

bool ShapeAtlas::Add(const StackKey& key, Vec2 center, float cs, float sn, QuadBatch& quads) const {
    const auto it = stacks_.find(key);
    if (it == stacks_.end() || !it->second.drawn) return false;
    return AddCell(it->second, true, nullptr, center, cs, sn, {255, 255, 255, 255}, quads, nullptr);
}

ShapeAtlas::Key ShapeAtlas::SolidKey() {
    Key key;
    KeyFor(Shape::RoundedRect, {2.0f, 2.0f}, 0.0f, 0.0f, {0.0f, 0.0f}, false, key);
    return key;
}

bool ShapeAtlas::AddSolid(const SDL_FRect& dst, Color color, QuadBatch& quads, const SDL_Rect* clip) const {
    const auto it = cells_.find(SolidKey());
    if (it == cells_.end() || !it->second.drawn || color.a == 0) return false;
    // The square's edges lie on whole texels, so its four texels each way are solid: the middle two are
    // sampled, well inside.
    const Cell& cell = it->second;
    const SDL_FRect src{static_cast<float>(cell.x) + cell.cx - 1.0f,
                        static_cast<float>(cell.y) + cell.cy - 1.0f, 2.0f, 2.0f};
    quads.AddAligned(texture_, dst, src, Tint(color), clip);
    return true;
}

bool ShapeAtlas::AddPanel(const Key& key, Vec2 r, Vec2 center, Color color, QuadBatch& quads,
                          const SDL_Rect* clip) const {
    const auto it = cells_.find(key);
    if (it == cells_.end() || !it->second.drawn || color.a == 0) return false;
    const Cell& cell = it->second;
    // Whole pixels the panel's sides lie beyond the cell's, each way.
    const float inX = std::round(r.x - key.rx), inY = std::round(r.y - key.ry);
    if (inX == 0.0f && inY == 0.0f)
        return AddCell(cell, false, &key, center, 1.0f, 0.0f, Tint(color), quads, clip);
    // Along one axis: the cell up to the texel of its centre laid `in` pixels back (its side on the panel's),
    // that texel (sampled at its middle) stretched over the 2 in + 1 pixels between, the rest laid `in`
    // pixels on.
    struct Piece {
        float src, texels, dst, pixels;
    };
    auto pieces = [](int start, int length, float centre, float at, float in, Piece(&out)[3]) {
        const float whole = static_cast<float>(length), from = static_cast<float>(start);
        if (in == 0.0f) {
            out[0] = {from, whole, at, whole};
            return 1;
        }
        const float mid = std::floor(centre);
        out[0] = {from, mid, at - in, mid};
        out[1] = {from + mid + 0.25f, 0.5f, at - in + mid, 2.0f * in + 1.0f};
        out[2] = {from + mid + 1.0f, whole - mid - 1.0f, at + in + mid + 1.0f, whole - mid - 1.0f};
        return 3;
    };
    // Where the cell would lie for a shape of its own size centred on the panel.
    const float left = std::floor(center.x) - (cell.cx - key.phaseX);
    const float top = std::floor(center.y) - (cell.cy - key.phaseY);
    Piece xs[3], ys[3];
    const int nx = pieces(cell.x, cell.w, cell.cx, left, inX, xs);
    const int ny = pieces(cell.y, cell.h, cell.cy, top, inY, ys);
    const Color tint = Tint(color);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            quads.AddAligned(texture_, {xs[i].dst, ys[j].dst, xs[i].pixels, ys[j].pixels},
                             {xs[i].src, ys[j].src, xs[i].texels, ys[j].texels}, tint, clip);
    return true;
}

bool ShapeAtlas::AddCell(const Cell& cell, bool fine, const Key* unturned, Vec2 center, float cs, float sn,
                         Color color, QuadBatch& quads, const SDL_Rect* clip) const {
    const SDL_FRect src{static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.w),
                        static_cast<float>(cell.h)};
    if (!Turned(cs, sn) && !fine && unturned) {
        // The cell's top-left corner lies on a whole pixel: its pixels are the window's.
        const float left = std::floor(center.x) - (cell.cx - unturned->phaseX);
        const float top = std::floor(center.y) - (cell.cy - unturned->phaseY);
        quads.AddAligned(texture_, {left, top, static_cast<float>(cell.w), static_cast<float>(cell.h)}, src,
                         color, clip);
        return true;
    }
    const float scale = fine ? kTurnedScale : 1.0f;
    const float xs[4] = {0.0f, static_cast<float>(cell.w), static_cast<float>(cell.w), 0.0f};
    const float ys[4] = {0.0f, 0.0f, static_cast<float>(cell.h), static_cast<float>(cell.h)};
    SDL_FPoint corners[4];
    for (int i = 0; i < 4; ++i) {
        // Turned as the sprite's outline is (y down on screen), in pixels.
        const float x = (xs[i] - cell.cx) / scale, y = (ys[i] - cell.cy) / scale;
        corners[i] = {center.x + x * cs + y * sn, center.y - x * sn + y * cs};
    }
    quads.Add(texture_, corners, src, color);
    return true;
}

void ShapeAtlas::Clear() {
    stale_ = true;
    cells_.clear();
    stacks_.clear();
    missing_.clear();
    missingStacks_.clear();
    shelves_.clear();
    shelvesEnd_ = 0;
}

}  // namespace quill::render
