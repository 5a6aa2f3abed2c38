/** @file world_drawer.cpp Drawing of the world's sprites, path lines, labels and particle bursts. */
#include "platform/render/world_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/visuals.h"
#include "platform/render/blend_modes.h"
#include "platform/render/frame_plan.h"

namespace quill::render {
namespace {

using engine::Color;
using engine::Vec2;
using Kind = WorldItem::Kind;

/** DejaVu's capital letters stand about 0.73 em tall. */
constexpr float kCapHeight = 0.73f;

}  // namespace

WorldDrawer::~WorldDrawer() {
    if (fadeLayer_) SDL_DestroyTexture(fadeLayer_);
}

engine::Vec3 DrawnScale(const engine::GameObject& o) {
    engine::Vec3 s = o.lossyScale();
    for (float* v : {&s.x, &s.y, &s.z})
        if (*v != 1.0f) *v = std::round(*v * kScaleSteps) / kScaleSteps;
    return s;
}

void WorldDrawer::DrawRun(size_t i) {
    const ShapeGroup* g = plan_.GroupAt(i);
    if (!g) return DrawItem(i);
    if (atlas_.Add(g->key, g->at, g->cs, g->sn, pass_.Quads(atlas_.texture()))) return;
    // Until the group has its cell, its shapes one by one (where the first is: nothing in between overlaps
    // them).
    for (size_t k = 0; k < g->count; ++k) DrawItem(g->members[k]);
}

void WorldDrawer::DrawItem(size_t i) {
    const WorldItem& item = plan_.world()[i];
    if (!item.masked) return DrawKind(i);
    // Only sprites and lines carry the mask mark; they are clipped to the mask's box.
    const SDL_Rect& mask = plan_.maskClip();
    if (mask.w <= 0 || mask.h <= 0) return;
    pass_.Flush();
    pass_.SetMask(&mask);
    if (!pass_.clipping() || pass_.clip().w > 0) {
        DrawKind(i);
        pass_.Flush();
    }
    pass_.SetMask(nullptr);
}

void WorldDrawer::DrawKind(size_t i) {
    const WorldItem& item = plan_.world()[i];
    switch (item.kind) {
        case Kind::Sprite:
            DrawSprite(static_cast<const engine::Sprite&>(*item.component), plan_.cellKey(i));
            break;
        case Kind::PathLine:
            DrawPathLine(static_cast<const engine::PathLine&>(*item.component));
            break;
        case Kind::WorldText:
            DrawWorldText(static_cast<const engine::WorldText&>(*item.component));
            break;
        case Kind::Particles:
            DrawParticles(static_cast<const engine::ParticleEffect&>(*item.component));
            break;
    }
}

void WorldDrawer::DrawSprite(const engine::Sprite& sprite, const ShapeAtlas::Key* cell) {
    const engine::GameObject& o = sprite.gameObject();
    const engine::Vec3 pos = o.position();
    const engine::Vec3 scale = DrawnScale(o);
    const float rot = o.rotation() * engine::kDegToRad;
    const float cs = std::cos(rot), sn = std::sin(rot);
    const Vec2 half{sprite.size.x * scale.x * 0.5f, sprite.size.y * scale.y * 0.5f};
    const Color color = sprite.color.WithAlpha(sprite.alpha);
    if (color.a == 0) return;
    const Vec2 center = view_.ToScreen(pos.x, pos.y);
    const float ppu = view_.ppu;

    if (!sprite.art.empty()) {
        const float pw = std::fabs(half.x * 2 * ppu), ph = std::fabs(half.y * 2 * ppu);
        if (SDL_Texture* tex =
                art_.Get(sprite.art, static_cast<int>(std::ceil(pw)), static_cast<int>(std::ceil(ph)))) {
            pass_.DrawTexture(tex, {center.x - pw * 0.5f, center.y - ph * 0.5f, pw, ph}, color,
                              -o.rotation());
            return;
        }
    }
    // Small shapes come from the atlas, two triangles each.
    if (cell && pass_.AddFromAtlas(*cell, center, cs, sn, color)) return;
    // Outlines are made in pixel units around the centre, unrotated, then turned (y down on screen).
    auto place = [&](std::vector<Vec2>& pts) {
        for (Vec2& p : pts) {
            const float x = p.x, y = p.y;
            p = {center.x + x * cs + y * sn, center.y - x * sn + y * cs};
        }
    };
    const Vec2 r{std::fabs(half.x * ppu), std::fabs(half.y * ppu)};
    switch (sprite.shape) {
        case engine::Sprite::Shape::Circle: {
            auto pts = EllipsePoints({0, 0}, r);
            place(pts);
            pass_.Shapes().FillConvex(pts, color);
            break;
        }
        case engine::Sprite::Shape::Ring: {
            const float ring =
                std::max(sprite.ringWidth * std::min(std::fabs(scale.x), std::fabs(scale.y)) * ppu, 1.0f);
            auto outer = EllipsePoints({0, 0}, r);
            const Vec2 innerR{std::max(r.x - ring, 0.0f), std::max(r.y - ring, 0.0f)};
            std::vector<Vec2> inner;  // one point per outer point, on the same angle
            for (size_t i = 0, n = outer.size(); i < n; ++i) {
                const float a =
                    2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
                inner.push_back({innerR.x * std::cos(a), innerR.y * std::sin(a)});
            }
            place(outer);
            place(inner);
            pass_.Shapes().FillBand(outer, inner, color);
            break;
        }
        case engine::Sprite::Shape::RoundedRect:
        case engine::Sprite::Shape::Rect: {
            const float radius =
                sprite.shape == engine::Sprite::Shape::Rect
                    ? 0.0f
                    : sprite.cornerRadius * std::min(std::fabs(scale.x), std::fabs(scale.y)) * ppu;
            auto pts = RoundedRectPoints(-r.x, -r.y, 2 * r.x, 2 * r.y, radius);
            place(pts);
            pass_.Shapes().FillConvex(pts, color);
            break;
        }
    }
}

void WorldDrawer::DrawPathLine(const engine::PathLine& line) {
    bool faded = false;
    float alpha = 0.0f;
    const LineGeometry::Triangles* triangles = LineTriangles(line, faded, alpha);
    if (!triangles) return;
    const Color full = line.color;
    if (!faded) {
        pass_.Flush();
        pass_.UseClip();
        pass_.Counted(triangles->shape.Draw(pass_.sdl()));
        return;
    }

    // The layer covers only the line's box, inside the window and the mask: the rest is never touched.
    int x0 = std::max(0, static_cast<int>(std::floor(triangles->minX)));
    int y0 = std::max(0, static_cast<int>(std::floor(triangles->minY)));
    int x1 = std::min(engine::Screen::width, static_cast<int>(std::ceil(triangles->maxX)));
    int y1 = std::min(engine::Screen::height, static_cast<int>(std::ceil(triangles->maxY)));
    if (pass_.clipping()) {
        x0 = std::max(x0, pass_.clip().x);
        y0 = std::max(y0, pass_.clip().y);
        x1 = std::min(x1, pass_.clip().x + pass_.clip().w);
        y1 = std::min(y1, pass_.clip().y + pass_.clip().h);
    }
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
    SDL_Texture* layer = FadeLayer(box.w, box.h);
    pass_.Flush();
    pass_.UseClip();
    if (!layer) {  // no layers here: the joins darken a little, which beats no line at all
        if (const auto* plain = lines_.Get(line, view_, full.WithAlpha(line.alpha)))
            pass_.Counted(plain->shape.Draw(pass_.sdl()));
        return;
    }
    SDL_Texture* target = SDL_GetRenderTarget(pass_.sdl());
    SDL_SetRenderTarget(pass_.sdl(), layer);
    const SDL_Rect inLayer{0, 0, box.w, box.h};
    SDL_SetRenderDrawBlendMode(pass_.sdl(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(pass_.sdl(), 0, 0, 0, 0);
    SDL_RenderFillRect(pass_.sdl(), &inLayer);
    pass_.Counted(2);
    SDL_SetRenderDrawBlendMode(pass_.sdl(), SDL_BLENDMODE_BLEND);
    // The layer has no clip of its own: the batch is drawn straight into it.
    pass_.RawShapes().Append(triangles->shape, {-static_cast<float>(x0), -static_cast<float>(y0)});
    pass_.Counted(pass_.RawShapes().Flush(pass_.sdl()));
    // Back to where the world is drawn (the window or the still texture), whose clip SDL puts back.
    SDL_SetRenderTarget(pass_.sdl(), target);
    const auto k = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    SDL_SetTextureColorMod(layer, layerBlendOk_ ? k : 255, layerBlendOk_ ? k : 255, layerBlendOk_ ? k : 255);
    SDL_SetTextureAlphaMod(layer, k);
    SDL_RenderCopy(pass_.sdl(), layer, &inLayer, &box);
    pass_.Counted(2);
}

SDL_Texture* WorldDrawer::FadeLayer(int w, int h) {
    if (fadeLayer_ && (fadeLayerW_ < w || fadeLayerH_ < h)) {
        SDL_DestroyTexture(fadeLayer_);
        fadeLayer_ = nullptr;
    }
    if (!fadeLayer_) {
        // Grown in steps, so a line sweeping into view does not make a new texture every frame.
        auto step = [](int n) { return (n + 127) / 128 * 128; };
        const int lw = std::max(step(w), fadeLayerW_), lh = std::max(step(h), fadeLayerH_);
        fadeLayer_ =
            SDL_CreateTexture(pass_.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, lw, lh);
        if (!fadeLayer_) return nullptr;
        fadeLayerW_ = lw;
        fadeLayerH_ = lh;
        // The layer holds premultiplied colour, so it is laid over the scene as such.
        layerBlendOk_ = SDL_SetTextureBlendMode(fadeLayer_, PremultipliedBlend()) == 0;
        if (!layerBlendOk_) SDL_SetTextureBlendMode(fadeLayer_, SDL_BLENDMODE_BLEND);
    }
    return fadeLayer_;
}

const LineGeometry::Triangles* WorldDrawer::LineTriangles(const engine::PathLine& line, bool& faded,
                                                          float& alpha) {
    if (!line.path || line.path->Empty() || line.reveal <= 0.0f) return nullptr;
    const Color full = line.color;
    alpha = std::clamp(line.alpha, 0.0f, 1.0f) * (full.a / 255.0f);
    if (alpha <= 0.0f) return nullptr;
    // A faded line is drawn opaque into a layer first, so its overlapping joins do not darken.
    faded = alpha < 0.999f;
    return lines_.Get(line, view_, faded ? Color{full.r, full.g, full.b, 255} : full.WithAlpha(line.alpha));
}

bool WorldDrawer::PlaceWorldText(const engine::WorldText& text, TextPlacement& out) {
    if (text.text.empty()) return false;
    const engine::GameObject& o = text.gameObject();
    const engine::Vec3 pos = o.position();
    const float scale = std::fabs(o.lossyScale().y);
    const int px = static_cast<int>(std::lround(text.height * scale * view_.ppu / kCapHeight));
    if (px < 1) return false;
    out.entry = texts_.Get(text.text, px, true, 0, TextCache::Align::Center);
    if (!out.entry) return false;
    const Vec2 c = view_.ToScreen(pos.x, pos.y);
    const float w = static_cast<float>(out.entry->w), h = static_cast<float>(out.entry->h);
    out.dst = {std::round(c.x - w * 0.5f), std::round(c.y - h * 0.5f) - static_cast<float>(out.entry->inkTop),
               w, h + static_cast<float>(out.entry->inkTop + out.entry->inkBottom)};
    return true;
}

void WorldDrawer::DrawWorldText(const engine::WorldText& text) {
    const Color color = text.color.WithAlpha(text.alpha);
    TextPlacement placed;
    if (color.a == 0 || !PlaceWorldText(text, placed)) return;
    pass_.DrawTexture(placed.entry->texture, placed.dst, color);
}

void WorldDrawer::DrawParticles(const engine::ParticleEffect& effect) {
    const float t = effect.duration > 0 ? std::clamp(effect.age() / effect.duration, 0.0f, 1.0f) : 1.0f;
    const engine::Vec3 pos = effect.gameObject().position();
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const Color color = effect.color.WithAlpha(1.0f - t);
    const int count = std::max(effect.count, 0);
    const float dot = std::max(effect.spread * 0.07f * view_.ppu * (1.0f - 0.5f * t), 1.5f);
    for (int i = 0; i < count; ++i) {
        // A fixed scatter per dot so a burst keeps its shape from frame to frame.
        const uint32_t hash =
            static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(effect.playCount()) * 40503u;
        const float jitter = static_cast<float>(hash % 1000) / 1000.0f;
        const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.6f * jitter) /
                            static_cast<float>(std::max(count, 1));
        const float dist = effect.spread * eased * (0.7f + 0.3f * jitter);
        const Vec2 p = view_.ToScreen(pos.x + std::cos(angle) * dist, pos.y + std::sin(angle) * dist);
        pass_.Shapes().FillConvex(EllipsePoints(p, {dot, dot}), color);
    }
}

}  // namespace quill::render
